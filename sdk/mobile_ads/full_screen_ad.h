// A loaded interstitial, rewarded or app-open ad of the AdMob SDK stand-in, as its caller
// holds it: can it be shown, show it, destroy it, and the events of its life on screen.
// Events are raised on the main thread at the start of a frame, never inside the call that
// caused them; a destroyed ad raises none.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "sdk/mobile_ads/ad_types.h"

namespace sdk::mobile_ads {

enum class FullScreenFormat { Interstitial, Rewarded, AppOpen };
// "interstitial", "rewarded", "app_open": the prefix of the format's event-log names.
std::string_view ToString(FullScreenFormat format);

class FullScreenAd {
 public:
  using RewardHandler = std::function<void(const Reward&)>;

  virtual ~FullScreenAd() = default;

  virtual FullScreenFormat format() const = 0;
  virtual const std::string& adUnitId() const = 0;
  // False once shown, destroyed or expired. No side effects.
  virtual bool CanShowAd() const = 0;
  // Puts the ad on screen; `onReward` (rewarded ads) runs when the reward is earned. An ad
  // that cannot be shown raises onShowFailed instead.
  virtual void Show(RewardHandler onReward = {}) = 0;
  // Releases the ad: it leaves the screen if it is up and raises nothing more.
  virtual void Destroy() = 0;
  // None once destroyed.
  virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

  engine::Signal<const AdValue&> onPaid;
  engine::Signal<> onOpened;
  engine::Signal<> onClosed;
  engine::Signal<const AdError&> onShowFailed;
  engine::Signal<> onClicked;
};

using FullScreenAdPtr = std::shared_ptr<FullScreenAd>;
// Exactly one of `ad` and `error` is set.
using FullScreenLoadCallback =
    std::function<void(FullScreenAdPtr ad, const std::optional<AdError>& error)>;

}  // namespace sdk::mobile_ads
