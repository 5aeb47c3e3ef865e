// The app-open show operations, the loading screen's wait for an app-open ad and the app-open
// ad on return to the app.
#include <memory>
#include <utility>

#include "engine/core/time.h"
#include "toolkit/ads/mediation/advertisements.h"

namespace KobuToolKit {
namespace {

void Run(const std::function<void()>& callback) {
  if (callback) callback();
}

// Wraps a callback so that only the first call runs it, however many copies of the wrapper exist,
// because the copies share one slot. An empty callback stays empty instead of becoming a callable
// that does nothing.
std::function<void()> Once(std::function<void()> callback) {
  if (!callback) return nullptr;
  auto slot = std::make_shared<std::function<void()>>(std::move(callback));
  return [slot] {
    if (!*slot) return;
    // The slot is emptied before the call, so a callback that re-enters the wrapper finds nothing
    // to run. The explicit null is needed because a moved-from std::function has an unspecified
    // state.
    auto taken = std::move(*slot);
    *slot = nullptr;
    taken();
  };
}

}  // namespace

void Advertisements::ShowAppOpenAd(const std::string& position) {
  ICustomAds* adapter = UseOrder(appOpenAdvertisers, SupportedAdTypes::AppOpen);
  if (adapter) ReportCallShow(SupportedAdTypes::AppOpen, *adapter);
  if (debugMode || !allowShowAds || !adapter) {
    positionShowAppOpen = position;
    return;
  }
  // The request carries the network's identity; the lambda receives its adapter only when the show
  // runs, which may be after the overlay wait.
  const SupportedAdvertisers network = adapter->SupportedAdvertiser();
  DebugLine("App Open Show from " + std::string(MemberName(network)));
  positionShowAppOpen = position;
  timeShowAppOpen = static_cast<float>(engine::Time::time());
  StartFullScreenShow({SupportedAdTypes::AppOpen, network, enableLoadingShow,
                       [](ICustomAds& a) { a.ShowAppOpenAd(); }, nullptr});
}

void Advertisements::ShowAppOpenFrom(ICustomAds& adapter, const std::string& position,
                                     Callback closed) {
  const SupportedAdvertisers network = adapter.SupportedAdvertiser();
  DebugLine("App Open Show from " + std::string(MemberName(network)));
  positionShowAppOpen = position;
  timeShowAppOpen = static_cast<float>(engine::Time::time());
  // Wrapped because the same callback goes to both the ad's close and the cannot-show answer;
  // whichever comes first uses it up.
  closed = Once(std::move(closed));
  StartFullScreenShow({SupportedAdTypes::AppOpen, network, false,
                       [closed](ICustomAds& a) { a.ShowAppOpenAd(closed); }, closed});
}

void Advertisements::ShowAppOpenAdWithConditions(const std::string& position, Callback closed) {
  ICustomAds* adapter = UseOrder(appOpenAdvertisers, SupportedAdTypes::AppOpen);
  if (adapter) ReportCallShow(SupportedAdTypes::AppOpen, *adapter);
  // A refusal leaves the stored placement and the pacing stamp unchanged.
  if (debugMode || !allowShowAds || !CanShowOpenAd() || !adapter) {
    Run(closed);
    return;
  }
  ShowAppOpenFrom(*adapter, position, std::move(closed));
}

void Advertisements::ShowAppOpenAdWithNoConditions(const std::string& position, Callback closed) {
  ICustomAds* adapter = UseOrder(appOpenAdvertisers, SupportedAdTypes::AppOpen);
  if (adapter) ReportCallShow(SupportedAdTypes::AppOpen, *adapter);
  if (debugMode || !allowShowAds || !adapter) {
    Run(closed);
    return;
  }
  ShowAppOpenFrom(*adapter, position, std::move(closed));
}

void Advertisements::ShowAppOpenWhenLoading(const std::string& position, Callback closed) {
  ShowAppOpenAdWithNoConditions(position, std::move(closed));
}

void Advertisements::ShowAppOpenWhenLoading(Callback completed, Callback fail) {
  StartRoutine(AppOpenWhenLoadingRoutine(std::move(completed), std::move(fail)));
}

engine::Routine Advertisements::AppOpenWhenLoadingRoutine(Callback completed, Callback fail) {
  // With the default 5 s interval and 0.1 s steps this makes about 50 checks. The counter and flag
  // are shared by all calls: a call after a finished wait goes straight to `fail`, and overlapping
  // waits use up the same budget.
  while (tickWaitOpenAdWhenLoading < intervalAppOpenFromStart && !isShowedAppOpenWhenLoading) {
    co_await engine::Wait::Seconds(kLoadingWaitStep);
    // The flag is tested again because another wait may have succeeded during the suspension; this
    // one then leaves the loop and runs `fail`.
    if (!isShowedAppOpenWhenLoading && IsAppOpenAvailable()) {
      isShowedAppOpenWhenLoading = true;
      // The game shows the ad itself, through its facade.
      Run(completed);
      co_return;
    }
    tickWaitOpenAdWhenLoading += kLoadingWaitStep;
  }
  Run(fail);
}

void Advertisements::OnApplicationPause(bool paused) {
  if (paused) return;
  if (disableAutoShowAppOpenWhenAppPause || !allowShowAppOpenWhenAppPause || !allowShowAds) {
    return;
  }
  // Pacing must be tested here, since ShowAppOpenAd does not consult it. Returning early also
  // avoids a "call_show" report and keeps the stored placement.
  if (!CanShowOpenAd() || !IsAppOpenAvailable()) return;
  ShowAppOpenAd(kResumePlacement);
}

}  // namespace KobuToolKit
