// A full-screen ad of the AdMob sandbox: it lives out the outcome its load drew from the
// profile. Shown, it puts an overlay up, opens (and is paid) on the next frame, is clicked
// and rewarded at the outcome's times, and closes after its time on screen or when the user
// closes it; each step is raised at the start of a frame, in that order within a frame.
// Internal to sdk/mobile_ads. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "sdk/common/ad_profile.h"
#include "sdk/mobile_ads/full_screen_ad.h"
#include "sdk/mobile_ads/sandbox_state.h"

namespace sdk::mobile_ads::detail {

class SandboxFullScreenAd final : public FullScreenAd,
                                  public std::enable_shared_from_this<SandboxFullScreenAd> {
 public:
  SandboxFullScreenAd(std::weak_ptr<SandboxState> state, FullScreenFormat format,
                      std::string adUnitId, AdOutcome outcome, ResponseInfo response);

  FullScreenFormat format() const override { return format_; }
  const std::string& adUnitId() const override { return adUnitId_; }
  bool CanShowAd() const override;
  void Show(RewardHandler onReward = {}) override;
  void Destroy() override;
  std::optional<ResponseInfo> GetResponseInfo() const override;

  bool onScreen() const { return phase_ == Phase::Opening || phase_ == Phase::OnScreen; }
  // The user's close button: the ad closes at the next frame, unrewarded if not yet earned.
  void RequestClose();
  // The user taps the ad: clicked at the next frame.
  void RequestClick();

 private:
  enum class Phase { Loaded, Opening, OnScreen, Done, Destroyed };

  void Open();
  // Each frame while on screen: clicks, the reward and the close that are due.
  void Step();
  void Finish();
  void FailShow(AdError error);
  std::string Name(std::string_view step) const;

  std::weak_ptr<SandboxState> state_;
  FullScreenFormat format_;
  std::string adUnitId_;
  AdOutcome outcome_;
  ResponseInfo response_;
  double loadedAt_ = 0;  // real time
  double openedAt_ = 0;  // real time
  Phase phase_ = Phase::Loaded;
  bool shown_ = false;
  bool clicked_ = false;
  bool clickRequested_ = false;
  bool rewarded_ = false;
  bool closeRequested_ = false;
  RewardHandler onReward_;
  engine::Ref<engine::GameObject> overlay_;
};

}  // namespace sdk::mobile_ads::detail
