// CashReward: a stream of coins that pop out of a pile, fly to the cash counter's coin icon
// and pay as they land; the win screen pays its claims with it and the shop its video cash.
//
// Each coin pays `_cashValue` on arrival, so a run pays (number of coins) x `_cashValue`
// exactly once: coins still in the air when the stream is switched off (its screen closed)
// are paid at once, and a run whose coins cannot be set up pays `_cashAmount` x
// `_cashValue` at once. Coin copies are destroyed after they shrink away. Timings are game
// seconds: coin i starts 0.1 s x i after the run, pops in over 0.3 s, flies after 0.5 s for
// 0.8 s and shrinks after 1.5 s; the run's callback comes 2.5 s after its start.
//
// Authored fields: "pileOfCoins" (its children are the coin images), "_cashAmount",
// "_cashValue". Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class CashReward : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CashReward";
  std::string_view TypeName() const override { return kTypeName; }

  static constexpr float kCoinStep = 0.1f;
  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kFlyDelay = 0.5f;
  static constexpr float kFlySeconds = 0.8f;
  static constexpr float kShrinkDelay = 1.5f;
  static constexpr float kShrinkSeconds = 0.3f;
  static constexpr float kCallbackDelay = 2.5f;

  engine::Ref<engine::GameObject> pileOfCoins;
  int _cashAmount = 10;  // the expected number of coins
  int _cashValue = 50;   // cash per coin

  template <class S>
  static void Fields(S& f) {
    f("pileOfCoins", &CashReward::pileOfCoins)("_cashAmount", &CashReward::_cashAmount)(
        "_cashValue", &CashReward::_cashValue);
  }

  // Starts a run; `callback` (may be empty) 2.5 s later, or at once when the coins cannot
  // be set up. Not called when the stream is switched off first (the cash is still paid).
  void AnimationCash(std::function<void()> callback);

  // Runs whose payment is not settled yet.
  int RunsInFlight() const { return static_cast<int>(runs_.size()); }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Run {
    int coins = 0;
    int paid = 0;
    bool settled = false;
    std::function<void()> callback;
  };
  void Pay(int amount) const;
  // Pays what `run` still owes, once.
  void Settle(Run& run) const;
  void Finish(const std::shared_ptr<Run>& run);
  void SettleAll();
  void DestroyCopies();

  std::vector<std::shared_ptr<Run>> runs_;
  std::vector<engine::Ref<engine::GameObject>> copies_;
};

}  // namespace game
