/*
 * Wires the ad facade to the mediation manager and takes it off again. Construction publishes the
 * facade, subscribes to the manager's events, starts the manager, then installs the callbacks
 * through which the manager and the level code reach back into the facade. From then on each step
 * event flows from the manager through a table-driven handler to analytics. The destructor removes
 * whatever it installed in the manager, since those callbacks hold a raw pointer to the facade.
 */
#include "game/ads/nolu_mobile_ad_implement.h"

#include <utility>

#include "engine/core/log.h"
#include "shell/data/user_data.h"
#include "toolkit/analytics/kobu_analytics.h"
#include "toolkit/common/saturating_add.h"

namespace game {
namespace {

using KobuToolKit::AdEventData;
using KobuToolKit::AdsTrackingEvent;
using KobuToolKit::Advertisements;

// Pairs one of the manager's events with the ad format it is reported under. The event is a
// pointer to member, so the table can be constant and is applied to a manager only when
// subscribing or unsubscribing.
struct StepHook {
  Advertisements::AdHook Advertisements::*hook;
  AdsTrackingEvent format;
};

// Every per-step hook but the reward, which also counts the watched video.
constexpr StepHook kStepHooks[] = {
    {&Advertisements::OnBannerCallLoad, AdsTrackingEvent::ad_banner},
    {&Advertisements::OnBannerRequest, AdsTrackingEvent::ad_banner},
    {&Advertisements::OnBannerLoaded, AdsTrackingEvent::ad_banner},
    {&Advertisements::OnBannerLoadFailed, AdsTrackingEvent::ad_banner},
    {&Advertisements::OnBannerCallShow, AdsTrackingEvent::ad_banner},
    {&Advertisements::OnBannerFailed, AdsTrackingEvent::ad_banner},
    {&Advertisements::OnBannerClicked, AdsTrackingEvent::ad_banner},
    {&Advertisements::OnBannerOpen, AdsTrackingEvent::ad_banner},
    {&Advertisements::OnBannerPaid, AdsTrackingEvent::ad_banner},
    {&Advertisements::OnBannerShow, AdsTrackingEvent::ad_banner},
    {&Advertisements::OnBannerHide, AdsTrackingEvent::ad_banner},
    {&Advertisements::OnInterCallLoad, AdsTrackingEvent::ad_inter},
    {&Advertisements::OnInterRequest, AdsTrackingEvent::ad_inter},
    {&Advertisements::OnInterLoaded, AdsTrackingEvent::ad_inter},
    {&Advertisements::OnInterLoadFailed, AdsTrackingEvent::ad_inter},
    {&Advertisements::OnInterCallShow, AdsTrackingEvent::ad_inter},
    {&Advertisements::OnInterOpen, AdsTrackingEvent::ad_inter},
    {&Advertisements::OnInterShowFailed, AdsTrackingEvent::ad_inter},
    {&Advertisements::OnInterClicked, AdsTrackingEvent::ad_inter},
    {&Advertisements::OnInterClosed, AdsTrackingEvent::ad_inter},
    {&Advertisements::OnInterPaid, AdsTrackingEvent::ad_inter},
    {&Advertisements::OnRewardedCallLoad, AdsTrackingEvent::ad_reward},
    {&Advertisements::OnRewardedRequest, AdsTrackingEvent::ad_reward},
    {&Advertisements::OnRewardedLoaded, AdsTrackingEvent::ad_reward},
    {&Advertisements::OnRewardedLoadFailed, AdsTrackingEvent::ad_reward},
    {&Advertisements::OnRewardedCallShow, AdsTrackingEvent::ad_reward},
    {&Advertisements::OnRewardedOpen, AdsTrackingEvent::ad_reward},
    {&Advertisements::OnRewardedShowFailed, AdsTrackingEvent::ad_reward},
    {&Advertisements::OnRewardedClicked, AdsTrackingEvent::ad_reward},
    {&Advertisements::OnRewardedClosed, AdsTrackingEvent::ad_reward},
    {&Advertisements::OnRewardedPaid, AdsTrackingEvent::ad_reward},
    {&Advertisements::OnAppOpenCallLoad, AdsTrackingEvent::ad_open},
    {&Advertisements::OnAppOpenRequest, AdsTrackingEvent::ad_open},
    {&Advertisements::OnAppOpenLoaded, AdsTrackingEvent::ad_open},
    {&Advertisements::OnAppOpenLoadFailed, AdsTrackingEvent::ad_open},
    {&Advertisements::OnAppOpenCallShow, AdsTrackingEvent::ad_open},
    {&Advertisements::OnAppOpenOpen, AdsTrackingEvent::ad_open},
    {&Advertisements::OnAppOpenShowFailed, AdsTrackingEvent::ad_open},
    {&Advertisements::OnAppOpenClicked, AdsTrackingEvent::ad_open},
    {&Advertisements::OnAppOpenClosed, AdsTrackingEvent::ad_open},
    {&Advertisements::OnAppOpenPaid, AdsTrackingEvent::ad_open},
    {&Advertisements::OnNativeCallLoad, AdsTrackingEvent::ad_native},
    {&Advertisements::OnNativenRequest, AdsTrackingEvent::ad_native},
    {&Advertisements::OnNativeLoaded, AdsTrackingEvent::ad_native},
    {&Advertisements::OnNativeLoadFailed, AdsTrackingEvent::ad_native},
    {&Advertisements::OnNativeCallShow, AdsTrackingEvent::ad_native},
    {&Advertisements::OnNativeOpen, AdsTrackingEvent::ad_native},
    {&Advertisements::OnNativeShowFailed, AdsTrackingEvent::ad_native},
    {&Advertisements::OnNativeClicked, AdsTrackingEvent::ad_native},
    {&Advertisements::OnMrecCreate, AdsTrackingEvent::ad_mrec},
    {&Advertisements::OnMrecLoad, AdsTrackingEvent::ad_mrec},
    {&Advertisements::OnMrecLoaded, AdsTrackingEvent::ad_mrec},
    {&Advertisements::OnMrecLoadFailed, AdsTrackingEvent::ad_mrec},
    {&Advertisements::OnMrecClicked, AdsTrackingEvent::ad_mrec},
    {&Advertisements::OnMrecPaid, AdsTrackingEvent::ad_mrec},
    {&Advertisements::OnMrecOpened, AdsTrackingEvent::ad_mrec},
    {&Advertisements::OnMrecClosed, AdsTrackingEvent::ad_mrec},
};

// Looks analytics up on every call, so steps are reported as soon as it exists. Steps that arrive
// earlier are dropped, not queued.
void SendStep(AdsTrackingEvent format, const AdEventData& data) {
  // Analytics is started by the Firebase bootstrap; a run without it reports nothing.
  if (KobuToolKit::KobuAnalytics* analytics = KobuToolKit::KobuAnalytics::Instance()) {
    analytics->ADSEvent(format, data);
  }
}

}  // namespace

NoluMobileAdImplement::NoluMobileAdImplement() {
  engine::Log::Info("======> Call Init Ads");
  // In use from here on, also when idle: the game's requests then complete as refused.
  scope_.Open(*this);
  Advertisements* ads = Advertisements::Instance();
  if (!ads) {
    engine::Log::Warning("ads: the mediation manager is gone; the ad facade stays idle");
    return;
  }
  // Set before anything is subscribed or started, because the facade's requests go through ads_
  // and treat null as no manager.
  ads_ = engine::Ref<Advertisements>(ads);
  // Comes before Initialize, so that steps raised during the start already find their handlers.
  Subscribe(*ads);
  ads->Initialize();
  // The loading screen allows app-open ads on return to the app once it is done; a facade
  // made after that (a slow remote configuration) must not take them away for the run.
  if (!IsLoadingDone()) ads->allowShowAppOpenWhenAppPause = false;
  ads->positionShowInterstitial = kStartPlacement;
  ads->positionShowAppOpen = kStartPlacement;
  ads->positionShowNativeAd = kStartPlacement;
  ads->positionShowRewarded = kStartPlacement;
  // Reads the flag at each call, so the manager sees the present wish and not the one at
  // construction. HideMrecAdsWhenFading relies on this: it hides the ad but leaves the flag set.
  ads->gameWantsMrec = [this] { return isShowingMrec; };
  // Goes through ShowMrecAds and not straight to the manager, so the remote switch and
  // allowShowAds are checked again each time.
  ads->gameShowMrecAds = [this] { ShowMrecAds(); };
  levelInterstitial_.show = [this](const std::string& position, Callback then) {
    ShowInterstitial(position, std::move(then));
  };
  // Opened only after `show` is filled in, so level code never finds an empty entry. With no
  // manager the constructor has returned before this, and no level interstitial is published.
  // levelScope_ is declared after levelInterstitial_ and is therefore destroyed first, closing
  // before the object it refers to.
  levelScope_.Open(levelInterstitial_);
}

// Ad callbacks already handed to the manager are not withdrawn here. They hold a weak_ptr to
// alive_, which expires when the members are destroyed, and then finish the request without
// touching the facade.
NoluMobileAdImplement::~NoluMobileAdImplement() {
  *alive_ = false;
  // The manager may be gone first; its events and hooks went with it, so there is nothing to undo.
  if (Advertisements* ads = ads_.get()) {
    Unsubscribe(*ads);
    ads->gameWantsMrec = nullptr;
    ads->gameShowMrecAds = nullptr;
  }
}

// Each handler is connected with `this` as its owner, even where the lambda captures nothing of
// the facade, because Unsubscribe finds the handlers by that owner. Calling this twice without
// Unsubscribe between would connect a second set.
void NoluMobileAdImplement::Subscribe(Advertisements& ads) {
  for (const StepHook& step : kStepHooks) {
    (ads.*step.hook)
        .Connect([format = step.format](const AdEventData& data) { SendStep(format, data); }, this);
  }
  // Kept out of kStepHooks because it sends its own step; an entry there as well would report the
  // reward twice.
  ads.OnRewardedRecieve.Connect(
      [](const AdEventData& data) {
        // Counted before and apart from the report, so the stored number grows even when analytics
        // is not running.
        UserData::SetAmountRewardVideo(
            KobuToolKit::SaturatingAdd(UserData::AmountRewardVideo(), 1));
        SendStep(AdsTrackingEvent::ad_reward, data);
      },
      this);
  // The revenue itself is reported by the manager; the game only notes it.
  ads.OnPaid.Connect(
      [](const std::string& network, const std::string& adType,
         const KobuToolKit::AdPaidData& paid) {
        engine::Log::Info("==> Paid Event {} {} {}", network, adType, paid.MicroValue);
      },
      this);
}

// Must mirror Subscribe. A hook added to kStepHooks is covered by the loop, but one connected by
// hand there needs its own line here, or its handler stays in a manager that outlives the facade.
void NoluMobileAdImplement::Unsubscribe(Advertisements& ads) {
  for (const StepHook& step : kStepHooks) (ads.*step.hook).DisconnectOwner(this);
  ads.OnRewardedRecieve.DisconnectOwner(this);
  ads.OnPaid.DisconnectOwner(this);
}

}  // namespace game
