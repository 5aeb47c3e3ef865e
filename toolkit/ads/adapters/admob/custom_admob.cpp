// Sections:
//   [START-UP]      InitializeAds, the SDK-ready hand-over, the manual load
//   [REQUESTS]      the request extras and the collapsible-banner wish
//   [INTERSTITIAL]  load, events, show
//   [REWARDED]      load, events, show
//   [APP OPEN]      load, events, show
//   [BANNER]        show, hide, destroy, load, events
//   [FRAME]         the per-frame step, focus, teardown
//   [CONSENT]       UpdateConsent and the consent form flow
//   [HELPERS]
#include "toolkit/ads/adapters/admob/custom_admob.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "toolkit/analytics/analytics_names.h"
#include "toolkit/common/time_utils.h"

namespace KobuToolKit {
namespace {

namespace ma = sdk::mobile_ads;

// This one constant selects the ad units at start-up, tags the events and paid records, and
// supplies the advertiser name that the callbacks receive.
constexpr SupportedAdvertisers kNetwork = SupportedAdvertisers::Admob;

std::string_view Action(AdsTrackingEvent event) {
  return ToString(event);
}

// A callable for the SDK that reaches the adapter only while it is alive: the SDK may answer
// after the adapter's object was destroyed.
template <class F>
auto Guarded(CustomAdmob* self, F f) {
  // The live adapter is handed to f as its first argument, so handlers work on that reference and
  // need not capture this, which could dangle once the object is gone. If the adapter no longer
  // exists, the SDK's answer is dropped without a trace.
  return [ref = engine::Ref<CustomAdmob>(self), f = std::move(f)](auto&&... args) {
    if (CustomAdmob* live = ref.get()) f(*live, std::forward<decltype(args)>(args)...);
  };
}

// Runs a game callback (or a step that calls one) so that its exception cannot stop the
// adapter's own bookkeeping elsewhere; the exception is logged and dropped.
template <class F>
void CatchAll(std::string_view where, F&& f) {
  // f runs at once on the calling thread. A throw skips whatever is left inside f, while the code
  // after the CatchAll call carries on, so what is put inside one f decides what a throwing
  // callback can cut off.
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log::Warning("Admob {}: {}", where, e.what());
  } catch (...) {
    engine::Log::Warning("Admob {}: unknown exception", where);
  }
}

// Deny gives "1" and any other value gives "0". The result goes into request extras where "1"
// switches the restriction on, so the text runs opposite to what a flag for "has consented" would
// hold.
std::string ConsentText(UserConsent value) {
  return value == UserConsent::Deny ? "1" : "0";
}

}  // namespace

ICustomAds* CustomAdmob::Create(engine::GameObject& host, AdsManager& manager) {
  return host.AddComponent<CustomAdmob>(manager);
}

// [START-UP] ---------------------------------------------------------------------------------

void CustomAdmob::InitializeAds(UserConsent userConsent, UserConsent ccpa,
                                const std::vector<PlatformSettings>& platformSettings) {
  // These three values are copied from the manager on each call, even when the adapter has already
  // started, so calling InitializeAds again refreshes debug output and retry limits without
  // starting the SDK twice.
  debug = manager_->debug;
  maxRetryCount = manager_->maxRetryLoadAd;
  waitAdditionRetryLoadAd = manager_->waitAdditionRetryLoadAd;
  if (initialized) return;

  DebugLog("Admob Start Initialization");
  const auto ids = ResolveAdUnits(platformSettings, kNetwork, RemoteAdKey(kNetwork));
  // Leaving here keeps initialized false, so a later call with complete settings can still start
  // the adapter.
  if (!ids) {
    engine::Log::Error(
        "Admob: the ad settings hold no Android platform entry for AdMob; AdMob does not start");
    return;
  }
  bannerId = ids->banner;
  interstitialId = ids->interstitial;
  rewardedVideoId = ids->rewarded;
  appOpenId = ids->appOpen;
  nativeId = ids->native;
  directedForChildren = ids->directedForChildren;

  // The request configuration is handed over before Initialize, because the first loads start from
  // the completion handler and must already carry the child-directed and rating settings.
  ma::RequestConfiguration configuration;
  if (directedForChildren) {
    // This text is not part of the SDK configuration. CreateRequest sends it as an extra with
    // interstitial, rewarded and banner requests, and the native controllers receive it along with
    // the consent values.
    designedForFamilies = "true";
    configuration.maxAdContentRating = ma::MaxAdContentRating::G;
    configuration.tagForChildDirectedTreatment = ma::TagForChildDirectedTreatment::True;
    configuration.tagForUnderAgeOfConsent = ma::TagForUnderAgeOfConsent::True;
  } else {
    designedForFamilies = "false";
  }
  configuration.testDeviceIds = {TestDeviceId(manager_->enableTestAllDevices)};
  ma::MobileAds& sdk = Sdk();
  sdk.SetRequestConfiguration(configuration);
  sdk.SetAppPauseOnBackground(true);
  // The handlers connected in this adapter change its state without any locking, so they rely on
  // the SDK raising its ad events on the main thread, where Update runs too.
  sdk.SetRaiseAdEventsOnMainThread(true);

  DebugLog("Admob Banner ID: " + bannerId);
  DebugLog("Admob Interstitial ID: " + interstitialId);
  DebugLog("Admob Rewarded Video ID: " + rewardedVideoId);
  DebugLog("Admob App Open ID: " + appOpenId);
  DebugLog("Admob Native Ad ID: " + nativeId);
  DebugLog(std::string("Admob Directed for children: ") + (directedForChildren ? "True" : "False"));

  // Both texts must be set before Initialize is called: its completion handler publishes them to
  // the native controllers and starts loads whose requests include them.
  consent = ConsentText(userConsent);
  ccpaConsent = ConsentText(ccpa);

  sdk.Initialize(Guarded(this, [](CustomAdmob& self, const ma::InitializationStatus& status) {
    self.HandleInitCompleteAction(status);
  }));
  // This records that start-up was requested, not that it finished. The SDK's answer is recorded
  // separately in sdkReady_, so a second InitializeAds call in between does not start another
  // initialization.
  initialized = true;
}

// Runs when the SDK answers the initialization. It shares the consent values, subscribes to the
// manual load signal and then starts the first loads. Banners are not loaded here, since a banner
// view is created only when ShowBanner asks for one.
void CustomAdmob::HandleInitCompleteAction(const ma::InitializationStatus& status) {
  if (debug) {
    DebugLog(std::string(kTypeName) + " Init Complete: ");
    for (const ma::AdapterStatus& adapter : status) {
      DebugLog(fmt::format("{} {} {}", adapter.className, ma::ToString(adapter.state),
                           adapter.description));
    }
  }
  // From here on UpdateConsent publishes changes itself. A change made between InitializeAds and
  // this point is not lost, because it is already in the consent texts that are published next.
  sdkReady_ = true;
  // The native controllers send these extras with their own requests; the manager keeps them
  // for controllers made later, so none is missed.
  manager_->PublishNativeConsent(NativeConsent{consent, ccpaConsent, designedForFamilies});
  // The last argument names the owner of the subscription, which lets OnDestroy remove it by
  // passing the same pointer.
  manager_->SubscribeLoadAdManual(
      [ref = engine::Ref<CustomAdmob>(this)] {
        if (CustomAdmob* self = ref.get()) self->ActionLoadAdsManual();
      },
      this);

  // Automatic mode overrides the per-format manual flags. For example, in Manual mode with only
  // interLoadManual set, app open and rewarded ads load now and the interstitial waits for
  // ActionLoadAdsManual; in Automatic mode all three load now. A format with an empty unit ID is
  // skipped in either case.
  const bool automatic = manager_->loadAdsType == LoadAdsType::Automatic;
  if (!appOpenId.empty() && (automatic || !manager_->appOpenLoadManual)) LoadAppOpenAd();
  if (!interstitialId.empty() && (automatic || !manager_->interLoadManual)) LoadInterstitial();
  if (!rewardedVideoId.empty() && (automatic || !manager_->rewardLoadManual)) LoadRewardedVideo();
}

// Works once per adapter. The latch is set before the mode is checked, so a signal that arrives in
// Automatic mode uses it up as well. It covers exactly the formats that HandleInitCompleteAction
// left waiting in Manual mode.
void CustomAdmob::ActionLoadAdsManual() {
  if (isCallActionLoadAds) return;
  isCallActionLoadAds = true;
  if (manager_->loadAdsType != LoadAdsType::Manual) return;
  if (!appOpenId.empty() && manager_->appOpenLoadManual) LoadAppOpenAd();
  if (!interstitialId.empty() && manager_->interLoadManual) LoadInterstitial();
  if (!rewardedVideoId.empty() && manager_->rewardLoadManual) LoadRewardedVideo();
}

// [REQUESTS] -------------------------------------------------------------------------------

ma::AdRequest CustomAdmob::CreateRequest(SupportedAdTypes type) {
  // The extras are read from the adapter's fields at this moment, so a request reflects the
  // consent given up to now. With a Deny, npa goes out as "1", which asks AdMob for
  // non-personalized ads, and rdp does the same for restricted data processing.
  ma::AdRequest request;
  request.AddExtra("npa", consent);
  request.AddExtra("is_designed_for_families", designedForFamilies);
  request.AddExtra("rdp", ccpaConsent);
  if (type == SupportedAdTypes::Banner && isCallLoadCollapsibleBanner) {
    // The manager is asked inside CatchAll so that a throw there leaves an ordinary banner request
    // instead of stopping the load. A refusal from the manager has the same result.
    CatchAll("collapsible banner request", [&] {
      if (!manager_->CanShowCollapsibleBanner()) return;
      request.AddExtra("collapsible",
                       manager_->adsBannerPosition == BannerPosition::Bottom ? "bottom" : "top");
      // ForceReloadBanner empties UUID, so each forced reload that ends in a collapsible request
      // sends a fresh identifier.
      if (UUID.empty()) UUID = NewGuid();
      request.AddExtra("collapsible_request_id", UUID);
    });
  }
  // Any request uses up a pending collapsible wish, an interstitial's too.
  isCallLoadCollapsibleBanner = false;
  return request;
}

// [INTERSTITIAL] -----------------------------------------------------------------------------

void CustomAdmob::LoadInterstitial() {
  // Anything but Go ends the attempt before an event is reported or the held ad is touched. If the
  // lock flag is set, Update clears it once the device is online and loads again when no ad is
  // available.
  if (GateLoad(interstitialId, isLockReloadInter) != LoadGate::Go) return;
  Report(&AdsManager::HandleInterstitialCallLoad,
         Event(Action(AdsTrackingEvent::call_load), interstitialId));
  DebugLog("Admob Start Loading Interstitial ID " + interstitialId);
  // The held ad is given up before the new one is requested. IsInterstitialAvailable is therefore
  // false until the answer arrives, and calling this while an ad is ready costs that ad. An ad on
  // screen is not affected, since it sits in shownInterstitial.
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
  Report(&AdsManager::HandleInterstitialRequest,
         Event(Action(AdsTrackingEvent::request), interstitialId));
  Sdk().LoadInterstitial(
      interstitialId, CreateRequest(SupportedAdTypes::Interstitial),
      Guarded(this, [](CustomAdmob& self, FullScreenAdPtr ad, const std::optional<AdError>& error) {
        self.HandleInterstitialLoaded(std::move(ad), error);
      }));
}

// Takes over a filled ad: stores it, connects its events and ends the retry cycle. The handlers
// are connected with this adapter as owner, which is how ReleaseShown can remove them later.
void CustomAdmob::HandleInterstitialLoaded(FullScreenAdPtr ad,
                                           const std::optional<AdError>& error) {
  // An error wins even if an ad came with it. A missing ad without an error is treated as a
  // failure too, with a default AdError standing for the unknown cause.
  if (!ad || error) {
    HandleInterstitialFailedToLoad(error.value_or(AdError{}));
    return;
  }
  DebugLog("Admob Interstitial Loaded");
  // An earlier request that answered late must not leave its ad behind unreleased.
  if (interstitial && interstitial != ad) interstitial->Destroy();
  interstitial = ad;
  ad->onPaid.Connect(
      Guarded(this,
              [](CustomAdmob& self, const AdValue& value) { self.HandleInterstitialPaid(value); }),
      this);
  // Opened and closed only raise flags, and Update does the work in a later step, outside the
  // SDK's callback. Paid, clicked and show-failed are handled right inside the callback.
  ad->onOpened.Connect(Guarded(this, [](CustomAdmob& self) { self.isInterShowCallback = true; }),
                       this);
  ad->onClosed.Connect(Guarded(this, [](CustomAdmob& self) { self.isInterCloseCallback = true; }),
                       this);
  ad->onShowFailed.Connect(
      Guarded(this,
              [](CustomAdmob& self, const AdError& e) { self.HandleInterstitialFailedToShow(e); }),
      this);
  ad->onClicked.Connect(
      Guarded(this,
              [](CustomAdmob& self) {
                self.DebugLog("Admob InterstitialClicked");
                self.Report(&AdsManager::HandleInterstitialClicked,
                            self.Event(Action(AdsTrackingEvent::clicked), self.interstitialId,
                                       self.adSourceNameInterstitial));
              }),
      this);
  // A fill starts the count afresh, so the next failure gets the first retry wait again and not
  // the one this series had reached.
  currentRetryInterstitial = 0;
  // One fill is enough: retries still waiting would only throw it away.
  CancelInvoke(&CustomAdmob::LoadInterstitial);
  // CancelInvoke removes a retry whose timer is running. Clearing this flag covers the other case,
  // a failure that Update has not yet turned into a timer.
  interstitialFailedToLoad = false;
  // Without response info the name from the previous fill stays in use for the events of this ad.
  if (auto info = ad->GetResponseInfo()) adSourceNameInterstitial = info->adSourceName;
  Report(&AdsManager::HandleInterstitialLoaded,
         Event(Action(AdsTrackingEvent::loaded), interstitialId, adSourceNameInterstitial));
}

// Keeps the error details, reports the failure and plans the next attempt. The event takes its
// source name from the adapter's field, because a failed load has no ad of its own to ask.
void CustomAdmob::HandleInterstitialFailedToLoad(const AdError& error) {
  engine::Log::Info("Load error string: {}", error.ToString());
  DebugLog(
      fmt::format("Admob Interstitial Load Failed, Retry Number [{}]", currentRetryInterstitial));
  DebugLog("Admob Interstitial -> Load error string: " + error.ToString());
  DebugLog("Admob Interstitial -> Response info: " + error.ResponseText());
  interstitialErrorLoadFailed = FailedData(error);
  // The held ad was released when the load began, so the previous source name stays.
  if (interstitial) {
    if (auto info = interstitial->GetResponseInfo()) adSourceNameInterstitial = info->adSourceName;
  }
  AdEventData data =
      Event(Action(AdsTrackingEvent::load_failed), interstitialId, adSourceNameInterstitial);
  data.AdErrorMessage = ConvertErrorMessage(error.message);
  Report(&AdsManager::HandleInterstitialLoadFailed, std::move(data));
  // The wait and the flag belong together: Update reads both and starts the timer. When
  // NextRetryWait returns nothing, no timer is set, and a new attempt has to come from elsewhere,
  // for example from OnApplicationFocus when the counter stands at maxRetryCount.
  if (auto wait = NextRetryWait(currentRetryInterstitial, maxRetryCount, kAdmobRetryBase,
                                waitAdditionRetryLoadAd)) {
    DebugLog(fmt::format("Admob RETRY Interstitial {}", currentRetryInterstitial));
    reloadTimeOfInterstitial = *wait;
    interstitialFailedToLoad = true;
  }
}

// Runs from Update after the SDK's opened event. Open notes the current time and yields the
// distance for this event; the matching Close in HandleInterstitialClosed yields the duration.
void CustomAdmob::HandleInterstitialOpened() {
  AdEventData data =
      Event(Action(AdsTrackingEvent::open), interstitialId, adSourceNameInterstitial);
  data.AdDistance = timeShowInterstitial.Open(RealNow());
  Report(&AdsManager::HandleInterstitialOpen, std::move(data));
}

// Finishes a show: the ad is released first, then the game hears about it, then the event goes out
// and the next ad is requested. Releasing first means the game's callback already runs with the
// old ad gone.
void CustomAdmob::HandleInterstitialClosed() {
  ReleaseShown(shownInterstitial);
  CatchAll("interstitial closed", [this] {
    DebugLog("Admob Reload Interstitial");
    // The field is emptied before the call. A callback that calls back into the adapter finds no
    // pending entry, so it cannot be run a second time from there.
    if (Callback closed = std::exchange(OnInterstitialClosed, nullptr)) closed();
    if (TextCallback closed = std::exchange(OnInterstitialClosedWithAdvertiser, nullptr)) {
      closed(std::string(MemberName(kNetwork)));
    }
    AdEventData data =
        Event(Action(AdsTrackingEvent::closed), interstitialId, adSourceNameInterstitial);
    data.AdDuration = timeShowInterstitial.Close(RealNow());
    Report(&AdsManager::HandleInterstitialClosed, std::move(data));
    LoadInterstitial();
  });
}

// The reload is armed before the game's callback runs, so a throw in the callback cannot cancel
// it. It uses the fixed waitWaterfallLoadAd delay and does not go through NextRetryWait, so a
// display failure does not count as a failed load.
void CustomAdmob::HandleInterstitialFailedToShow(const AdError& error) {
  ReleaseShown(shownInterstitial);
  interstitialFailedToLoad = true;
  reloadTimeOfInterstitial = waitWaterfallLoadAd;
  CatchAll("interstitial display failure", [&] {
    if (Callback closed = std::exchange(OnInterstitialClosed, nullptr)) closed();
    if (TextCallback closed = std::exchange(OnInterstitialClosedWithAdvertiser, nullptr)) {
      closed(std::string(MemberName(kNetwork)));
    }
    AdEventData data =
        Event(Action(AdsTrackingEvent::show_failed), interstitialId, adSourceNameInterstitial);
    data.AdErrorMessage = ConvertErrorMessage(error.message);
    Report(&AdsManager::HandleInterstitialShowFailed, std::move(data));
  });
}

// Keeps the latest record in interstitialPaidData, gives it to the manager's common revenue
// handler and then sends the tracking event. The SDK's amount is in millionths of the currency
// unit, so a valueMicros of 12500 means 0.0125.
void CustomAdmob::HandleInterstitialPaid(const AdValue& value) {
  engine::Log::Info("Interstitial received a paid event. (currency: {}, value: {}",
                    value.currencyCode, value.valueMicros);
  AdPaidData paid = AdmobPaidData(value.valueMicros, value.currencyCode,
                                  std::string(ma::ToString(value.precision)), interstitialId,
                                  adSourceNameInterstitial);
  interstitialPaidData = paid;
  manager_->HandlePaidEvent(kNetwork, SupportedAdTypes::Interstitial, paid);
  AdEventData data =
      Event(Action(AdsTrackingEvent::paid), interstitialId, adSourceNameInterstitial);
  data.AdPaidValue = paid.Value;
  Report(&AdsManager::HandleInterstitialPaid, std::move(data));
}

// Looks only at the ad waiting to be shown. Once a show starts, that ad moves to
// shownInterstitial, so this is false during the show unless another load has been filled
// meanwhile.
bool CustomAdmob::IsInterstitialAvailable() {
  return interstitial && interstitial->CanShowAd();
}

void CustomAdmob::ShowInterstitial(Callback closed) {
  // A caller never waits for an ad that cannot start (none held, or the SDK refuses it).
  if (!IsInterstitialAvailable()) {
    if (closed) CatchAll("interstitial closed", closed);
    return;
  }
  AnswerPendingInterstitial();
  OnInterstitialClosed = std::move(closed);
  // Moving the ad to its own slot protects it while it is on screen: LoadInterstitial and
  // HandleInterstitialLoaded destroy whatever the interstitial field holds.
  shownInterstitial = std::exchange(interstitial, nullptr);
  shownInterstitial->Show();
}

// The placement has no effect on the ad or on the events; the call behaves like the version
// without it.
void CustomAdmob::ShowInterstitial(Callback closed, const std::string& /*placement*/) {
  ShowInterstitial(std::move(closed));
}

// Differs from the other version only in the callback, which receives the advertiser's name. The
// name is passed even when no ad could start, so a caller cannot tell from it whether an ad was
// seen.
void CustomAdmob::ShowInterstitial(TextCallback closed) {
  if (!IsInterstitialAvailable()) {
    if (closed) CatchAll("interstitial closed", [&] { closed(std::string(MemberName(kNetwork))); });
    return;
  }
  AnswerPendingInterstitial();
  OnInterstitialClosedWithAdvertiser = std::move(closed);
  shownInterstitial = std::exchange(interstitial, nullptr);
  shownInterstitial->Show();
}

// Both callback fields are checked because the earlier show may have come through either version
// of ShowInterstitial, while the new one fills just one field.
void CustomAdmob::AnswerPendingInterstitial() {
  // A newer show replaces a callback that has not fired: it is answered now, so every closed
  // callback runs exactly once.
  if (Callback old = std::exchange(OnInterstitialClosed, nullptr)) {
    CatchAll("interstitial closed", old);
  }
  if (TextCallback old = std::exchange(OnInterstitialClosedWithAdvertiser, nullptr)) {
    CatchAll("interstitial closed", [&] { old(std::string(MemberName(kNetwork))); });
  }
}

// [REWARDED] -----------------------------------------------------------------------------------

void CustomAdmob::LoadRewardedVideo() {
  // Loading follows the same steps as for interstitials, with separate state: the lock flag, retry
  // counter, wait time and ad slots are the rewarded format's own, so trouble with one format does
  // not hold up the other.
  if (GateLoad(rewardedVideoId, isLockReloadReward) != LoadGate::Go) return;
  Report(&AdsManager::HandleRewardedCallLoad,
         Event(Action(AdsTrackingEvent::call_load), rewardedVideoId));
  DebugLog("Admob Start Loading Rewarded Video");
  if (rewardedVideo) rewardedVideo->Destroy();
  rewardedVideo.reset();
  Report(&AdsManager::HandleRewardedRequest,
         Event(Action(AdsTrackingEvent::request), rewardedVideoId));
  Sdk().LoadRewarded(
      rewardedVideoId, CreateRequest(SupportedAdTypes::Rewarded),
      Guarded(this, [](CustomAdmob& self, FullScreenAdPtr ad, const std::optional<AdError>& error) {
        self.HandleRewardedLoaded(std::move(ad), error);
      }));
}

void CustomAdmob::HandleRewardedLoaded(FullScreenAdPtr ad, const std::optional<AdError>& error) {
  if (!ad || error) {
    HandleRewardedFailedToLoad(error.value_or(AdError{}));
    return;
  }
  // When two requests overlap, the later answer replaces the earlier ad, and the replaced one has
  // to be destroyed here because nothing else would still refer to it.
  if (rewardedVideo && rewardedVideo != ad) rewardedVideo->Destroy();
  rewardedVideo = ad;
  DebugLog("Admob Rewarded Video Loaded.");
  ad->onPaid.Connect(Guarded(this, [](CustomAdmob& self,
                                      const AdValue& value) { self.HandleRewardedPaid(value); }),
                     this);
  // As with interstitials, opened and closed wait for Update. Connecting them at load time and not
  // at show time means they are in place before Show can raise anything.
  ad->onOpened.Connect(Guarded(this, [](CustomAdmob& self) { self.isRewardShowCallback = true; }),
                       this);
  ad->onClosed.Connect(Guarded(this, [](CustomAdmob& self) { self.isRewardCloseCallback = true; }),
                       this);
  ad->onShowFailed.Connect(
      Guarded(this,
              [](CustomAdmob& self, const AdError& e) { self.HandleRewardedFailedToShow(e); }),
      this);
  ad->onClicked.Connect(Guarded(this,
                                [](CustomAdmob& self) {
                                  self.DebugLog("Admob OnAdClicked");
                                  self.Report(
                                      &AdsManager::HandleRewardedClicked,
                                      self.Event(Action(AdsTrackingEvent::clicked),
                                                 self.rewardedVideoId, self.adSourceNameRewarded));
                                }),
                        this);
  currentRetryRewardedVideo = 0;
  CancelInvoke(&CustomAdmob::LoadRewardedVideo);
  rewardedVideoFailedToLoad = false;
  if (auto info = ad->GetResponseInfo()) adSourceNameRewarded = info->adSourceName;
  Report(&AdsManager::HandleRewardedLoaded,
         Event(Action(AdsTrackingEvent::loaded), rewardedVideoId, adSourceNameRewarded));
}

void CustomAdmob::HandleRewardedFailedToLoad(const AdError& error) {
  DebugLog(fmt::format("Admob Rewarded Video Load Failed, Retry Number [{}]",
                       currentRetryRewardedVideo));
  DebugLog("Admob Rewarded Video -> Load error string: " + error.ToString());
  DebugLog("Admob Rewarded Video -> Response info: " + error.ResponseText());
  // The details are kept in a field of the adapter in addition to the event, so they remain
  // readable after the event has been sent.
  rewardedErrorLoadFailed = FailedData(error);
  // The retry is armed before the failure is reported, so a throw from the report cannot lose it.
  // Update then turns the stored wait into one timer.
  if (auto wait = NextRetryWait(currentRetryRewardedVideo, maxRetryCount, kAdmobRetryBase,
                                waitAdditionRetryLoadAd)) {
    DebugLog(fmt::format("Admob RETRY Reward Video {}", currentRetryRewardedVideo));
    reloadTimeOfRewardVideo = *wait;
    rewardedVideoFailedToLoad = true;
  }
  AdEventData data =
      Event(Action(AdsTrackingEvent::load_failed), rewardedVideoId, adSourceNameRewarded);
  data.AdErrorMessage = ConvertErrorMessage(error.message);
  Report(&AdsManager::HandleRewardedLoadFailed, std::move(data));
}

// Runs from Update once the SDK has granted the reward. Each callback is taken out of its field
// before it is called, so a repeated reward event cannot pay out twice, and a throw in the game's
// code does not stop the tracking event.
void CustomAdmob::HandleRewardedEarned() {
  engine::Log::Info("==> On Reward Ad Complete => ");
  DebugLog("Admob RewardedVideoWatched");
  if (BoolCallback completed = std::exchange(OnCompleteMethod, nullptr)) {
    CatchAll("reward callback", [&] { completed(true); });
  }
  if (auto completed = std::exchange(OnCompleteMethodWithAdvertiser, nullptr)) {
    CatchAll("reward callback", [&] { completed(true, std::string(MemberName(kNetwork))); });
  }
  Report(&AdsManager::HandleRewardedRecieve,
         Event(Action(AdsTrackingEvent::receive), rewardedVideoId, adSourceNameRewarded));
}

void CustomAdmob::HandleRewardedOpened() {
  DebugLog("Admob OnAdOpening ");
  AdEventData data = Event(Action(AdsTrackingEvent::open), rewardedVideoId, adSourceNameRewarded);
  data.AdDistance = timeShowRewarded.Open(RealNow());
  Report(&AdsManager::HandleRewardedOpen, std::move(data));
}

// Releases the shown ad, reports how long it was open and requests the next one at once. The
// reward is not handled here; it has its own flag and its own step in Update.
void CustomAdmob::HandleRewardedClosed() {
  ReleaseShown(shownRewardedVideo);
  DebugLog("Admob OnAdClosed");
  AdEventData data = Event(Action(AdsTrackingEvent::closed), rewardedVideoId, adSourceNameRewarded);
  data.AdDuration = timeShowRewarded.Close(RealNow());
  Report(&AdsManager::HandleRewardedClosed, std::move(data));
  LoadRewardedVideo();
}

// After a display failure the next load waits for waitWaterfallLoadAd, as for interstitials, and
// the load retry counter stays as it is. The delay starts when Update picks up the flag.
void CustomAdmob::HandleRewardedFailedToShow(const AdError& error) {
  ReleaseShown(shownRewardedVideo);
  DebugLog("Admob OnAdFailedToShow " + error.message);
  reloadTimeOfRewardVideo = waitWaterfallLoadAd;
  rewardedVideoFailedToLoad = true;
  AdEventData data =
      Event(Action(AdsTrackingEvent::show_failed), rewardedVideoId, adSourceNameRewarded);
  data.AdErrorMessage = ConvertErrorMessage(error.message);
  Report(&AdsManager::HandleRewardShowFailed, std::move(data));
}

void CustomAdmob::HandleRewardedPaid(const AdValue& value) {
  engine::Log::Info("Rewarded received a paid event. (currency: {}, value: {}", value.currencyCode,
                    value.valueMicros);
  AdPaidData paid = AdmobPaidData(value.valueMicros, value.currencyCode,
                                  std::string(ma::ToString(value.precision)), rewardedVideoId,
                                  adSourceNameRewarded);
  rewardedPaidData = paid;
  manager_->HandlePaidEvent(kNetwork, SupportedAdTypes::Rewarded, paid);
  AdEventData data = Event(Action(AdsTrackingEvent::paid), rewardedVideoId, adSourceNameRewarded);
  data.AdPaidValue = paid.Value;
  Report(&AdsManager::HandleRewardedPaid, std::move(data));
}

bool CustomAdmob::IsRewardVideoAvailable() {
  return rewardedVideo && rewardedVideo->CanShowAd();
}

// If no ad can start, the callback is neither stored nor called, so callers need to check
// IsRewardVideoAvailable first.
void CustomAdmob::ShowRewardVideo(BoolCallback completed) {
  if (!rewardedVideo || !rewardedVideo->CanShowAd()) return;
  OnCompleteMethod = std::move(completed);
  shownRewardedVideo = std::exchange(rewardedVideo, nullptr);
  // The SDK's reward type and amount are not used; the game only learns that a reward was earned.
  // The flag moves the payout to Update, out of the SDK's callback.
  shownRewardedVideo->Show(Guarded(this, [](CustomAdmob& self, const ma::Reward&) {
    self.DebugLog(std::string(kTypeName) + "Admob Handle RewardedVideoWatched");
    self.isRewardEarnCallback = true;
  }));
}

void CustomAdmob::ShowRewardVideo(BoolCallback completed, const std::string& /*placement*/) {
  ShowRewardVideo(std::move(completed));
}

// [APP OPEN] -----------------------------------------------------------------------------------

void CustomAdmob::LoadAppOpenAd() {
  if (GateLoad(appOpenId, isLockReloadAppOpen) != LoadGate::Go) return;
  Report(&AdsManager::HandleAppOpenCallLoad, Event(Action(AdsTrackingEvent::call_load), appOpenId));
  // As with the other formats, the waiting ad is given up before the request, and an app-open ad
  // that is on screen is held in shownAppOpenAd and stays untouched.
  if (appOpenAd) appOpenAd->Destroy();
  appOpenAd.reset();
  Report(&AdsManager::HandleAppOpenRequest, Event(Action(AdsTrackingEvent::request), appOpenId));
  // App-open requests go out plain: no extras, and no collapsible wish used up.
  Sdk().LoadAppOpen(
      appOpenId, ma::AdRequest{},
      Guarded(this, [](CustomAdmob& self, FullScreenAdPtr ad, const std::optional<AdError>& error) {
        self.HandleAppOpenLoaded(std::move(ad), error);
      }));
}

void CustomAdmob::HandleAppOpenLoaded(FullScreenAdPtr ad, const std::optional<AdError>& error) {
  if (!ad || error) {
    DebugLog("App open ad failed to load with error: " + error.value_or(AdError{}).ToString());
    HandleAppOpenFailedToLoad(error.value_or(AdError{}));
    return;
  }
  DebugLog("App Open ad loaded. Please background the app and return.");
  if (appOpenAd && appOpenAd != ad) appOpenAd->Destroy();
  appOpenAd = ad;
  currentRetryAppOpen = 0;
  CancelInvoke(&CustomAdmob::LoadAppOpenAd);
  appOpenFailedToLoad = false;
  // The lifetime counts from the moment the ad is loaded. IsAppOpenAvailable compares with a
  // strict less-than, so an ad loaded at time 1000 with a timeout of 600 would be available up to
  // 1599 and expired at 1600.
  appOpenExpireTime = TimeUtils::GetCurrentUnixTimestamp() + APPOPEN_TIMEOUT;
  // The paid handler is stored inside the ad's own signal. Capturing a shared pointer there would
  // make the ad keep itself alive, so the handler holds a weak one and locks it when the event
  // arrives.
  std::weak_ptr<ma::FullScreenAd> weak = ad;
  ad->onPaid.Connect(
      Guarded(this, [weak](CustomAdmob& self,
                           const AdValue& value) { self.HandleAppOpenPaid(value, weak); }),
      this);
  // Unlike interstitial and rewarded ads, app-open ads handle opened and closed directly in the
  // SDK's callback, without a flag and without waiting for Update.
  ad->onOpened.Connect(Guarded(this, [](CustomAdmob& self) { self.HandleAppOpenOpened(); }), this);
  ad->onClosed.Connect(Guarded(this, [](CustomAdmob& self) { self.HandleAppOpenClosed(); }), this);
  ad->onShowFailed.Connect(
      Guarded(this, [](CustomAdmob& self, const AdError& e) { self.HandleAppOpenFailedToShow(e); }),
      this);
  ad->onClicked.Connect(Guarded(this,
                                [](CustomAdmob& self) {
                                  self.Report(&AdsManager::HandleAppOpenClicked,
                                              self.Event(Action(AdsTrackingEvent::clicked),
                                                         self.appOpenId, self.adSourceNameAppOpen));
                                }),
                        this);
  if (auto info = ad->GetResponseInfo()) adSourceNameAppOpen = info->adSourceName;
  Report(&AdsManager::HandleAppOpenLoaded,
         Event(Action(AdsTrackingEvent::loaded), appOpenId, adSourceNameAppOpen));
}

// Reports the failure first and then arms a retry in the same way as the other full-screen
// formats. No separate copy of the error details is kept for app-open ads.
void CustomAdmob::HandleAppOpenFailedToLoad(const AdError& error) {
  DebugLog(fmt::format("Admob App Open Load Failed, Retry Number [{}]", currentRetryAppOpen));
  AdEventData data = Event(Action(AdsTrackingEvent::load_failed), appOpenId, adSourceNameAppOpen);
  data.AdErrorMessage = ConvertErrorMessage(error.message);
  Report(&AdsManager::HandleAppOpenLoadFailed, std::move(data));
  if (auto wait = NextRetryWait(currentRetryAppOpen, maxRetryCount, kAdmobRetryBase,
                                waitAdditionRetryLoadAd)) {
    DebugLog(fmt::format("Admob RETRY App Open {}", currentRetryAppOpen));
    reloadTimeOfAppOpen = *wait;
    appOpenFailedToLoad = true;
  }
}

void CustomAdmob::HandleAppOpenOpened() {
  AdEventData data = Event(Action(AdsTrackingEvent::open), appOpenId, adSourceNameAppOpen);
  data.AdDistance = timeShowAppOpen.Open(RealNow());
  Report(&AdsManager::HandleAppOpenOpen, std::move(data));
}

// The next load is requested before the game's callback runs, and the callback comes last.
// Whatever the callback does, the release, the event and the new request are already behind it.
void CustomAdmob::HandleAppOpenClosed() {
  ReleaseShown(shownAppOpenAd);
  AdEventData data = Event(Action(AdsTrackingEvent::closed), appOpenId, adSourceNameAppOpen);
  data.AdDuration = timeShowAppOpen.Close(RealNow());
  Report(&AdsManager::HandleAppOpenClosed, std::move(data));
  LoadAppOpenAd();
  if (Callback closed = std::exchange(OnAppOpenAdClosed, nullptr)) {
    CatchAll("app open closed", closed);
  }
}

// Here the replacement is requested immediately, without the waitWaterfallLoadAd delay that
// interstitial and rewarded ads use. The waiting caller is answered before the failure event is
// sent.
void CustomAdmob::HandleAppOpenFailedToShow(const AdError& error) {
  ReleaseShown(shownAppOpenAd);
  LoadAppOpenAd();
  if (Callback closed = std::exchange(OnAppOpenAdClosed, nullptr)) {
    CatchAll("app open display failure", closed);
  }
  AdEventData data = Event(Action(AdsTrackingEvent::show_failed), appOpenId, adSourceNameAppOpen);
  data.AdErrorMessage = ConvertErrorMessage(error.message);
  Report(&AdsManager::HandleAppOpenShowFailed, std::move(data));
}

void CustomAdmob::HandleAppOpenPaid(const AdValue& value,
                                    const std::weak_ptr<ma::FullScreenAd>& ad) {
  engine::Log::Info("App open ad received a paid event. (currency: {}, value: {}",
                    value.currencyCode, value.valueMicros);
  // The two checks only write to the log. The revenue is still recorded and reported when the ad
  // is gone, because the amount comes from the event and the source name from the adapter's field.
  const auto live = ad.lock();
  if (!live) {
    engine::Log::Error("App Open Ad Is Null");
  } else if (!live->GetResponseInfo()) {
    engine::Log::Error("App Open Ad Get Response Info Is Null");
  }
  AdPaidData paid =
      AdmobPaidData(value.valueMicros, value.currencyCode,
                    std::string(ma::ToString(value.precision)), appOpenId, adSourceNameAppOpen);
  AdEventData data = Event(Action(AdsTrackingEvent::paid), appOpenId, adSourceNameAppOpen);
  data.AdPaidValue = paid.Value;
  Report(&AdsManager::HandleAppOpenPaid, std::move(data));
  appOpenPaidData = paid;
  manager_->HandlePaidEvent(kNetwork, SupportedAdTypes::AppOpen, paid);
}

// An expired ad counts as unavailable but is not destroyed here; it stays in its slot until the
// next load replaces it. The check leaves out CanShowAd, which is why the show methods ask the SDK
// as well.
bool CustomAdmob::IsAppOpenAvailable() {
  return appOpenAd && TimeUtils::GetCurrentUnixTimestamp() < appOpenExpireTime;
}

// This version does not touch OnAppOpenAdClosed, so a callback still pending from an earlier show
// is run when this ad closes.
void CustomAdmob::ShowAppOpenAd() {
  if (!IsAppOpenAvailable() || !appOpenAd->CanShowAd()) return;
  shownAppOpenAd = std::exchange(appOpenAd, nullptr);
  shownAppOpenAd->Show();
}

void CustomAdmob::ShowAppOpenAd(Callback closed) {
  // A caller never waits for an ad that cannot start (none held, expired, or refused).
  if (!IsAppOpenAvailable() || !appOpenAd->CanShowAd()) {
    if (closed) CatchAll("app open closed", closed);
    return;
  }
  // A callback left from an earlier show is answered before its field is overwritten, as
  // AnswerPendingInterstitial does for interstitials.
  if (Callback old = std::exchange(OnAppOpenAdClosed, nullptr)) {
    CatchAll("app open closed", old);
  }
  OnAppOpenAdClosed = std::move(closed);
  shownAppOpenAd = std::exchange(appOpenAd, nullptr);
  shownAppOpenAd->Show();
}

// [BANNER] ---------------------------------------------------------------------------------------

void CustomAdmob::ShowBanner(BoolCallback displayed) {
  // The result callback is held until the outcome is known: true when a view is shown or loaded,
  // false when loading fails or when the view is hidden early or destroyed.
  DisplayResult = std::move(displayed);
  bannerLoaded = false;
  bannerUsed = true;
  // A view that was only hidden is reused without a new request. A missing view or a pending
  // forceReload goes through LoadBanner, and the result then follows from its events.
  if (!banner || forceReload) {
    LoadBanner();
    return;
  }
  DebugLog("Admob Show banner");
  bannerLoaded = true;
  banner->Show();
  if (BoolCallback result = std::exchange(DisplayResult, nullptr)) result(true);
}

void CustomAdmob::HideBanner() {
  DebugLog("Admob Hide banner");
  if (!banner || bannerId.empty()) return;
  // A view that is still loading is destroyed instead of hidden, because the SDK would display it
  // by itself when the load finishes. Setting forceReload makes the next ShowBanner build a new
  // one. A loaded view is just hidden, so it can return at once.
  if (!bannerLoaded || forceReload) {
    if (BoolCallback result = std::exchange(DisplayResult, nullptr)) result(false);
    DestroyBannerView();
    forceReload = true;
  } else {
    banner->Hide();
    forceReload = false;
  }
}

// The public way to remove a banner: it also answers a waiting ShowBanner with false and makes the
// next one load. DestroyBannerView underneath only drops the view, which LoadBanner and the
// failure handler need without those effects.
void CustomAdmob::DestroyBanner() {
  DebugLog("Admob Destroy banner");
  if (!banner) return;
  if (BoolCallback result = std::exchange(DisplayResult, nullptr)) result(false);
  DestroyBannerView();
  forceReload = true;
}

// Changes nothing on screen by itself. The next ShowBanner makes a new view and HideBanner
// destroys the current one instead of hiding it. The collapsible wish can be used up before that
// by an interstitial or rewarded request.
void CustomAdmob::ForceReloadBanner() {
  UUID.clear();
  forceReload = true;
  isCallLoadCollapsibleBanner = true;
}

// Can be called with no view present. It resets bannerLoaded too, so HideBanner does not take a
// later, still loading view for a loaded one.
void CustomAdmob::DestroyBannerView() {
  if (!banner) return;
  banner->Destroy();
  banner.reset();
  bannerLoaded = false;
  DebugLog("Destroy Admob Banner");
}

void CustomAdmob::LoadBanner() {
  // Offline, the pending DisplayResult stays unanswered until a later ShowBanner.
  if (bannerId.empty() || !IsOnline()) return;
  DebugLog("Admob  Start Loading Banner");
  // Cleared only after the checks above, so an attempt without a connection or unit ID leaves the
  // reload wish in place for the next ShowBanner.
  forceReload = false;
  DestroyBannerView();
  // The plain banner size applies to any type other than SmartBanner and Adaptive.
  ma::AdSize size = ma::AdSize::Banner();
  if (manager_->adsBannerType == BannerType::SmartBanner) {
    size = ma::AdSize::SmartBanner();
  } else if (manager_->adsBannerType == BannerType::Adaptive) {
    size = ma::AdSize::AnchoredAdaptive();
  }
  const ma::AdPosition position = manager_->adsBannerPosition == BannerPosition::Bottom
                                      ? ma::AdPosition::Bottom
                                      : ma::AdPosition::Top;
  banner = Sdk().CreateBanner(bannerId, size, position);
  // A height of zero or less is ignored, so the last known height survives when the new view
  // cannot give one yet.
  if (banner->HeightInPixels() > 0) _bannerHeight = banner->HeightInPixels();
  // The handlers are connected before LoadAd so that an early answer is not missed. Loaded and
  // impression go through flags to Update, while failure, click and revenue are handled at once.
  banner->onLoaded.Connect(
      Guarded(this, [](CustomAdmob& self) { self.isBannerLoadedCallback = true; }), this);
  banner->onImpression.Connect(
      Guarded(this, [](CustomAdmob& self) { self.isBannerShowCallback = true; }), this);
  banner->onLoadFailed.Connect(
      Guarded(this, [](CustomAdmob& self, const AdError& e) { self.HandleBannerFailedToLoad(e); }),
      this);
  banner->onClicked.Connect(Guarded(this, [](CustomAdmob& self) { self.HandleBannerClicked(); }),
                            this);
  banner->onPaid.Connect(
      Guarded(this, [](CustomAdmob& self, const AdValue& value) { self.HandleBannerPaid(value); }),
      this);
  // The source name in these two events is the one from the previous fill, since the network
  // behind the new request is not known until it loads.
  Report(&AdsManager::HandleBannerCallLoad,
         Event(Action(AdsTrackingEvent::load), bannerId, adSourceNameBanner));
  Report(&AdsManager::HandleBannerRequest,
         Event(Action(AdsTrackingEvent::create), bannerId, adSourceNameBanner));
  // The SDK shows a new view by itself once it has loaded.
  banner->LoadAd(CreateRequest(SupportedAdTypes::Banner));
}

void CustomAdmob::HandleBannerLoaded() {
  // A view destroyed after its load was flagged has nothing left to report.
  if (!banner) return;
  DebugLog("Admob Banner Loaded");
  // From now on HideBanner can hide this view instead of destroying it. If the same view reports
  // another load later, this step runs again and finds DisplayResult already empty, so the game is
  // answered once per ShowBanner.
  bannerLoaded = true;
  if (BoolCallback result = std::exchange(DisplayResult, nullptr)) {
    CatchAll("banner display result", [&] { result(true); });
  }
  CatchAll("banner loaded", [this] {
    const bool collapsible = banner->IsCollapsible();
    if (auto info = banner->GetResponseInfo()) adSourceNameBanner = info->adSourceName;
    AdEventData data = Event(Action(AdsTrackingEvent::loaded), bannerId, adSourceNameBanner);
    data.AdNote = collapsible ? "Collapsible banner" : "Normal banner";
    Report(&AdsManager::HandleBannerLoaded, std::move(data));
  });
}

// Banners have no retry timer or counter. The failed view is dropped and the caller gets false;
// since no view is left, the next ShowBanner starts a fresh load even without forceReload.
void CustomAdmob::HandleBannerFailedToLoad(const AdError& error) {
  engine::Log::Info("Admob Banner -> Load error string: {}", error.ToString());
  engine::Log::Info("Admob Banner -> Response info: {}", error.ResponseText());
  bannerErrorLoadFailed = FailedData(error);
  DestroyBannerView();
  bannerLoaded = false;
  if (BoolCallback result = std::exchange(DisplayResult, nullptr)) result(false);
  AdEventData data = Event(Action(AdsTrackingEvent::load_failed), bannerId, adSourceNameBanner);
  data.AdErrorMessage = ConvertErrorMessage(error.message);
  Report(&AdsManager::HandleBannerLoadFailed, std::move(data));
}

void CustomAdmob::HandleBannerImpression() {
  DebugLog("=====> admob banner show");
  // The collapsible interval counts from the moment such a banner is really on screen.
  if (banner && banner->IsCollapsible()) manager_->SetTimeShowCollapsibleBanner();
}

// One tap sends two events, clicked and then opened, because the banner's opened event is derived
// from the click and has no handler of its own.
void CustomAdmob::HandleBannerClicked() {
  DebugLog(std::string(kTypeName) + " banner ad clicked");
  Report(&AdsManager::HandleBannerClicked,
         Event(Action(AdsTrackingEvent::clicked), bannerId, adSourceNameBanner));
  Report(&AdsManager::HandleBannerOpen,
         Event(Action(AdsTrackingEvent::opened), bannerId, adSourceNameBanner));
}

void CustomAdmob::HandleBannerPaid(const AdValue& value) {
  engine::Log::Info("Banner received a paid event. (currency: {}, value: {}", value.currencyCode,
                    value.valueMicros);
  AdPaidData paid =
      AdmobPaidData(value.valueMicros, value.currencyCode,
                    std::string(ma::ToString(value.precision)), bannerId, adSourceNameBanner);
  bannerPaidData = paid;
  manager_->HandlePaidEvent(kNetwork, SupportedAdTypes::Banner, paid);
  AdEventData data = Event(Action(AdsTrackingEvent::paid), bannerId, adSourceNameBanner);
  data.AdPaidValue = paid.Value;
  Report(&AdsManager::HandleBannerPaid, std::move(data));
}

// [FRAME] ----------------------------------------------------------------------------------------

void CustomAdmob::Update() {
  // Load and display failures leave a flag and a wait time behind. The flag is cleared as the
  // timer is started, so each failure leads to one delayed load and not one in every frame.
  if (interstitialFailedToLoad) {
    interstitialFailedToLoad = false;
    Invoke(&CustomAdmob::LoadInterstitial, reloadTimeOfInterstitial);
  }
  if (rewardedVideoFailedToLoad) {
    rewardedVideoFailedToLoad = false;
    Invoke(&CustomAdmob::LoadRewardedVideo, reloadTimeOfRewardVideo);
  }
  if (appOpenFailedToLoad) {
    appOpenFailedToLoad = false;
    Invoke(&CustomAdmob::LoadAppOpenAd, reloadTimeOfAppOpen);
  }
  // Each flag is cleared before its handler runs, so an event raised while the handler works is
  // kept for the next frame and not wiped out afterwards.
  if (std::exchange(isRewardCloseCallback, false)) HandleRewardedClosed();
  if (std::exchange(isRewardShowCallback, false)) HandleRewardedOpened();
  // The flag belongs to the adapter and not to the ad, so the reward is still paid out when
  // HandleRewardedClosed has released the ad a moment earlier in the same frame.
  if (std::exchange(isRewardEarnCallback, false)) HandleRewardedEarned();
  // For interstitials the opened step comes before the closed step. If both events arrive between
  // two frames, the show timer still gets its Open before its Close.
  if (std::exchange(isInterShowCallback, false)) HandleInterstitialOpened();
  if (std::exchange(isInterCloseCallback, false)) HandleInterstitialClosed();
  if (std::exchange(isBannerLoadedCallback, false)) HandleBannerLoaded();
  if (std::exchange(isBannerShowCallback, false)) HandleBannerImpression();

  if (IsOnline()) {
    // The lock flag is cleared in either case, but a load starts only when no ad is available, so
    // regaining the connection does not throw away a ready ad.
    if (std::exchange(isLockReloadInter, false) && !IsInterstitialAvailable()) LoadInterstitial();
    if (std::exchange(isLockReloadReward, false) && !IsRewardVideoAvailable()) LoadRewardedVideo();
    if (std::exchange(isLockReloadAppOpen, false) && !IsAppOpenAvailable()) LoadAppOpenAd();
  } else {
    // While offline the counters are held at zero, so each format has its full number of retries
    // when the connection returns.
    currentRetryInterstitial = 0;
    currentRetryRewardedVideo = 0;
    currentRetryAppOpen = 0;
  }
}

// Gives a format that has used up its retries another chance when the player comes back. With
// maxRetryCount at 3, a counter of 3 leads to a load, while a counter of 1 is left alone because
// its retry is still under way. The counter itself is not reset here; a fill or an offline frame
// does that.
void CustomAdmob::OnApplicationFocus(bool focus) {
  if (!focus) return;
  if (!interstitialId.empty() && !IsInterstitialAvailable() &&
      currentRetryInterstitial == maxRetryCount) {
    LoadInterstitial();
  }
  if (!rewardedVideoId.empty() && !IsRewardVideoAvailable() &&
      currentRetryRewardedVideo == maxRetryCount) {
    LoadRewardedVideo();
  }
  if (!appOpenId.empty() && !IsAppOpenAvailable() && currentRetryAppOpen == maxRetryCount) {
    LoadAppOpenAd();
  }
}

void CustomAdmob::OnDestroy() {
  // The signal belongs to the manager, so this subscription is removed explicitly when the adapter
  // goes away.
  manager_->ActionLoadAdManual.DisconnectOwner(this);
  // Both the waiting and the shown ad of each full-screen format are destroyed, since an adapter
  // can be torn down in the middle of a show. SDK answers that arrive later are stopped by
  // Guarded.
  for (FullScreenAdPtr* ad : {&interstitial, &rewardedVideo, &appOpenAd, &shownInterstitial,
                              &shownRewardedVideo, &shownAppOpenAd}) {
    if (*ad) (*ad)->Destroy();
    ad->reset();
  }
  DestroyBannerView();
  // A consent flow cut short must not leave the game paused.
  if (consentFlowRunning_) engine::Time::SetTimeScale(1);
}

// [CONSENT] --------------------------------------------------------------------------------------

void CustomAdmob::UpdateConsent(UserConsent userConsent, UserConsent ccpa) {
  // Requests read these texts when they are built, so the change takes effect with the next
  // interstitial, rewarded or banner load. Ads already loaded stay as they are, and app-open
  // requests carry no such extras.
  consent = ConsentText(userConsent);
  ccpaConsent = ConsentText(ccpa);
  engine::Log::Info("Admob Update consent to {} and CCPA {}", MemberName(userConsent),
                    MemberName(ccpa));
  // Native requests follow the user's latest choice too.
  if (sdkReady_) {
    manager_->PublishNativeConsent(NativeConsent{consent, ccpaConsent, designedForFamilies});
  }
}

void CustomAdmob::ShowBuiltInConsentWindow(Callback consentPopupClosed) {
  // Stored before the connection check, because either of its answers can lead to EndConsentFlow,
  // which runs the callback. Without a connection the popup is skipped and the callback still
  // runs.
  onConsentPopupClosed = std::move(consentPopupClosed);
  manager_->CheckInternetAvailability(
      [ref = engine::Ref<CustomAdmob>(this)] {
        if (CustomAdmob* self = ref.get()) self->StartConsentFlow();
      },
      [ref = engine::Ref<CustomAdmob>(this)] {
        if (CustomAdmob* self = ref.get()) self->EndConsentFlow(std::nullopt);
      });
}

void CustomAdmob::StartConsentFlow() {
  // Set before the game is paused, so that OnDestroy knows it has to restore the time scale if the
  // adapter goes away before EndConsentFlow.
  consentFlowRunning_ = true;
  engine::Time::SetTimeScale(0);
  engine::Log::Info("==========> GDPR CONSENT");
  ma::MobileAds& sdk = Sdk();
  const ma::ConsentStatus status = sdk.consentStatus();
  // With the decision already known, no status update is requested. If a form is held from
  // earlier, it is shown so the choice can be changed. If none is held, ShowConsentForm loads one,
  // the status is still not Required, and the flow ends with the form kept for the next call.
  if (status == ma::ConsentStatus::Obtained || status == ma::ConsentStatus::NotRequired) {
    ShowConsentForm();
    return;
  }
  ma::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  parameters.debugGeography = ma::DebugGeography::EEA;
  parameters.testDeviceHashedIds = {TestDeviceId(manager_->enableTestAllDevices)};
  sdk.UpdateConsentInfo(
      parameters, Guarded(this, [](CustomAdmob& self, const std::optional<ma::FormError>& error) {
        if (error) {
          self.EndConsentFlow(error);
        } else {
          self.LoadConsentForm();
        }
      }));
}

void CustomAdmob::LoadConsentForm() {
  ma::MobileAds& sdk = Sdk();
  // No available form is a normal end and not an error, so the game continues and its callback
  // runs.
  if (!sdk.IsConsentFormAvailable()) {
    EndConsentFlow(std::nullopt);
    return;
  }
  sdk.LoadConsentForm(Guarded(this, [](CustomAdmob& self, ma::ConsentFormPtr form,
                                       const std::optional<ma::FormError>& error) {
    if (error || !form) {
      self.EndConsentFlow(error.value_or(ma::FormError{0, "no consent form"}));
      return;
    }
    // The form is stored before the status is checked. ShowConsentForm needs it there, and when
    // nothing has to be shown now it is ready for the next ShowBuiltInConsentWindow.
    self._consentForm = std::move(form);
    if (Sdk().consentStatus() == ma::ConsentStatus::Required) {
      self.ShowConsentForm();
    } else {
      self.EndConsentFlow(std::nullopt);
    }
  }));
}

void CustomAdmob::ShowConsentForm() {
  // This method and LoadConsentForm call each other, but not endlessly: loading comes back here
  // only after it has stored a form, and without a form it ends the flow.
  if (!_consentForm) {
    LoadConsentForm();
    return;
  }
  _consentForm->Show(
      Guarded(this, [](CustomAdmob& self, const std::optional<ma::FormError>& error) {
        if (error) {
          self.EndConsentFlow(error);
          return;
        }
        self.EndConsentFlow(std::nullopt);
        // A fresh form for the next time; it is shown at once only while consent is still
        // required, and its end finds no pending callback.
        self.LoadConsentForm();
      }));
}

// The common end of the consent paths, including the failed ones. The game's callback gets no
// error, which is only logged in debug mode. The time scale becomes 1 whatever it was before, and
// a second call finds no callback left to run.
void CustomAdmob::EndConsentFlow(const std::optional<ma::FormError>& error) {
  if (error && debug) DebugLog(fmt::format("{} {}", error->code, error->message));
  consentFlowRunning_ = false;
  engine::Time::SetTimeScale(1);
  if (Callback closed = std::exchange(onConsentPopupClosed, nullptr)) {
    CatchAll("consent popup closed", closed);
  }
}

// [HELPERS] --------------------------------------------------------------------------------------

int CustomAdmob::retryCounter(SupportedAdTypes type) const {
  // Banners have no retry counter, so they and any other type report 0.
  switch (type) {
    case SupportedAdTypes::Interstitial:
      return currentRetryInterstitial;
    case SupportedAdTypes::Rewarded:
      return currentRetryRewardedVideo;
    case SupportedAdTypes::AppOpen:
      return currentRetryAppOpen;
    default:
      return 0;
  }
}

void CustomAdmob::Report(void (AdsManager::*handler)(AdEventData), AdEventData data) {
  (manager_->*handler)(std::move(data));
}

// Stamps this adapter's network on the event. The full-screen formats leave the source out for
// call_load and request, as no network has filled the ad at that point.
AdEventData CustomAdmob::Event(std::string_view action, const std::string& unit,
                               const std::string& source) const {
  return MakeEvent(kNetwork, action, unit, source);
}

AdLoadFailedData CustomAdmob::FailedData(const AdError& error) {
  AdLoadFailedData data;
  data.ErrorDomain = error.domain;
  data.ErrorCode = std::to_string(error.code);
  data.ErrorMessage = ConvertErrorMessage(error.message);
  data.ErrorResponse = error.ResponseText();
  return data;
}

// The line is passed as an argument and not as the format string, so braces in an ad ID or error
// text are printed as they are and not read as placeholders.
void CustomAdmob::DebugLog(std::string_view line) const {
  if (debug) engine::Log::Info("{}", line);
}

std::string CustomAdmob::NewGuid() {
  // A version-4 GUID from the engine's seeded random source, so runs repeat exactly.
  std::uint64_t high = engine::Random::NextBits();
  std::uint64_t low = engine::Random::NextBits();
  // These masks set the version digit to 4 and the variant digit to 8, 9, a or b. For example,
  // high 0x0123456789ABCDEF becomes 0x0123456789AB4DEF and a low of all ones begins with bfff,
  // which prints as 01234567-89ab-4def-bfff-ffffffffffff.
  high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                     high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFull);
}

// Used for an ad whose show has ended or failed. The handlers are removed before Destroy, so
// nothing the ad raises while being destroyed reaches the adapter. The slot is passed by reference
// and left empty, which makes a second call harmless.
void CustomAdmob::ReleaseShown(FullScreenAdPtr& shown) {
  if (!shown) return;
  shown->onPaid.DisconnectOwner(this);
  shown->onOpened.DisconnectOwner(this);
  shown->onClosed.DisconnectOwner(this);
  shown->onShowFailed.DisconnectOwner(this);
  shown->onClicked.DisconnectOwner(this);
  shown->Destroy();
  shown.reset();
}

}  // namespace KobuToolKit
