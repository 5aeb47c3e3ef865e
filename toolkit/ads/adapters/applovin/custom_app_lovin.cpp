// Sections: [creation and start-up] [loads] [shows] [banner and MREC] [consent] [per frame and
// focus] [helpers]. The SDK's events are handled in custom_app_lovin_events.cpp.
#include "toolkit/ads/adapters/applovin/custom_app_lovin.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/service_scope.h"

namespace KobuToolKit {
namespace {

using sdk::max::FullscreenFormat;
using sdk::max::MaxSdk;

// Passed to the interstitial closed callbacks that take the advertiser's name, so every path
// answering such a callback here gives the same text.
constexpr std::string_view kAdvertiserName = "AppLovin";

}  // namespace

// ---- [creation and start-up] ----

ICustomAds* CustomAppLovin::Create(engine::GameObject& host, AdsManager& manager) {
  // The host holds the adapter as one of its components, so the returned pointer is only a view:
  // nobody deletes it, and it is good for as long as the component lives.
  return host.AddComponent<CustomAppLovin>(manager);
}

// Start-up runs in two halves. This one copies settings and ad unit ids, subscribes to the SDK's
// ready event and asks it to initialize; OnSdkInitialized then applies consent and starts the
// formats. A call that returns early for want of an SDK or an Android entry leaves `initialized`
// false, so a later call can try again.
void CustomAppLovin::InitializeAds(UserConsent consentValue, UserConsent ccpaConsentValue,
                                   const std::vector<PlatformSettings>& platformSettings) {
  // Copied ahead of the `initialized` check, so a repeated call refreshes these values and does
  // nothing else. Settings read straight from the manager, such as loadAdsType and the manual
  // flags, need no refresh.
  debug = manager_->debug;
  maxRetryCount = manager_->maxRetryLoadAd;
  waitAdditionRetryLoadAd = manager_->waitAdditionRetryLoadAd;
  consent = consentValue;
  ccpaConsent = ccpaConsentValue;
  if (initialized) return;

  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk) {
    engine::Log::Warning(
        "CustomAppLovin: no AppLovin MAX SDK is in use; the network does not start");
    return;
  }
  if (debug) sdk->SetVerboseLogging(true);

  const auto ids = ResolveAdUnits(platformSettings, SupportedAdvertisers::AppLovin,
                                  RemoteAdKey(SupportedAdvertisers::AppLovin));
  if (!ids) {
    engine::Log::Error(
        "CustomAppLovin: the ad settings have no Android entry for AppLovin; the "
        "network does not start");
    return;
  }
  // The ids must be in place before Initialize, because OnSdkInitialized decides by them which
  // formats start; an empty id leaves its format off.
  bannerId = ids->banner;
  interstitialId = ids->interstitial;
  rewardedVideoId = ids->rewarded;
  appOpenId = ids->appOpen;
  mrecId = ids->mrec;
  directedForChildren = ids->directedForChildren;

  if (!subscribedInit_) {
    subscribedInit_ = true;
    subscribedSdk_ = sdk;
    // Connected before Initialize, so the ready event is not missed even if it is raised during
    // that call. The handler goes through a Ref and does nothing once the adapter is gone; `this`
    // is the owner key that OnDestroy disconnects by.
    sdk->initialized.Connect(
        [self = engine::Ref<CustomAppLovin>(this)](const sdk::max::SdkConfiguration& c) {
          if (CustomAppLovin* adapter = self.get()) adapter->OnSdkInitialized(c);
        },
        this);
  }
  sdk->SetTestDeviceAdvertisingIds({TestDeviceId(manager_->enableTestAllDevices)});
  sdk->Initialize();
  if (manager_->enableAppLovinMediationsDebug) sdk->SetCreativeDebuggerEnabled(true);

  Debug(" Start Initialization");
  Debug("Applovin Banner ID: " + bannerId);
  Debug("Applovin Rewarded Video ID: " + rewardedVideoId);
  Debug("Applovin App Open ID: " + appOpenId);
  initialized = true;
}

// The SDK's ready event leads here. Only the first one counts, so a repeated event cannot
// subscribe the banner or the manual go-ahead twice.
void CustomAppLovin::OnSdkInitialized(const sdk::max::SdkConfiguration& configuration) {
  MaxSdk* sdk = MaxSdk::Current();
  if (sdkInitialized_ || !sdk) return;
  sdkInitialized_ = true;
  countryCode_ = configuration.countryCode;
  Debug(" Init Complete");
  Debug("Applovin country code: " + countryCode_);
  if (debug && manager_->enableAppLovinMediationsDebug) sdk->ShowMediationDebugger();
  // Consent reaches the SDK before the first load below, so no request of these formats goes out
  // without it.
  ApplyConsent();
  // Only the handlers are connected here. The banner itself is created by the first ShowBanner
  // that finds the device online.
  SubscribeBanner(*sdk);
  // If the go-ahead was already given, LoadAdsManual runs inside this call, before the automatic
  // starts below. The two do not overlap: it takes only formats that AutomaticLoad turns down.
  manager_->SubscribeLoadAdManual(
      [self = engine::Ref<CustomAppLovin>(this)] {
        if (CustomAppLovin* adapter = self.get()) adapter->LoadAdsManual();
      },
      this);
  if (!appOpenId.empty() && AutomaticLoad(manager_->appOpenLoadManual)) StartAppOpen();
  if (!interstitialId.empty() && AutomaticLoad(manager_->interLoadManual)) StartInterstitial();
  if (!rewardedVideoId.empty() && AutomaticLoad(manager_->rewardLoadManual)) StartRewarded();
  if (!mrecId.empty() && AutomaticLoad(manager_->mrecLoadManual)) StartMrec();
}

// With LoadAdsType::Automatic the per-format flags are ignored. In manual mode each flag decides:
// interLoadManual true and rewardLoadManual false means that rewarded loads at SDK start while the
// interstitial waits for the go-ahead.
bool CustomAppLovin::AutomaticLoad(bool manualFlag) const {
  return manager_->loadAdsType == LoadAdsType::Automatic || !manualFlag;
}

// Acts on the first go-ahead only; the flag is set before anything else, so later signals return
// at once. The conditions mirror AutomaticLoad: manual mode and the format's own flag, plus an id.
void CustomAppLovin::LoadAdsManual() {
  if (isCallActionLoadAds) return;
  isCallActionLoadAds = true;
  if (manager_->loadAdsType != LoadAdsType::Manual) return;
  if (!mrecId.empty() && manager_->mrecLoadManual) StartMrec();
  if (!appOpenId.empty() && manager_->appOpenLoadManual) StartAppOpen();
  if (!interstitialId.empty() && manager_->interLoadManual) StartInterstitial();
  if (!rewardedVideoId.empty() && manager_->rewardLoadManual) StartRewarded();
}

// A format starts once: its handlers are subscribed, then its first load goes out.
void CustomAppLovin::StartInterstitial() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk || subscribedInterstitial_) return;
  // Handlers first, then the load, so that even an immediate answer from the SDK finds a listener.
  SubscribeInterstitial(*sdk);
  LoadInterstitial();
}

void CustomAppLovin::StartRewarded() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk || subscribedRewarded_) return;
  SubscribeRewarded(*sdk);
  LoadRewardedVideo();
}

void CustomAppLovin::StartAppOpen() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk || subscribedAppOpen_) return;
  SubscribeAppOpen(*sdk);
  LoadAppOpenAd();
}

void CustomAppLovin::StartMrec() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk || subscribedMrec_) return;
  SubscribeMrec(*sdk);
  LoadMRec();
}

// ---- [loads] ----

void CustomAppLovin::LoadInterstitial() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk) return;
  const LoadGate gate = GateLoad(interstitialId, isLockReloadInter);
  if (gate == LoadGate::NoId) return;
  if (gate == LoadGate::Offline) {
    // Losing the connection is not held against the ad unit: the count starts again from 0, as
    // Update also does while offline.
    retryNumberInterstitial = 0;
    return;
  }
  // Both steps are reported before the SDK is asked, so the manager sees call_load and request
  // ahead of any loaded or failed result.
  manager_->HandleInterstitialCallLoad(Event("call_load", interstitialId));
  Debug(" Load Interstitial");
  manager_->HandleInterstitialRequest(Event("request", interstitialId));
  sdk->Load(FullscreenFormat::Interstitial, interstitialId);
}

void CustomAppLovin::LoadRewardedVideo() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk) return;
  const LoadGate gate = GateLoad(rewardedVideoId, isLockReloadReward);
  if (gate == LoadGate::NoId) return;
  if (gate == LoadGate::Offline) {
    retryNumberRewarded = 0;
    return;
  }
  manager_->HandleRewardedCallLoad(Event("call_load", rewardedVideoId));
  Debug(" Load Rewarded Video");
  manager_->HandleRewardedRequest(Event("request", rewardedVideoId));
  sdk->Load(FullscreenFormat::Rewarded, rewardedVideoId);
}

void CustomAppLovin::LoadAppOpenAd() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk) return;
  const LoadGate gate = GateLoad(appOpenId, isLockReloadAppOpen);
  if (gate == LoadGate::NoId) return;
  if (gate == LoadGate::Offline) {
    retryNumberAppOpen = 0;
    return;
  }
  manager_->HandleAppOpenCallLoad(Event("call_load", appOpenId));
  manager_->HandleAppOpenRequest(Event("request", appOpenId));
  sdk->Load(FullscreenFormat::AppOpen, appOpenId);
}

// An MREC is a view, not a full-screen ad, so it skips GateLoad and makes its own checks,
// including the game's enableMrecAds switch.
void CustomAppLovin::LoadMRec() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk || !manager_->enableMrecAds || mrecId.empty() || !IsOnline()) return;
  manager_->HandleMrecLoad(MrecEvent("load"));
  manager_->HandleMrecCreate(MrecEvent("create"));
  // The old view goes first, so a repeated load begins with a new one under the same ad unit id.
  sdk->DestroyMRec(mrecId);
  sdk->CreateMRec(mrecId, sdk::max::AdViewPosition::Centered);
}

// ---- [shows] ----

bool CustomAppLovin::IsAppOpenAvailable() {
  const MaxSdk* sdk = MaxSdk::Current();
  return sdk && !appOpenId.empty() && sdk->IsReady(FullscreenFormat::AppOpen, appOpenId);
}

// Leaves any waiting closed callback untouched; the overload with a callback fills the slot and
// then comes here.
void CustomAppLovin::ShowAppOpenAd() {
  if (!IsAppOpenAvailable()) return;
  MaxSdk::Current()->Show(FullscreenFormat::AppOpen, appOpenId, "", "");
}

void CustomAppLovin::ShowAppOpenAd(Callback closed) {
  // A caller never waits for an ad that cannot start.
  if (!IsAppOpenAvailable()) {
    AnswerNow("app open closed", closed);
    return;
  }
  // The slot is filled before the show starts, so a close or failure event finds the callback even
  // if it comes at once. An earlier show's callback is answered on the way.
  ReplacePending(OnAppOpenAdClosed, std::move(closed), "app open closed");
  ShowAppOpenAd();
}

bool CustomAppLovin::IsRewardVideoAvailable() {
  const MaxSdk* sdk = MaxSdk::Current();
  return sdk && !rewardedVideoId.empty() &&
         sdk->IsReady(FullscreenFormat::Rewarded, rewardedVideoId);
}

void CustomAppLovin::ShowRewardVideo(BoolCallback completed) {
  ShowRewardVideo(std::move(completed), std::string());
}

void CustomAppLovin::ShowRewardVideo(BoolCallback completed, const std::string& placement) {
  // With no ad ready the call ends here and `completed` is not run, unlike the closed callbacks of
  // the other formats. A caller that needs an answer checks IsRewardVideoAvailable first.
  if (!IsRewardVideoAvailable()) return;
  // A dismissal still waiting for its reward in this frame is answered first.
  if (BoolCallback waiting = std::exchange(pendingRewardAnswer_, nullptr)) {
    // Uses the flag as the previous show left it, so this must come before the reset below;
    // otherwise a player who earned that reward would be answered false.
    AnswerNow("rewarded completed", waiting, rewardedVideoCompleted);
  }
  OnCompleteMethod = std::move(completed);
  rewardedVideoCompleted = false;
  MaxSdk::Current()->Show(FullscreenFormat::Rewarded, rewardedVideoId, placement, "");
}

bool CustomAppLovin::IsInterstitialAvailable() {
  const MaxSdk* sdk = MaxSdk::Current();
  return sdk && !interstitialId.empty() &&
         sdk->IsReady(FullscreenFormat::Interstitial, interstitialId);
}

void CustomAppLovin::ShowInterstitial(Callback closed) {
  ShowInterstitial(std::move(closed), std::string());
}

void CustomAppLovin::ShowInterstitial(Callback closed, const std::string& placement) {
  // A caller never waits for an ad that cannot start.
  if (!IsInterstitialAvailable()) {
    AnswerNow("interstitial closed", closed);
    return;
  }
  // One pending answer per format: this show replaces any earlier one of either form, which
  // is answered now.
  AnswerPendingInterstitial();
  OnInterstitialClosed = std::move(closed);
  MaxSdk::Current()->Show(FullscreenFormat::Interstitial, interstitialId, placement, "");
}

void CustomAppLovin::ShowInterstitial(TextCallback closed) {
  if (!IsInterstitialAvailable()) {
    // The same answer as in the overload above, with the advertiser's name as its argument.
    AnswerNow("interstitial closed", closed, std::string(kAdvertiserName));
    return;
  }
  AnswerPendingInterstitial();
  OnInterstitialClosedWithAdvertiser = std::move(closed);
  MaxSdk::Current()->Show(FullscreenFormat::Interstitial, interstitialId, "", "");
}

// Empties both forms of the slot, since a show of one form also replaces a waiting callback of the
// other. Each callback is moved out before it runs, so it is answered once even if it starts
// another show itself.
void CustomAppLovin::AnswerPendingInterstitial() {
  if (Callback old = std::exchange(OnInterstitialClosed, nullptr)) {
    AnswerNow("interstitial closed", old);
  }
  if (TextCallback old = std::exchange(OnInterstitialClosedWithAdvertiser, nullptr)) {
    AnswerNow("interstitial closed", old, std::string(kAdvertiserName));
  }
}

// `slot` is cleared before the old callback runs and filled with `next` afterwards, so the old
// callback never sees the new one in place. An empty old slot is simply overwritten.
void CustomAppLovin::ReplacePending(Callback& slot, Callback next, std::string_view what) {
  if (Callback old = std::exchange(slot, nullptr)) AnswerNow(what, old);
  slot = std::move(next);
}

// ---- [banner and MREC] ----

void CustomAppLovin::ShowBanner(BoolCallback displayed) {
  DisplayResult = std::move(displayed);
  bannerUsed = true;
  LoadBanner();
  MaxSdk* sdk = MaxSdk::Current();
  // Still false when LoadBanner could not create the view, for instance offline or without an id.
  // A banner created earlier passes even when offline and is shown again.
  if (!sdk || !isCalledCreateBanner) return;
  sdk->ShowBanner(bannerId);
  // A banner that has loaded before is on screen again now; no new "loaded" would say so
  // until the SDK's next refresh.
  if (bannerLoaded_) {
    if (BoolCallback result = std::exchange(DisplayResult, nullptr)) {
      AnswerNow("banner displayed", result, true);
    }
  }
}

// Every call with an id and a connection is reported as a load, but the view is created only once
// until DestroyBanner clears the flag.
void CustomAppLovin::LoadBanner() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk || bannerId.empty() || !IsOnline()) return;
  manager_->HandleBannerCallLoad(BannerEvent("load"));
  if (isCalledCreateBanner) return;
  isCalledCreateBanner = true;
  sdk->CreateBanner(bannerId, manager_->adsBannerPosition == BannerPosition::Top
                                  ? sdk::max::AdViewPosition::TopCenter
                                  : sdk::max::AdViewPosition::BottomCenter);
  // Only the plain Banner type turns adaptive sizing off and sets a fixed width for phone or
  // tablet; other types keep the SDK's own sizing.
  if (manager_->adsBannerType == BannerType::Banner) {
    sdk->SetBannerExtraParameter(bannerId, "adaptive_banner", "false");
    sdk->SetBannerWidth(bannerId, sdk->IsTablet() ? kBannerWidthTablet : kBannerWidthPhone);
  }
  sdk->SetBannerPlacement(bannerId, kBannerPlacement);
  manager_->HandleBannerRequest(BannerEvent("create"));
  sdk->SetBannerBackgroundColor(bannerId, engine::Color::Black());
}

// Hiding keeps both banner flags, so the next ShowBanner brings the same view back without
// creating it again.
void CustomAppLovin::HideBanner() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk || bannerId.empty()) return;
  try {
    sdk->HideBanner(bannerId);
  } catch (const std::exception& e) {
    Debug(fmt::format(" hiding the banner failed: {}", e.what()));
  }
}

void CustomAppLovin::DestroyBanner() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk || bannerId.empty()) return;
  try {
    sdk->DestroyBanner(bannerId);
  } catch (const std::exception& e) {
    Debug(fmt::format(" destroying the banner failed: {}", e.what()));
  }
  // Cleared even when the SDK threw, so the next ShowBanner creates a fresh view and waits for it
  // to load.
  isCalledCreateBanner = false;
  bannerLoaded_ = false;
}

void CustomAppLovin::ShowMRec() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk || mrecId.empty() || !isMrecLoaded) return;
  Debug("Show MRec");
  sdk->ShowMRec(mrecId);
}

void CustomAppLovin::HideMRec() {
  MaxSdk* sdk = MaxSdk::Current();
  if (sdk && !mrecId.empty()) sdk->HideMRec(mrecId);
}

void CustomAppLovin::DestroyMrec() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk || mrecId.empty()) return;
  sdk->DestroyMRec(mrecId);
  isMrecLoaded = false;
}

// ---- [consent] ----

void CustomAppLovin::UpdateConsent(UserConsent consentValue, UserConsent ccpaConsentValue) {
  consent = consentValue;
  ccpaConsent = ccpaConsentValue;
  ApplyConsent();
}

// Only Deny restricts, and the two flags point opposite ways: a denied consent sends false to
// SetHasUserConsent, a denied ccpaConsent sends true to SetDoNotSell. Without an SDK the values
// stay in the fields and OnSdkInitialized applies them.
void CustomAppLovin::ApplyConsent() {
  MaxSdk* sdk = MaxSdk::Current();
  if (!sdk) return;
  sdk->SetHasUserConsent(consent != UserConsent::Deny);
  sdk->SetDoNotSell(ccpaConsent == UserConsent::Deny);
}

void CustomAppLovin::ShowBuiltInConsentWindow(Callback) {
  Debug(fmt::format("ShowBuiltInConsentWindow Not supported on {}", kAdvertiserName));
}

// ---- [per frame and focus] ----

void CustomAppLovin::Update() {
  if (!IsOnline()) {
    retryNumberInterstitial = 0;
    retryNumberRewarded = 0;
    retryNumberAppOpen = 0;
    retryNumberMrec = 0;
    // Reload flags are left set while offline. A flag raised during an outage is therefore acted
    // on in the first frame with a connection.
    return;
  }
  if (isLockReloadInter) {
    // Cleared before the load, so a flag raised again during it survives to the next frame. If an
    // ad is already ready, the flag is used up without a request.
    isLockReloadInter = false;
    if (!IsInterstitialAvailable()) LoadInterstitial();
  }
  if (isLockReloadReward) {
    isLockReloadReward = false;
    if (!IsRewardVideoAvailable()) LoadRewardedVideo();
  }
  if (isLockReloadAppOpen) {
    isLockReloadAppOpen = false;
    if (!IsAppOpenAvailable()) LoadAppOpenAd();
  }
}

// Gives a format whose retry count stands at the limit another load when the player returns. With
// a limit of 10, a count of 10 loads here, while a count of 4 does nothing.
void CustomAppLovin::OnApplicationFocus(bool focus) {
  if (!focus) return;
  // Only formats that have started: one still waiting for the manual go-ahead stays waiting.
  if (subscribedInterstitial_ && !IsInterstitialAvailable() &&
      retryNumberInterstitial == maxRetryCount) {
    LoadInterstitial();
  }
  if (subscribedRewarded_ && !IsRewardVideoAvailable() && retryNumberRewarded == maxRetryCount) {
    LoadRewardedVideo();
  }
  if (subscribedAppOpen_ && !IsAppOpenAvailable() && retryNumberAppOpen == maxRetryCount) {
    LoadAppOpenAd();
  }
}

void CustomAppLovin::OnDestroy() {
  // The handlers check this adapter is alive anyway; an SDK still in use drops them too.
  MaxSdk* sdk = MaxSdk::Current();
  // Only the SDK this adapter subscribed to is touched; if another one is current by now, its
  // signals hold nothing of ours.
  if (!sdk || sdk != subscribedSdk_) return;
  sdk->initialized.DisconnectOwner(this);
  // Covers every full-screen format, started or not. A signal newly subscribed with this owner
  // belongs in these lists too.
  for (sdk::max::FullscreenAdEvents* events : {&sdk->interstitial, &sdk->rewarded, &sdk->appOpen}) {
    events->loaded.DisconnectOwner(this);
    events->loadFailed.DisconnectOwner(this);
    events->displayed.DisconnectOwner(this);
    events->displayFailed.DisconnectOwner(this);
    events->hidden.DisconnectOwner(this);
    events->clicked.DisconnectOwner(this);
    events->revenuePaid.DisconnectOwner(this);
    events->rewardReceived.DisconnectOwner(this);
  }
  for (sdk::max::AdViewEvents* events : {&sdk->banner, &sdk->mrec}) {
    events->loaded.DisconnectOwner(this);
    events->loadFailed.DisconnectOwner(this);
    events->clicked.DisconnectOwner(this);
    events->revenuePaid.DisconnectOwner(this);
    events->expanded.DisconnectOwner(this);
    events->collapsed.DisconnectOwner(this);
  }
}

int CustomAppLovin::RetryCounter(SupportedAdTypes format) const {
  switch (format) {
    case SupportedAdTypes::Interstitial:
      return retryNumberInterstitial;
    case SupportedAdTypes::Rewarded:
      return retryNumberRewarded;
    case SupportedAdTypes::AppOpen:
      return retryNumberAppOpen;
    case SupportedAdTypes::MREC:
      return retryNumberMrec;
    // Formats without a counter of their own, banners among them, read as 0.
    default:
      return 0;
  }
}

float CustomAppLovin::RetryDelay(SupportedAdTypes format) const {
  switch (format) {
    case SupportedAdTypes::Interstitial:
      return reloadTimeOfInterstitial;
    case SupportedAdTypes::Rewarded:
      return reloadTimeOfRewardVideo;
    case SupportedAdTypes::AppOpen:
      return reloadTimeOfAppOpen;
    case SupportedAdTypes::MREC:
      return reloadTimeOfMrec;
    default:
      return 0;
  }
}

// ---- [helpers] ----

AdEventData CustomAppLovin::Event(std::string_view action, const std::string& adUnit,
                                  const std::string& adSource) const {
  return MakeEvent(SupportedAdvertisers::AppLovin, action, adUnit, adSource);
}

AdEventData CustomAppLovin::BannerEvent(std::string_view action,
                                        const std::string& adSource) const {
  AdEventData data = Event(action, bannerId, adSource);
  // Banner events carry the configured screen position as their placement, so the manager gets a
  // value here rather than an empty field.
  data.AdPlacement = std::string(MemberName(manager_->adsBannerPosition));
  return data;
}

AdEventData CustomAppLovin::MrecEvent(std::string_view action, const std::string& adSource) const {
  AdEventData data = Event(action, mrecId, adSource);
  data.AdPlacement = std::string(MemberName(manager_->adsMrecPosition));
  return data;
}

std::string CustomAppLovin::ObjectText() const {
  return fmt::format("{} ({})", gameObject().name, kTypeName);
}

// A leading space marks a line that should name its object: " Load Interstitial" is logged with
// ObjectText in front and the space as separator, while "Show MRec" is logged as it stands. The
// text is passed as an argument, not as the format, so braces in an exception's message are not
// parsed.
void CustomAppLovin::Debug(std::string_view text) const {
  if (!debug) return;
  if (!text.empty() && text.front() == ' ') {
    engine::Log::Info("{}{}", ObjectText(), text);
  } else {
    engine::Log::Info("{}", text);
  }
}

}  // namespace KobuToolKit
