// The interstitial show operations (each with its gate and its "otherwise" callback) and the
// loading screen's waits for an interstitial.
#include <memory>
#include <utility>

#include "engine/core/time.h"
#include "toolkit/ads/mediation/advertisements.h"

namespace KobuToolKit {
namespace {

// Starts interstitials and makes sure the caller gets an answer whether or not an ad appears. A
// show operation picks an adapter, reports the attempt, checks its gate and, if refused, runs the
// callback on the spot. Otherwise it stores the placement and the time, wraps the callback with
// Once and passes the show to StartFullScreenShow together with a fallback answer. The
// loading-screen routines poll for a ready ad within a shared time budget and then enter these
// same operations.
void Run(const std::function<void()>& callback) {
  if (callback) callback();
}

// One answer for a callback that two paths may reach (the show's close and the "ad gone"
// path never both run, but the adapter and the manager must not both answer either).
template <class... Args>
std::function<void(Args...)> Once(std::function<void(Args...)> callback) {
  // An empty callback stays empty. Wrapped in a lambda it would test as set, and the "if (closed)"
  // checks further on would no longer tell that nobody is waiting.
  if (!callback) return nullptr;
  // The slot is shared because std::function is copied freely: the show and the fallback each hold
  // a copy, and with separate slots each copy could answer once.
  auto slot = std::make_shared<std::function<void(Args...)>>(std::move(callback));
  return [slot](Args... args) {
    if (!*slot) return;
    // The callback is moved out and the slot emptied before the call. If the callback itself leads
    // back here, it finds the slot empty and returns instead of running twice.
    auto taken = std::move(*slot);
    *slot = nullptr;
    taken(args...);
  };
}

}  // namespace

// ---- through the order ----

void Advertisements::ShowInterstitial(const std::string& position, Callback closed,
                                      bool showLoading) {
  ICustomAds* adapter = GetInterstitialAdvertiser();
  // The attempt is reported before the gate, so a show refused by debugMode or by the interval
  // still counts as a call to show, as long as an adapter was found.
  if (adapter) ReportCallShow(SupportedAdTypes::Interstitial, *adapter);
  if (debugMode || !allowShowAds || !CanShowInterstitial() || !adapter) {
    // A refusal answers right away, so game flow that waits for the ad's close goes on without
    // one.
    Run(closed);
    return;
  }
  const SupportedAdvertisers network = adapter->SupportedAdvertiser();
  DebugLine("Interstitial loaded from " + std::string(MemberName(network)));
  positionShowInterstitial = position;
  // The time is stamped when the show is started, before the ad has opened.
  timeShowInterstitial = static_cast<float>(engine::Time::time());
  // Must come before the two uses below, so that the show and the fallback share one slot.
  closed = Once(std::move(closed));
  // The loading overlay needs both the setting and the caller's wish. The lambda receives the
  // adapter as an argument and keeps no pointer to it; the last member is the answer for when the
  // ad is gone by the time it should show.
  StartFullScreenShow({SupportedAdTypes::Interstitial, network, enableLoadingShow && showLoading,
                       [closed](ICustomAds& a) { a.ShowInterstitial(closed); }, closed});
}

void Advertisements::ShowInterstitial(const std::string& position, TextCallback closed,
                                      bool showLoading) {
  ICustomAds* adapter = GetInterstitialAdvertiser();
  if (adapter) ReportCallShow(SupportedAdTypes::Interstitial, *adapter);
  if (debugMode || !CanShowInterstitial() || !adapter) {
    // A refused show answers "Unknown" even when an adapter had been found; a network name is
    // given only once the show has been started.
    if (closed) closed("Unknown");
    return;
  }
  const SupportedAdvertisers network = adapter->SupportedAdvertiser();
  DebugLine("Interstitial loaded from " + std::string(MemberName(network)));
  positionShowInterstitial = position;
  timeShowInterstitial = static_cast<float>(engine::Time::time());
  closed = Once(std::move(closed));
  // Copied into a string of its own, because the fallback may run long after this function has
  // returned.
  const std::string name(MemberName(network));
  StartFullScreenShow({SupportedAdTypes::Interstitial, network, enableLoadingShow && showLoading,
                       [closed](ICustomAds& a) { a.ShowInterstitial(closed); },
                       [closed, name] {
                         // The fallback takes no arguments, so it supplies the name itself. The
                         // check is needed because Once hands back an empty function for an empty
                         // callback.
                         if (closed) closed(name);
                       }});
}

void Advertisements::ShowInterstitialWithPlacement(const std::string& adsPlacement, Callback closed,
                                                   bool showLoading) {
  ICustomAds* adapter = GetInterstitialAdvertiser();
  if (adapter) ReportCallShow(SupportedAdTypes::Interstitial, *adapter);
  if (debugMode || !allowShowAds || !CanShowInterstitial() || !adapter) {
    Run(closed);
    return;
  }
  const SupportedAdvertisers network = adapter->SupportedAdvertiser();
  DebugLine("Interstitial loaded from " + std::string(MemberName(network)));
  positionShowInterstitial = adsPlacement;
  timeShowInterstitial = static_cast<float>(engine::Time::time());
  closed = Once(std::move(closed));
  StartFullScreenShow(
      {SupportedAdTypes::Interstitial, network, enableLoadingShow && showLoading,
       [closed, adsPlacement](ICustomAds& a) { a.ShowInterstitial(closed, adsPlacement); },
       closed});
}

void Advertisements::ShowInterstitialWhenLoading(const std::string& position, Callback closed,
                                                 bool showLoading) {
  ICustomAds* adapter = GetInterstitialAdvertiser();
  if (adapter) ReportCallShow(SupportedAdTypes::Interstitial, *adapter);
  // CanShowInterstitial is not asked here, so its limits do not hold back an ad meant for the
  // loading screen.
  if (debugMode || !adapter) {
    Run(closed);
    return;
  }
  const SupportedAdvertisers network = adapter->SupportedAdvertiser();
  DebugLine("Interstitial loaded from " + std::string(MemberName(network)));
  positionShowInterstitial = position;
  timeShowInterstitial = static_cast<float>(engine::Time::time());
  closed = Once(std::move(closed));
  StartFullScreenShow({SupportedAdTypes::Interstitial, network, enableLoadingShow && showLoading,
                       [closed](ICustomAds& a) { a.ShowInterstitial(closed); }, closed});
}

// ---- one network ----

void Advertisements::ShowInterstitialFrom(const Advertiser& network,
                                          const std::string& adsPlacement, Callback closed,
                                          bool showLoading) {
  // The common last part of the one-network shows. It has no gate and reports nothing, so a caller
  // must have checked debugMode and readiness and called ReportCallShow before coming here.
  DebugLine("Interstitial from " + std::string(MemberName(network.advertiser)) + " is available");
  positionShowInterstitial = adsPlacement;
  timeShowInterstitial = static_cast<float>(engine::Time::time());
  closed = Once(std::move(closed));
  StartFullScreenShow(
      {SupportedAdTypes::Interstitial, network.advertiser, enableLoadingShow && showLoading,
       [closed, adsPlacement](ICustomAds& a) { a.ShowInterstitial(closed, adsPlacement); },
       closed});
}

void Advertisements::ShowInterstitialWithPlacement(SupportedAdvertisers advertiser,
                                                   const std::string& adsPlacement, Callback closed,
                                                   bool showLoading) {
  // One callback serves both outcomes. It cannot run for both, since the called method either
  // refuses and returns or goes on to the show.
  ShowInterstitialWithPlacement2(advertiser, adsPlacement, closed, closed, showLoading);
}

void Advertisements::ShowInterstitialWithPlacement2(SupportedAdvertisers advertiser,
                                                    const std::string& adsPlacement,
                                                    Callback InterstitialAvailableClosed,
                                                    Callback InterstitialUnAvailableClosed,
                                                    bool showLoading) {
  const Advertiser* network = FindInList(interstitialAdvertisers, advertiser);
  ICustomAds* adapter = network ? network->advertiserScript() : nullptr;
  if (adapter) ReportCallShow(SupportedAdTypes::Interstitial, *adapter);
  // A true ready has to mean that the network is in interstitialAdvertisers, because *network is
  // read below without another check.
  const bool ready = AdvertiserShowInterstitialWithPlacement(advertiser).second;
  if (network && !ready) {
    DebugLine("Interstitial from " + std::string(MemberName(advertiser)) + " is NOT available");
  }
  if (debugMode || !allowShowAds || !CanShowInterstitial() || !ready) {
    Run(InterstitialUnAvailableClosed);
    return;
  }
  // From here on only the "available" callback can answer, also when the ad turns out to be gone;
  // the "unavailable" one is for refusals at the gate.
  ShowInterstitialFrom(*network, adsPlacement, std::move(InterstitialAvailableClosed), showLoading);
}

void Advertisements::ShowInterstitialNoIntervalAndWithPlacement(
    SupportedAdvertisers advertiser, const std::string& position,
    Callback InterstitialAvailableClosed, Callback InterstitialUnAvailableClosed,
    bool showLoading) {
  const Advertiser* network = FindInList(interstitialAdvertisers, advertiser);
  ICustomAds* adapter = network ? network->advertiserScript() : nullptr;
  if (adapter) ReportCallShow(SupportedAdTypes::Interstitial, *adapter);
  // Readiness is asked through the check without the interval, and CanShowInterstitial is left out
  // of the gate, so this show can follow closely on another one.
  const bool ready = IsAvailableShowInterstitialNoIntervalAndWithPlacement(advertiser).second;
  if (network && !ready) {
    DebugLine("Interstitial from " + std::string(MemberName(advertiser)) + " is NOT available");
  }
  if (debugMode || !allowShowAds || !ready) {
    Run(InterstitialUnAvailableClosed);
    return;
  }
  ShowInterstitialFrom(*network, position, std::move(InterstitialAvailableClosed), showLoading);
}

void Advertisements::ShowInterstitialWhenLoadingWithPlacement(const Advertiser& advertiser,
                                                              const std::string& adsPlacement,
                                                              Callback closed, bool showLoading) {
  ICustomAds* adapter = advertiser.advertiserScript();
  if (debugMode) {
    // debugMode is handled before the fallback, so the attempt is reported for the network that
    // was asked for and no other network is tried.
    if (adapter) ReportCallShow(SupportedAdTypes::Interstitial, *adapter);
    Run(closed);
    return;
  }
  if (!adapter || !adapter->IsInterstitialAvailable()) {
    DebugLine("Interstitial from " + std::string(MemberName(advertiser.advertiser)) +
              " is NOT available");
    // Falls back to the network order with the same placement. ShowInterstitial reports its own
    // attempt, so nothing is reported here and the attempt is not counted twice. The overlay is
    // requested with true whatever the caller passed, and the normal gate applies again.
    ShowInterstitial(adsPlacement, std::move(closed), true);
    return;
  }
  ReportCallShow(SupportedAdTypes::Interstitial, *adapter);
  ShowInterstitialFrom(advertiser, adsPlacement, std::move(closed), showLoading);
}

// ---- the loading screen's waits ----

void Advertisements::ShowInterstitialWhenLoading(Callback completed) {
  StartRoutine(InterstitialWhenLoadingRoutine(std::move(completed)));
}

// The callback is taken by value because the routine outlives its caller; a reference could dangle
// after the first wait.
engine::Routine Advertisements::InterstitialWhenLoadingRoutine(Callback completed) {
  // tickWaitInterWhenLoading is a member that is not reset here, so later calls and the
  // one-network routine use up the same budget. With a budget of 3 and a step of 1, an ad is
  // looked for after 1, 2 and 3 seconds, and then the wait ends.
  while (tickWaitInterWhenLoading < intervalInterstitialFromStart && !isShowedInterWhenLoading) {
    co_await engine::Wait::Seconds(kLoadingWaitStep);
    // The flag is tested again after the wait, because another routine may have shown its ad in
    // the meantime.
    if (!isShowedInterWhenLoading && IsInterstitialAvailable()) {
      // Set before the show starts, so any other waiting routine stops at its next check.
      isShowedInterWhenLoading = true;
      ShowInterstitialWhenLoading(kLoadingPlacement, std::move(completed), false);
      // Leaving here matters: completed has been moved away and now belongs to the show.
      co_return;
    }
    tickWaitInterWhenLoading += kLoadingWaitStep;
  }
  // Reached when time runs out or when a loading ad was already shown, so the loading screen goes
  // on in both cases.
  Run(completed);
}

void Advertisements::ShowInterstitialWhenLoadingWithPlacementAndSupportedAdvertisers(
    SupportedAdvertisers advertiser, Callback completed, Callback fail) {
  StartRoutine(
      InterstitialWhenLoadingOneNetworkRoutine(advertiser, std::move(completed), std::move(fail)));
}

engine::Routine Advertisements::InterstitialWhenLoadingOneNetworkRoutine(
    SupportedAdvertisers advertiser, Callback completed, Callback fail) {
  while (tickWaitInterWhenLoading < intervalInterstitialFromStart && !isShowedInterWhenLoading) {
    co_await engine::Wait::Seconds(kLoadingWaitStep);
    // Looked up afresh after each wait, so no pointer into the advertiser list is kept across a
    // suspension.
    const auto [network, ready] = IsInterstitialAvailable(advertiser);
    if (!isShowedInterWhenLoading && ready && network) {
      isShowedInterWhenLoading = true;
      // A copy: the lists may be rebuilt while the ad is up.
      const Advertiser chosen = *network;
      // If the chosen network is no longer ready at this point, this call falls back to the
      // network order, so completed may follow another network's ad.
      ShowInterstitialWhenLoadingWithPlacement(chosen, kLoadingPlacement, std::move(completed),
                                               false);
      co_return;
    }
    tickWaitInterWhenLoading += kLoadingWaitStep;
  }
  // fail answers when the budget is used up or another routine has already shown a loading ad;
  // completed is not called then.
  Run(fail);
}

}  // namespace KobuToolKit
