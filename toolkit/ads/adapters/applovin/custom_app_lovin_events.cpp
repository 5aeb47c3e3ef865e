// CustomAppLovin's handlers of the SDK-wide events, one per format and event, each subscribed
// exactly once. Sections: [subscription] [banner] [interstitial] [rewarded] [app open] [MREC]
// [paid].
#include <fmt/format.h>

#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "toolkit/ads/adapters/applovin/custom_app_lovin.h"

namespace KobuToolKit {
namespace {

using sdk::max::AdInfo;
using sdk::max::ErrorInfo;
using sdk::max::Reward;

// Passed to the closed callbacks that take a text, so the game learns which network served the
// interstitial.
constexpr std::string_view kAdvertiserName = "AppLovin";

// Subscribes `body(adapter, args...)`; it runs only while the adapter lives.
template <class... Args, class F>
void Listen(CustomAppLovin& adapter, engine::Signal<Args...>& signal, F body) {
  // The bodies capture nothing and get the adapter as a parameter, so no handler keeps a raw
  // pointer of its own. The Ref is checked at each event, and passing the adapter again as the
  // last argument ties the connection to it.
  signal.Connect(
      [self = engine::Ref<CustomAppLovin>(&adapter), body](Args... args) {
        // A null Ref means the adapter is gone; the event is then dropped without touching its
        // fields or the manager.
        if (CustomAppLovin* live = self.get()) body(*live, args...);
      },
      &adapter);
}

// Hands a game callback its answer once; what it throws stays here.
template <class F, class... Args>
void Answer(std::string_view what, F& callback, Args&&... args) {
  // An empty slot means nobody is waiting, which makes a second answer harmless: when two events
  // could both end a show, the first one takes the callback and the later one finds nothing.
  if (!callback) return;
  // Taken first: the callback may show the next ad, which stores a new one.
  F taken = std::move(callback);
  // A move alone need not leave the source empty, so the slot is cleared explicitly. This has to
  // happen before the call, or a callback stored by the game during the call would be wiped.
  callback = nullptr;
  // Handlers go on working after an answer, for instance to request the next ad, so a throwing
  // game callback must not unwind through them.
  try {
    taken(std::forward<Args>(args)...);
  } catch (const std::exception& e) {
    engine::Log::Error("CustomAppLovin: the {} callback threw: {}", what, e.what());
  } catch (...) {
    engine::Log::Error("CustomAppLovin: the {} callback threw", what);
  }
}

// Text of the debug line for interstitial and rewarded revenue. It begins with a blank so that
// Debug puts the adapter's object text in front of it.
std::string RevenueLine(const AdInfo& info, const std::string& countryCode) {
  return fmt::format(" revenue {} countryCode {} networkName {} adUnitIdentifier {} placement {}",
                     info.revenue, countryCode, info.networkName, info.adUnitIdentifier,
                     info.placement);
}

}  // namespace

// ---- [subscription] ----

void CustomAppLovin::SubscribeBanner(sdk::max::MaxSdk& sdk) {
  // The flag guards against double subscription, which would double every report and retry. Once
  // it is set, a later call changes nothing, not even subscribedSdk_, whichever SDK object it is
  // given.
  if (subscribedBanner_) return;
  subscribedBanner_ = true;
  subscribedSdk_ = &sdk;
  auto& events = sdk.banner;

  // ---- [banner] ----
  Listen(*this, events.loaded, [](CustomAppLovin& a, const std::string&, const AdInfo& info) {
    a.Debug(" banner ad loaded");
    a.Debug(" banner ad shown");
    // Set before the answer, so a callback that shows the banner again already finds it loaded.
    a.bannerLoaded_ = true;
    // Only the first load after a show request has a callback to answer; when the banner loads
    // again with no request pending, the slot is empty and only the manager hears of it.
    Answer("banner displayed", a.DisplayResult, true);
    a.adSourceNameBanner = info.networkName;
    a.manager_->HandleBannerLoaded(a.BannerEvent("loaded", a.adSourceNameBanner));
  });
  Listen(*this, events.loadFailed, [](CustomAppLovin& a, const std::string&, const ErrorInfo& e) {
    a.Debug(fmt::format(" banner ad failed to load {} {}", e.CodeName(), e.message));
    // The next show can no longer be answered at once and has to wait for a load event. Unlike the
    // other formats, a failed banner load schedules no retry here.
    a.bannerLoaded_ = false;
    Answer("banner displayed", a.DisplayResult, false);
    // A load failure brings no AdInfo, so the record carries the network of the last banner that
    // loaded, or an empty name if none has.
    AdEventData data = a.BannerEvent("load_failed", a.adSourceNameBanner);
    data.AdErrorMessage = ConvertErrorMessage(e.message);
    a.manager_->HandleBannerLoadFailed(std::move(data));
  });
  Listen(*this, events.clicked, [](CustomAppLovin& a, const std::string&, const AdInfo&) {
    a.Debug(" banner ad clicked");
    a.manager_->HandleBannerClicked(a.BannerEvent("clicked", a.adSourceNameBanner));
    // One click makes two reports, clicked and then opened, because the banner has no separate
    // event for opening in this adapter.
    a.manager_->HandleBannerOpen(a.BannerEvent("opened", a.adSourceNameBanner));
  });
  Listen(*this, events.revenuePaid, [](CustomAppLovin& a, const std::string&, const AdInfo& info) {
    a.Debug(" banner ad revenue paid");
    a.ReportPaid(SupportedAdTypes::Banner, info);
  });
}

// ---- [interstitial] ----

void CustomAppLovin::SubscribeInterstitial(sdk::max::MaxSdk& sdk) {
  if (subscribedInterstitial_) return;
  subscribedInterstitial_ = true;
  subscribedSdk_ = &sdk;
  auto& events = sdk.interstitial;

  Listen(*this, events.loaded, [](CustomAppLovin& a, const std::string&, const AdInfo& info) {
    a.Debug(" interstitial ad was loaded");
    // A successful load ends the run of failures, so the next failure starts again from the
    // shortest wait instead of continuing at the long ones.
    a.retryNumberInterstitial = 0;
    // Kept for the later events of this ad: open, closed, clicked and paid records read the stored
    // name, not the AdInfo they receive.
    a.adSourceNameInterstitial = info.networkName;
    // A retry still waiting would only ask again for the ad now ready.
    a.CancelInvoke(&CustomAppLovin::LoadInterstitial);
    a.manager_->HandleInterstitialLoaded(
        a.Event("loaded", a.interstitialId, a.adSourceNameInterstitial));
  });
  Listen(*this, events.loadFailed, [](CustomAppLovin& a, const std::string&, const ErrorInfo& e) {
    a.Debug(" interstitial ad failed to load: " + e.CodeName());
    // Logged before NextRetryWait advances the counter, while the retry line below is logged after
    // it: the first failure after a load prints 0 here and 1 there.
    a.Debug(
        fmt::format("MAX Interstitial Load Failed, Retry Number [{}]", a.retryNumberInterstitial));
    AdEventData data = a.Event("load_failed", a.interstitialId, a.adSourceNameInterstitial);
    data.AdErrorMessage = ConvertErrorMessage(e.message);
    a.manager_->HandleInterstitialLoadFailed(std::move(data));
    // With the counter going from 0 to 1 the wait is 20 x 2^1 = 40 s plus the manager's extra; the
    // sixth failure gives 20 x 2^6 = 1280 s, and later ones stay there. Past the limit the result
    // is empty and no further load is scheduled.
    if (const auto wait = NextRetryWait(a.retryNumberInterstitial, a.maxRetryCount,
                                        kAppLovinRetryBase, a.waitAdditionRetryLoadAd)) {
      a.Debug(fmt::format("MAX RETRY Interstitial {}", a.retryNumberInterstitial));
      a.reloadTimeOfInterstitial = *wait;
      // The loaded handler cancels this delayed call by the same method pointer, so the two must
      // keep naming the same method.
      a.Invoke(&CustomAppLovin::LoadInterstitial, *wait);
    }
  });
  Listen(*this, events.displayed, [](CustomAppLovin& a, const std::string&, const AdInfo&) {
    a.Debug(" interstitial ad was Show");
    AdEventData data = a.Event("open", a.interstitialId, a.adSourceNameInterstitial);
    // Opens the stamp that the hidden handler closes to get AdDuration. Both ends must use
    // RealNow, or the two readings would not be comparable.
    data.AdDistance = a.timeShowInterstitial.Open(RealNow());
    a.manager_->HandleInterstitialOpen(std::move(data));
  });
  Listen(*this, events.displayFailed,
         [](CustomAppLovin& a, const std::string&, const ErrorInfo& e, const AdInfo& info) {
           a.Debug(" interstitial ad failed to display: " + e.CodeName());
           // Unlike a load failure, a display failure names its network, so the stored name is
           // refreshed before the record is built.
           a.adSourceNameInterstitial = info.networkName;
           AdEventData data = a.Event("show_failed", a.interstitialId, a.adSourceNameInterstitial);
           data.AdErrorMessage = ConvertErrorMessage(e.message);
           a.manager_->HandleInterstitialShowFailed(std::move(data));
           // Here the next load is requested before the game is answered; on dismissal it is the
           // other way round. In both cases the manager gets its record first.
           a.LoadInterstitial();
           // The overloads of ShowInterstitial take two callback types, each with its own slot.
           // Both slots are tried and an empty one is skipped, so the handler need not know which
           // overload started the show.
           Answer("interstitial closed", a.OnInterstitialClosed);
           Answer("interstitial closed", a.OnInterstitialClosedWithAdvertiser,
                  std::string(kAdvertiserName));
         });
  Listen(*this, events.hidden, [](CustomAppLovin& a, const std::string&, const AdInfo&) {
    a.Debug(" interstitial ad was closed");
    AdEventData data = a.Event("closed", a.interstitialId, a.adSourceNameInterstitial);
    data.AdDuration = a.timeShowInterstitial.Close(RealNow());
    a.manager_->HandleInterstitialClosed(std::move(data));
    // The manager has its closed record, and the stamp is closed, before the game runs code that
    // may start another show.
    Answer("interstitial closed", a.OnInterstitialClosed);
    Answer("interstitial closed", a.OnInterstitialClosedWithAdvertiser,
           std::string(kAdvertiserName));
    a.LoadInterstitial();
  });
  Listen(*this, events.clicked, [](CustomAppLovin& a, const std::string&, const AdInfo&) {
    a.manager_->HandleInterstitialClicked(
        a.Event("clicked", a.interstitialId, a.adSourceNameInterstitial));
  });
  Listen(*this, events.revenuePaid, [](CustomAppLovin& a, const std::string&, const AdInfo& info) {
    a.Debug(RevenueLine(info, a.countryCode_));
    a.ReportPaid(SupportedAdTypes::Interstitial, info);
  });
}

// ---- [rewarded] ----

void CustomAppLovin::SubscribeRewarded(sdk::max::MaxSdk& sdk) {
  if (subscribedRewarded_) return;
  subscribedRewarded_ = true;
  subscribedSdk_ = &sdk;
  auto& events = sdk.rewarded;

  Listen(*this, events.loaded, [](CustomAppLovin& a, const std::string&, const AdInfo& info) {
    a.Debug(" rewarded video was successfully loaded");
    a.retryNumberRewarded = 0;
    a.adSourceNameRewarded = info.networkName;
    // Drops a retry still waiting, as for interstitials; otherwise it would request a rewarded ad
    // while one is ready.
    a.CancelInvoke(&CustomAppLovin::LoadRewardedVideo);
    a.manager_->HandleRewardedLoaded(a.Event("loaded", a.rewardedVideoId, a.adSourceNameRewarded));
  });
  Listen(*this, events.loadFailed, [](CustomAppLovin& a, const std::string&, const ErrorInfo& e) {
    a.Debug(fmt::format(" rewarded video failed to load {} {}", e.CodeName(), e.message));
    a.Debug(
        fmt::format("MAX Rewarded Video Load Failed, Retry Number [{}]", a.retryNumberRewarded));
    AdEventData data = a.Event("load_failed", a.rewardedVideoId, a.adSourceNameRewarded);
    data.AdErrorMessage = ConvertErrorMessage(e.message);
    a.manager_->HandleRewardedLoadFailed(std::move(data));
    // Same rule as for interstitials but with its own counter, so failures of one format do not
    // lengthen the waits of another.
    if (const auto wait = NextRetryWait(a.retryNumberRewarded, a.maxRetryCount, kAppLovinRetryBase,
                                        a.waitAdditionRetryLoadAd)) {
      a.Debug(fmt::format("MAX RETRY Reward Video {}", a.retryNumberRewarded));
      a.reloadTimeOfRewardVideo = *wait;
      a.Invoke(&CustomAppLovin::LoadRewardedVideo, *wait);
    }
  });
  Listen(*this, events.displayFailed,
         [](CustomAppLovin& a, const std::string&, const ErrorInfo& e, const AdInfo& info) {
           a.Debug(fmt::format(" rewarded video failed to display {} {}", e.CodeName(), e.message));
           a.adSourceNameRewarded = info.networkName;
           AdEventData data = a.Event("show_failed", a.rewardedVideoId, a.adSourceNameRewarded);
           data.AdErrorMessage = ConvertErrorMessage(e.message);
           a.manager_->HandleRewardShowFailed(std::move(data));
           // No answer to the game: a rewarded show that never happened has no completion.
           a.LoadRewardedVideo();
         });
  Listen(*this, events.displayed, [](CustomAppLovin& a, const std::string&, const AdInfo&) {
    a.Debug(" rewarded video displayed");
    AdEventData data = a.Event("open", a.rewardedVideoId, a.adSourceNameRewarded);
    data.AdDistance = a.timeShowRewarded.Open(RealNow());
    a.manager_->HandleRewardedOpen(std::move(data));
  });
  Listen(*this, events.clicked, [](CustomAppLovin& a, const std::string&, const AdInfo&) {
    a.Debug(" rewarded video clicked");
    a.manager_->HandleRewardedClicked(
        a.Event("clicked", a.rewardedVideoId, a.adSourceNameRewarded));
  });
  Listen(*this, events.hidden, [](CustomAppLovin& a, const std::string&, const AdInfo&) {
    a.Debug(" rewarded video was closed");
    // Two event orders are possible. Reward then dismissal: the flag is already set and the game
    // gets true here. Dismissal then reward: the callback is parked, and the reward handler
    // answers it with true. With no reward by the end of the frame, the routine answers false.
    if (a.rewardedVideoCompleted) {
      Answer("rewarded completed", a.OnCompleteMethod, true);
    } else if (a.OnCompleteMethod) {
      // Moving the callback out frees OnCompleteMethod, so a new rewarded show begun in the same
      // frame can store its own callback without overwriting the one still waiting.
      a.pendingRewardAnswer_ = std::exchange(a.OnCompleteMethod, nullptr);
      a.StartRoutine(a.AnswerRewardAtEndOfFrame());
    }
    // The manager's record does not wait for the parked answer: it comes after an immediate true,
    // but before an answer given at the end of the frame.
    AdEventData data = a.Event("closed", a.rewardedVideoId, a.adSourceNameRewarded);
    data.AdDuration = a.timeShowRewarded.Close(RealNow());
    a.manager_->HandleRewardedClosed(std::move(data));
    a.LoadRewardedVideo();
  });
  Listen(*this, events.rewardReceived,
         [](CustomAppLovin& a, const std::string&, const Reward&, const AdInfo&) {
           a.Debug(" rewarded video was completed");
           // Set before any answer, because the hidden handler reads it when the reward comes
           // first. In that order the pending slot is empty and the Answer below does nothing.
           a.rewardedVideoCompleted = true;
           // The SDK raised the reward after the dismissal: the waiting answer is a reward.
           Answer("rewarded completed", a.pendingRewardAnswer_, true);
           // Reported in either event order, whether or not a game callback was waiting.
           a.manager_->HandleRewardedRecieve(
               a.Event("receive", a.rewardedVideoId, a.adSourceNameRewarded));
         });
  Listen(*this, events.revenuePaid, [](CustomAppLovin& a, const std::string&, const AdInfo& info) {
    a.Debug(RevenueLine(info, a.countryCode_));
    a.ReportPaid(SupportedAdTypes::Rewarded, info);
  });
}

engine::Routine CustomAppLovin::AnswerRewardAtEndOfFrame() {
  co_await engine::Wait::EndOfFrame();
  // The flag is read after the wait, not when the routine starts. If the reward handler has
  // already answered, the slot is empty and this does nothing, so the callback cannot run twice.
  Answer("rewarded completed", pendingRewardAnswer_, rewardedVideoCompleted);
}

// ---- [app open] ----

void CustomAppLovin::SubscribeAppOpen(sdk::max::MaxSdk& sdk) {
  if (subscribedAppOpen_) return;
  subscribedAppOpen_ = true;
  subscribedSdk_ = &sdk;
  auto& events = sdk.appOpen;

  Listen(*this, events.displayFailed,
         [](CustomAppLovin& a, const std::string&, const ErrorInfo& e, const AdInfo& info) {
           a.adSourceNameAppOpen = info.networkName;
           AdEventData data = a.Event("show_failed", a.appOpenId, a.adSourceNameAppOpen);
           data.AdErrorMessage = ConvertErrorMessage(e.message);
           a.manager_->HandleAppOpenShowFailed(std::move(data));
           // The game is answered before the reload, the same order as on dismissal and the
           // reverse of the interstitial's display failure.
           Answer("app open closed", a.OnAppOpenAdClosed);
           a.LoadAppOpenAd();
         });
  Listen(*this, events.hidden, [](CustomAppLovin& a, const std::string&, const AdInfo&) {
    AdEventData data = a.Event("closed", a.appOpenId, a.adSourceNameAppOpen);
    data.AdDuration = a.timeShowAppOpen.Close(RealNow());
    a.manager_->HandleAppOpenClosed(std::move(data));
    Answer("app open closed", a.OnAppOpenAdClosed);
    a.LoadAppOpenAd();
  });
  Listen(*this, events.displayed, [](CustomAppLovin& a, const std::string&, const AdInfo&) {
    AdEventData data = a.Event("open", a.appOpenId, a.adSourceNameAppOpen);
    data.AdDistance = a.timeShowAppOpen.Open(RealNow());
    a.manager_->HandleAppOpenOpen(std::move(data));
  });
  Listen(*this, events.revenuePaid, [](CustomAppLovin& a, const std::string&, const AdInfo& info) {
    a.ReportPaid(SupportedAdTypes::AppOpen, info);
  });
  Listen(*this, events.loaded, [](CustomAppLovin& a, const std::string&, const AdInfo& info) {
    a.Debug(" app open was successfully loaded");
    a.retryNumberAppOpen = 0;
    a.adSourceNameAppOpen = info.networkName;
    a.CancelInvoke(&CustomAppLovin::LoadAppOpenAd);
    a.manager_->HandleAppOpenLoaded(a.Event("loaded", a.appOpenId, a.adSourceNameAppOpen));
  });
  Listen(*this, events.loadFailed, [](CustomAppLovin& a, const std::string&, const ErrorInfo& e) {
    a.Debug(fmt::format(" App Open failed to load {} {}", e.CodeName(), e.message));
    a.Debug(fmt::format("MAX App Open Load Failed, Retry Number [{}]", a.retryNumberAppOpen));
    AdEventData data = a.Event("load_failed", a.appOpenId, a.adSourceNameAppOpen);
    data.AdErrorMessage = ConvertErrorMessage(e.message);
    // The guard protects the retry below: if the manager's handler threw past this point, the
    // delayed load would not be scheduled and the run of retries would end. The failure is logged
    // and the retry goes on.
    try {
      a.manager_->HandleAppOpenLoadFailed(std::move(data));
    } catch (const std::exception& error) {
      engine::Log::Error("CustomAppLovin: reporting a failed app-open load threw: {}",
                         error.what());
    } catch (...) {
      engine::Log::Error("CustomAppLovin: reporting a failed app-open load threw");
    }
    // Taken only after the report, so the counter in the debug line above is still the number of
    // retries before this failure.
    if (const auto wait = NextRetryWait(a.retryNumberAppOpen, a.maxRetryCount, kAppLovinRetryBase,
                                        a.waitAdditionRetryLoadAd)) {
      a.Debug(fmt::format("MAX RETRY App Open {}", a.retryNumberAppOpen));
      a.reloadTimeOfAppOpen = *wait;
      a.Invoke(&CustomAppLovin::LoadAppOpenAd, *wait);
    }
  });
  Listen(*this, events.clicked, [](CustomAppLovin& a, const std::string&, const AdInfo&) {
    a.Debug(" app open clicked");
    a.manager_->HandleAppOpenClicked(a.Event("clicked", a.appOpenId, a.adSourceNameAppOpen));
  });
}

// ---- [MREC] ----

void CustomAppLovin::SubscribeMrec(sdk::max::MaxSdk& sdk) {
  if (subscribedMrec_) return;
  subscribedMrec_ = true;
  subscribedSdk_ = &sdk;
  auto& events = sdk.mrec;

  Listen(*this, events.clicked, [](CustomAppLovin& a, const std::string&, const AdInfo& info) {
    a.Debug("MRec Ad Clicked Event");
    // MREC events take the network from their own AdInfo; no source name is stored for this
    // format.
    a.manager_->HandleMrecClicked(a.MrecEvent("clicked", info.networkName));
  });
  Listen(*this, events.collapsed, [](CustomAppLovin& a, const std::string&, const AdInfo& info) {
    a.Debug("MRec Ad Collapsed");
    // The SDK's collapse is reported as closed and its expansion as opened. Neither changes
    // isMrecLoaded, so the MREC stays available after a collapse.
    a.manager_->HandleMrecClosed(a.MrecEvent("closed", info.networkName));
  });
  Listen(*this, events.expanded, [](CustomAppLovin& a, const std::string&, const AdInfo& info) {
    a.Debug("MRec Ad Expanded");
    a.manager_->HandleMrecOpened(a.MrecEvent("opened", info.networkName));
  });
  Listen(*this, events.loaded, [](CustomAppLovin& a, const std::string&, const AdInfo& info) {
    a.Debug("MRec Ad Loaded");
    a.retryNumberMrec = 0;
    a.CancelInvoke(&CustomAppLovin::LoadMRec);
    a.manager_->HandleMrecLoaded(a.MrecEvent("loaded", info.networkName));
    // Set after the manager's handler, so code called from that handler still sees the earlier
    // value from IsMrecAvailable.
    a.isMrecLoaded = true;
  });
  Listen(*this, events.loadFailed, [](CustomAppLovin& a, const std::string&, const ErrorInfo& e) {
    a.Debug(fmt::format("MRec Ad Load Failed {} {}", e.CodeName(), e.message));
    // There is no AdInfo and no stored name to fall back on, so the ad source of this record stays
    // empty.
    AdEventData data = a.MrecEvent("load_failed");
    data.AdErrorMessage = ConvertErrorMessage(e.message);
    a.manager_->HandleMrecLoadFailed(std::move(data));
    // Cleared before the retry is scheduled, and it stays false through the whole wait until a
    // loaded event arrives.
    a.isMrecLoaded = false;
    // Re-created by the retry rule, not at once: a failing network is not asked in a loop.
    if (const auto wait = NextRetryWait(a.retryNumberMrec, a.maxRetryCount, kAppLovinRetryBase,
                                        a.waitAdditionRetryLoadAd)) {
      a.reloadTimeOfMrec = *wait;
      a.Invoke(&CustomAppLovin::LoadMRec, *wait);
    }
  });
  Listen(*this, events.revenuePaid, [](CustomAppLovin& a, const std::string&, const AdInfo& info) {
    a.Debug("MRec Ad Revenue Paid");
    a.ReportPaid(SupportedAdTypes::MREC, info);
  });
}

// ---- [paid] ----

void CustomAppLovin::ReportPaid(SupportedAdTypes format, const AdInfo& info) {
  // Each payment is reported twice: as a record to the format's own handler, then to the common
  // HandlePaidEvent. The first switch builds the record and the second routes it; a new format
  // needs a case in both. A format without a case returns here with no report.
  AdEventData data;
  switch (format) {
    case SupportedAdTypes::Banner:
      data = BannerEvent("paid", adSourceNameBanner);
      break;
    case SupportedAdTypes::MREC:
      data = MrecEvent("paid", info.networkName);
      break;
    case SupportedAdTypes::Interstitial:
      // The full-screen formats and the banner use the name stored from their earlier events,
      // while the MREC takes it from the payment itself.
      data = Event("paid", interstitialId, adSourceNameInterstitial);
      break;
    case SupportedAdTypes::Rewarded:
      data = Event("paid", rewardedVideoId, adSourceNameRewarded);
      break;
    case SupportedAdTypes::AppOpen:
      data = Event("paid", appOpenId, adSourceNameAppOpen);
      break;
    default:
      return;
  }
  // Filled in once for every format; only the revenue goes into the record, and the precision
  // travels with the common event below.
  data.AdPaidValue = info.revenue;
  switch (format) {
    case SupportedAdTypes::Banner:
      manager_->HandleBannerPaid(std::move(data));
      break;
    case SupportedAdTypes::MREC:
      manager_->HandleMrecPaid(std::move(data));
      break;
    case SupportedAdTypes::Interstitial:
      manager_->HandleInterstitialPaid(std::move(data));
      break;
    case SupportedAdTypes::Rewarded:
      manager_->HandleRewardedPaid(std::move(data));
      break;
    case SupportedAdTypes::AppOpen:
      manager_->HandleAppOpenPaid(std::move(data));
      break;
    default:
      return;
  }
  // Built from info rather than data, which has been moved into the format's handler by now. It
  // takes the unit and network exactly as the SDK gave them for this payment.
  manager_->HandlePaidEvent(SupportedAdvertisers::AppLovin, format,
                            AppLovinPaidData(info.revenue, info.revenuePrecision,
                                             info.adUnitIdentifier, info.networkName));
}

}  // namespace KobuToolKit
