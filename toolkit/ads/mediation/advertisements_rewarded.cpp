// Rewarded requests: the network by order or a named one first, the free reward when no
// rewarded network is listed (or in debug mode), and the "Video is not ready yet" toast.
#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/mediation/toast_no_video.h"
#include "toolkit/common/kobu_common.h"
#include "toolkit/common/kobu_common_canvas.h"

namespace KobuToolKit {
namespace {

// One answer per shown video: a network that reports its result twice (a reward and then
// the close, a retried callback) must not pay the player twice.
ICustomAds::BoolCallback Once(ICustomAds::BoolCallback callback) {
  if (!callback) return nullptr;
  auto slot = std::make_shared<ICustomAds::BoolCallback>(std::move(callback));
  return [slot](bool rewarded) {
    if (!*slot) return;
    auto taken = std::move(*slot);
    *slot = nullptr;
    taken(rewarded);
  };
}

}  // namespace

bool Advertisements::IsRewardVideoAvailable() const {
  return UseOrder(rewardedAdvertisers, SupportedAdTypes::Rewarded) != nullptr;
}

void Advertisements::ShowRewardedVideo(const std::string& position, BoolCallback CompleteMethod) {
  ICustomAds* adapter = UseOrder(rewardedAdvertisers, SupportedAdTypes::Rewarded);
  if (adapter) ReportCallShow(SupportedAdTypes::Rewarded, *adapter);
  if (debugMode || rewardedAdvertisers.empty()) {
    if (!debugMode) {
      engine::Log::Warning(
          "===> no rewarded network is in the ad order: the reward is given without an ad");
    }
    if (CompleteMethod) CompleteMethod(true);
    return;
  }
  if (!adapter) {
    ShowNoVideoToast();
    return;
  }
  ShowRewardedFrom(*adapter, position, std::nullopt, std::move(CompleteMethod));
}

void Advertisements::ShowRewardedVideoWithPlacement(BoolCallback CompleteMethod,
                                                    const std::string& adsPlacement) {
  ICustomAds* adapter = UseOrder(rewardedAdvertisers, SupportedAdTypes::Rewarded);
  if (adapter) ReportCallShow(SupportedAdTypes::Rewarded, *adapter);
  if (debugMode || rewardedAdvertisers.empty()) {
    if (!debugMode) {
      engine::Log::Warning(
          "===> no rewarded network is in the ad order: the reward is given without an ad");
    }
    if (CompleteMethod) CompleteMethod(true);
    return;
  }
  if (!adapter) {
    ShowNoVideoToast();
    return;
  }
  ShowRewardedFrom(*adapter, adsPlacement, adsPlacement, std::move(CompleteMethod));
}

void Advertisements::ShowRewardedVideo(SupportedAdvertisers advertiser, const std::string& position,
                                       BoolCallback CompleteMethod) {
  const Advertiser* network = FindInList(rewardedAdvertisers, advertiser);
  ICustomAds* adapter = network ? network->advertiserScript() : nullptr;
  // A network that is not listed is no reason to reward without an ad: the order decides.
  if (!adapter) {
    ShowRewardedVideo(position, std::move(CompleteMethod));
    return;
  }
  ReportCallShow(SupportedAdTypes::Rewarded, *adapter);
  if (debugMode) {
    if (CompleteMethod) CompleteMethod(true);
    return;
  }
  if (adapter->IsRewardVideoAvailable()) {
    DebugLine("Rewarded Video from " + std::string(MemberName(advertiser)) + " is available");
    ShowRewardedFrom(*adapter, position, std::nullopt, std::move(CompleteMethod));
    return;
  }
  DebugLine("Rewarded Video from " + std::string(MemberName(advertiser)) + " is NOT available");
  ShowRewardedVideo(position, std::move(CompleteMethod));
}

void Advertisements::ShowRewardedFrom(ICustomAds& adapter, const std::string& position,
                                      std::optional<std::string> placement,
                                      BoolCallback CompleteMethod) {
  const SupportedAdvertisers network = adapter.SupportedAdvertiser();
  DebugLine("Rewarded video loaded from " + std::string(MemberName(network)));
  positionShowRewarded = position;
  timeShowRewarded = static_cast<float>(engine::Time::time());
  CompleteMethod = Once(std::move(CompleteMethod));
  StartFullScreenShow({SupportedAdTypes::Rewarded, network, enableLoadingShow,
                       [CompleteMethod, placement](ICustomAds& a) {
                         if (placement) {
                           a.ShowRewardVideo(CompleteMethod, *placement);
                         } else {
                           a.ShowRewardVideo(CompleteMethod);
                         }
                       },
                       // The ad went during the overlay: as when none was ready.
                       [this] { ShowNoVideoToast(); }});
}

void Advertisements::ShowNoVideoToast() {
  StartRoutine(NoVideoToastRoutine());
}

engine::Routine Advertisements::NoVideoToastRoutine() {
  co_await engine::Wait::RealSeconds(kToastDelay);
  KobuCommonCanvas* ui = KobuCommon::UI();
  engine::Behaviour* behaviour = ui ? ui->goToastNoVideo.get() : nullptr;
  auto* toast = dynamic_cast<ToastNoVideo*>(behaviour);
  if (!toast) {
    engine::Log::Warning("===> the toolkit's UI layer has no toast: \"{}\" not shown",
                         kNoVideoText);
    co_return;
  }
  // Off and on again, so a toast still playing starts over.
  toast->gameObject().SetActive(false);
  toast->gameObject().SetActive(true);
  toast->StartShow(kNoVideoText);
}

}  // namespace KobuToolKit
