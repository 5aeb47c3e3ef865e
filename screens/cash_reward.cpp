/*
 * Pays out cash in step with flying coins while keeping the total exact. AnimationCash counts the
 * coins into a shared Run, and each landing tween pays one share and raises `paid`. Whatever is
 * left is paid by Settle, reached from Finish after the delay or from SettleAll when the component
 * is disabled or destroyed. Landings and settlement both test the `settled` mark, so they do not
 * pay for the same coin twice.
 */
#include "screens/cash_reward.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "shell/data/user_cash.h"
#include "shell/data/user_data.h"

namespace game {
namespace {

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

}  // namespace

void CashReward::Pay(int amount) const {
  if (amount == 0) return;
  if (UserCash* counter = UserCash::instance()) {
    counter->UpdateCash(amount);
    return;
  }
  // No counter on screen (a test, a broken shell): the cash is still the player's.
  engine::Log::Warning("CashReward: no cash counter; {} paid straight into the store", amount);
  // Summed in long long so it cannot overflow before the clamp: 2147483600 + 100 is stored as
  // 2147483647.
  const long long sum = static_cast<long long>(UserData::Cash()) + amount;
  UserData::SetCash(static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max())));
}

// Pays for the coins that have not landed: with 10 coins, 4 of them paid and 50 per coin, (10 - 4)
// x 50 = 300. The mark is set before paying, so a landing or a second call after that adds
// nothing.
void CashReward::Settle(Run& run) const {
  if (run.settled) return;
  run.settled = true;
  Pay((run.coins - run.paid) * _cashValue);
}

void CashReward::AnimationCash(std::function<void()> callback) {
  // Drops refs to copies already destroyed after their shrink tween, so the list does not keep
  // growing from run to run.
  std::erase_if(copies_, [](const engine::Ref<engine::GameObject>& c) { return !c; });
  auto run = std::make_shared<Run>();
  run->callback = std::move(callback);

  engine::GameObject* pile = pileOfCoins.get();
  UserCash* counter = UserCash::instance();
  engine::Transform* target = counter && counter->icCash ? counter->icCash.get() : nullptr;
  engine::Transform* parent = pile ? pile->transform().parent() : nullptr;
  const bool ready = pile && target && parent && pile->transform().childCount() > 0;
  if (!ready) {
    engine::Log::Error("CashReward: coins cannot fly (pile {}, counter {}); paying {} x {} at once",
                       pile ? "set" : "missing", target ? "set" : "missing", _cashAmount,
                       _cashValue);
    // This run does not enter runs_, so it is settled and called back right here, before
    // AnimationCash returns.
    run->coins = _cashAmount;
    Settle(*run);
    if (run->callback) run->callback();
    return;
  }

  pile->SetActive(true);
  const Vector3 destination = target->position();
  const std::vector<engine::Transform*> coins = pile->transform().children();
  // The pile's real child count sets the payment here, not _cashAmount. A coin that fails to copy
  // stays counted and so stays owed.
  run->coins = static_cast<int>(coins.size());
  runs_.push_back(run);
  float d = 0;
  for (engine::Transform* coin : coins) {
    // Copies hang under the pile's parent, since children of the pile itself would be counted as
    // coins by the next run.
    engine::GameObject* copy = engine::Instantiate(coin->gameObject(), parent);
    if (!copy) {
      // Its share is paid when the run settles.
      engine::Log::Error("CashReward: a coin could not be copied");
      continue;
    }
    copies_.emplace_back(*copy);
    copy->SetActive(true);
    engine::Transform& t = copy->transform();
    t.SetPosition(coin->position());
    t.SetLocalScale({0, 0, 0});
    Tweens::Scale(t, Vector3(1, 1, 1), kPopSeconds).SetDelay(d).SetEase(Ease::OutBack);
    engine::Ref<CashReward> self(*this);
    Tweens::Move(t, destination, kFlySeconds)
        .SetDelay(d + kFlyDelay)
        .SetEase(Ease::InBack)
        .OnComplete([self, run] {
          // In a large pile the 15th coin (d = 1.4) lands at 1.4 + 0.5 + 0.8 = 2.7 s, after Finish
          // has paid its share at 2.5 s; this check keeps it from paying again.
          if (run->settled || !self) return;
          ++run->paid;
          self->Pay(self->_cashValue);
        });
    engine::Ref<engine::GameObject> copyRef(*copy);
    Tweens::Scale(t, Vector3(0, 0, 0), kShrinkSeconds)
        .SetDelay(d + kShrinkDelay)
        .SetEase(Ease::OutBack)
        .OnComplete([copyRef] {
          if (copyRef) engine::Destroy(copyRef.get());
        });
    d += kCoinStep;
  }
  engine::Ref<CashReward> self(*this);
  Tweens::DelayedCall(kCallbackDelay, [self, run] {
    if (self) self->Finish(run);
  }).SetLink(gameObject());
}

void CashReward::Finish(const std::shared_ptr<Run>& run) {
  const auto it = std::find(runs_.begin(), runs_.end(), run);
  if (it == runs_.end()) return;  // settled when the stream was switched off
  runs_.erase(it);
  Settle(*run);
  if (run->callback) run->callback();
}

void CashReward::SettleAll() {
  // The list is emptied before paying, so a delayed Finish finds no run and skips the callback.
  std::vector<std::shared_ptr<Run>> runs = std::exchange(runs_, {});
  for (const auto& run : runs) Settle(*run);
}

void CashReward::DestroyCopies() {
  for (const auto& copy : std::exchange(copies_, {})) {
    if (engine::GameObject* c = copy.get()) engine::Destroy(c);
  }
}

void CashReward::OnDisable() {
  SettleAll();
  DestroyCopies();
}

// After an OnDisable the list is already empty and this pays nothing.
void CashReward::OnDestroy() {
  SettleAll();
}

}  // namespace game
