/*
 * Takes a one-shot ad from Show to its close by phase: Show puts the overlay up, Open raises the
 * opening and the payment, and Step queues itself every frame until Finish. Taps on the overlay
 * only set flags for Step to read, which keeps the order of events fixed. Handlers may destroy the
 * ad midway, so phase_ is tested again before the next step. state->showing is shared between ads
 * and keeps a second one from opening over the first.
 */
#include "sdk/mobile_ads/sandbox_full_screen_ad.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/time.h"
#include "sdk/common/delivery.h"
#include "sdk/common/sandbox_ad_overlay.h"

namespace sdk::mobile_ads::detail {
namespace {

// Real time, so an ad runs its course even while the game's time scale is 0.
double Now() {
  return engine::Time::realtimeSinceStartup();
}

std::string_view Title(FullScreenFormat format) {
  switch (format) {
    case FullScreenFormat::Interstitial:
      return "Interstitial";
    case FullScreenFormat::Rewarded:
      return "Rewarded video";
    case FullScreenFormat::AppOpen:
      return "App open";
  }
  return "Ad";
}

}  // namespace

SandboxFullScreenAd::SandboxFullScreenAd(std::weak_ptr<SandboxState> state, FullScreenFormat format,
                                         std::string adUnitId, AdOutcome outcome,
                                         ResponseInfo response)
    : state_(std::move(state)),
      format_(format),
      adUnitId_(std::move(adUnitId)),
      outcome_(std::move(outcome)),
      response_(std::move(response)),
      loadedAt_(Now()) {}

std::string SandboxFullScreenAd::Name(std::string_view step) const {
  return fmt::format("{}_{}", ToString(format_), step);
}

// Expiry counts from construction: with expireAt 60 and loadedAt_ 10, the answer is false from 70
// on. Without expireAt the ad does not expire.
bool SandboxFullScreenAd::CanShowAd() const {
  if (phase_ != Phase::Loaded || shown_) return false;
  return !(outcome_.expireAt && Now() - loadedAt_ >= *outcome_.expireAt);
}

void SandboxFullScreenAd::Show(RewardHandler onReward) {
  Record(Name("show"), {{"unit", adUnitId_}});
  if (phase_ == Phase::Destroyed) return;
  auto state = state_.lock();
  if (!state) return;
  if (!CanShowAd()) {
    FailShow(state->ShowError(shown_ || phase_ != Phase::Loaded ? "The ad has already been shown."
                                                                : "The ad has expired."));
    return;
  }
  if (auto other = state->showing.lock(); other && other.get() != this) {
    FailShow(state->ShowError("Another full-screen ad is already showing."));
    return;
  }
  // Set before the outcome is looked at, so a show that fails by the profile uses the ad up, while
  // one refused above for another ad can be tried again.
  shown_ = true;
  if (!outcome_.showOk) {
    FailShow(state->ShowError(outcome_));
    return;
  }
  onReward_ = std::move(onReward);
  phase_ = Phase::Opening;
  // Taken already while opening, so another ad shown in this same frame is refused.
  state->showing = weak_from_this();

  SandboxAdOverlay::Content content;
  content.objectName = "AdmobAdOverlay";
  content.network = "AdMob";
  content.title = std::string(Title(format_));
  // AdMob's full-screen ads take no placement; the ad unit says which one this is.
  content.placement = "Ad unit " + adUnitId_;
  content.countdownEnd = Now() + outcome_.onScreen;
  // Weak, so that the overlay's buttons do not keep the ad alive.
  std::weak_ptr<SandboxFullScreenAd> weak = weak_from_this();
  content.buttons.push_back({"BtnClose", "Close", [weak] {
                               if (auto self = weak.lock()) self->RequestClose();
                             }});
  content.buttons.push_back({"BtnLearnMore", "Learn more", [weak] {
                               if (auto self = weak.lock()) self->RequestClick();
                             }});
  overlay_ = SandboxAdOverlay::Open(std::move(content));

  Delivery::NextFrame([self = shared_from_this()] { self->Open(); });
}

// The failure is raised a frame later, after Show has returned, and phase_ stays as it was.
void SandboxFullScreenAd::FailShow(AdError error) {
  Delivery::NextFrame([self = shared_from_this(), error = std::move(error)] {
    if (self->phase_ == Phase::Destroyed) return;
    Record(self->Name("show_failed"),
           {{"unit", self->adUnitId_}, {"code", error.code}, {"message", error.message}});
    self->onShowFailed(error);
  });
}

void SandboxFullScreenAd::Open() {
  if (phase_ != Phase::Opening) return;
  phase_ = Phase::OnScreen;
  openedAt_ = Now();
  Record(Name("opened"), {{"unit", adUnitId_}});
  onOpened();
  if (phase_ != Phase::OnScreen) return;
  if (outcome_.paid) {
    const AdValue value = PaidValue(*outcome_.paid);
    EventParams params{{"unit", adUnitId_}};
    AppendPaid(params, value);
    Record(Name("paid"), std::move(params));
    onPaid(value);
  }
  Delivery::NextFrame([self = shared_from_this()] { self->Step(); });
}

void SandboxFullScreenAd::Step() {
  if (phase_ != Phase::OnScreen) return;
  // The small addition lets a time that rounding left a hair short count as reached: 4.9999999999
  // passes for 5.
  const double elapsed = Now() - openedAt_ + 1e-9;
  // A tap and the outcome's timed click share clicked_, so the ad is clicked at most once.
  if (!clicked_ && (clickRequested_ || (outcome_.clickAt && elapsed >= *outcome_.clickAt))) {
    clicked_ = true;
    Record(Name("clicked"), {{"unit", adUnitId_}});
    onClicked();
    if (phase_ != Phase::OnScreen) return;
  }
  // Tested before the reward, so closing in the frame a reward falls due forfeits it.
  if (closeRequested_) {
    Finish();
    return;
  }
  // A reward due no later than the close is earned before it, in the same frame if need be.
  if (format_ == FullScreenFormat::Rewarded && !rewarded_ && outcome_.rewardAt &&
      *outcome_.rewardAt <= outcome_.onScreen && elapsed >= *outcome_.rewardAt) {
    rewarded_ = true;
    const Reward reward;
    Record(Name("reward"), {{"unit", adUnitId_}, {"type", reward.type}, {"amount", reward.amount}});
    // Called through a copy, because the handler may call Destroy, which clears onReward_ while it
    // is still running.
    if (RewardHandler handler = onReward_) handler(reward);
    if (phase_ != Phase::OnScreen) return;
  }
  if (elapsed >= outcome_.onScreen) {
    Finish();
    return;
  }
  Delivery::NextFrame([self = shared_from_this()] { self->Step(); });
}

void SandboxFullScreenAd::Finish() {
  phase_ = Phase::Done;
  onReward_ = {};
  SandboxAdOverlay::Close(overlay_);
  // The slot is freed before onClosed, so a handler can show the next ad straight away.
  if (auto state = state_.lock(); state && state->showing.lock().get() == this) {
    state->showing.reset();
  }
  Record(Name("closed"), {{"unit", adUnitId_}});
  onClosed();
}

// A tap during the opening waits for the first Step, so the opened and paid events still come
// first.
void SandboxFullScreenAd::RequestClose() {
  if (onScreen()) closeRequested_ = true;
}

void SandboxFullScreenAd::RequestClick() {
  if (onScreen()) clickRequested_ = true;
}

// Destroying an ad on screen takes its overlay down and frees the slot without raising onClosed.
// Callbacks already queued still hold the ad, but find the phase changed and return.
void SandboxFullScreenAd::Destroy() {
  if (phase_ == Phase::Destroyed) return;
  Record(Name("destroy"), {{"unit", adUnitId_}});
  SandboxAdOverlay::Close(overlay_);
  if (auto state = state_.lock(); state && state->showing.lock().get() == this) {
    state->showing.reset();
  }
  phase_ = Phase::Destroyed;
  onReward_ = {};
  onPaid.DisconnectAll();
  onOpened.DisconnectAll();
  onClosed.DisconnectAll();
  onShowFailed.DisconnectAll();
  onClicked.DisconnectAll();
}

std::optional<ResponseInfo> SandboxFullScreenAd::GetResponseInfo() const {
  if (phase_ == Phase::Destroyed) return std::nullopt;
  return response_;
}

}  // namespace sdk::mobile_ads::detail
