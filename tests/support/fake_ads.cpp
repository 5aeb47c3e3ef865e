/*
 * Stands in for an ad network so that tests decide when and how each ad step happens. A show
 * request is logged in calls and its completion is parked in a pending slot, so nothing ends until
 * the test invokes that slot; banners and the consent form can instead answer at once, as
 * scripted. Report and Paid travel the other way, building event data and driving the manager's
 * handlers directly. The factories registered at the end create the fakes on the manager's host
 * and remember them for lookup by network.
 */
#include "tests/support/fake_ads.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/game_object.h"
#include "toolkit/ads/adapters/ad_conventions.h"

namespace KobuToolKit::testing {

void FakeAds::InitializeAds(UserConsent consent, UserConsent ccpaConsent,
                            const std::vector<PlatformSettings>& platformSettings) {
  initializeCalls.push_back({consent, ccpaConsent, platformSettings});
}

void FakeAds::BecomeReady() {
  // A repeated call must not subscribe again, or one manual load request could be counted more
  // than once in manualLoads.
  if (subscribed_) return;
  subscribed_ = true;
  manager_->SubscribeLoadAdManual([this] { ++manualLoads; }, this);
}

void FakeAds::ShowBuiltInConsentWindow(Callback consentPopupClosed) {
  ++consentWindowCalls;
  // Stored before the form is finished, because FinishConsentForm calls this member. With
  // consentFormCallbacks at 1 the manager hears back before this method returns; with 0 the loop
  // does not run and the callback waits for a later FinishConsentForm.
  consentClosed_ = std::move(consentPopupClosed);
  FinishConsentForm(consentFormCallbacks);
}

void FakeAds::FinishConsentForm(int times) {
  // A misbehaving form may call back more than once; the manager must take only the first.
  for (int i = 0; i < times; ++i) {
    // The callback is not cleared after use, so a later FinishConsentForm can repeat the answer.
    // If no form was ever shown it is empty and the call does nothing.
    if (consentClosed_) consentClosed_();
  }
}

void FakeAds::UpdateConsent(UserConsent consent, UserConsent ccpaConsent) {
  consentUpdates.emplace_back(consent, ccpaConsent);
}

void FakeAds::ShowAppOpenAd(Callback closed) {
  calls.emplace_back("ShowAppOpenAd");
  // App-open and interstitial shows share this one slot, so a second show replaces a completion
  // not yet taken. The last entry in calls tells which format the slot belongs to.
  pendingClosed = std::move(closed);
}
void FakeAds::ShowRewardVideo(BoolCallback completed) {
  calls.emplace_back("ShowRewardVideo");
  pendingCompleted = std::move(completed);
}
void FakeAds::ShowRewardVideo(BoolCallback completed, const std::string& placement) {
  // The placement becomes part of the logged name, for example "ShowRewardVideo:shop_cash", so a
  // test can tell this overload from the plain one.
  calls.emplace_back("ShowRewardVideo:" + placement);
  pendingCompleted = std::move(completed);
}
void FakeAds::ShowInterstitial(Callback closed) {
  calls.emplace_back("ShowInterstitial");
  pendingClosed = std::move(closed);
}
void FakeAds::ShowInterstitial(Callback closed, const std::string& placement) {
  calls.emplace_back("ShowInterstitial:" + placement);
  pendingClosed = std::move(closed);
}
void FakeAds::ShowInterstitial(TextCallback closed) {
  calls.emplace_back("ShowInterstitialWithAdvertiser");
  // Wraps the text callback so it fits the same slot as the other closes. The advertiser name is
  // copied into the closure at show time, and an empty callback is tolerated when the ad closes.
  pendingClosed = [closed = std::move(closed), name = std::string(MemberName(network_))] {
    if (closed) closed(name);
  };
}
void FakeAds::ShowBanner(BoolCallback displayed) {
  calls.emplace_back("ShowBanner");
  ++bannerShows;
  // Marked before any answer goes out, so a callback that asks BannerAlreadyUsed sees the banner
  // as used.
  if (bannerMarksUsed) bannerUsed = true;
  // Tests whether an answer is scripted, not its value: a scripted false skips this branch and is
  // delivered below as a failed display.
  if (!bannerAnswer) {
    pendingDisplayed = std::move(displayed);
    return;
  }
  if (displayed) displayed(*bannerAnswer);
}

AdEventData FakeAds::Report(SupportedAdTypes type, std::string_view action) {
  AdEventData data =
      MakeEvent(network_, action, "fake-" + std::string(MemberName(type)), "fake-source");
  AdsManager& m = *manager_;
  using Handler = void (AdsManager::*)(AdEventData);
  struct Step {
    SupportedAdTypes type;
    std::string_view action;
    Handler handler;
  };
  // Step names follow each format's own wording and must match exactly: a banner is "opened" where
  // an interstitial is "open", and its first step is "load" rather than "call_load". Supporting a
  // new step means adding a row here.
  static const Step kSteps[] = {
      {SupportedAdTypes::Banner, "load", &AdsManager::HandleBannerCallLoad},
      {SupportedAdTypes::Banner, "create", &AdsManager::HandleBannerRequest},
      {SupportedAdTypes::Banner, "loaded", &AdsManager::HandleBannerLoaded},
      {SupportedAdTypes::Banner, "load_failed", &AdsManager::HandleBannerLoadFailed},
      {SupportedAdTypes::Banner, "clicked", &AdsManager::HandleBannerClicked},
      {SupportedAdTypes::Banner, "opened", &AdsManager::HandleBannerOpen},
      {SupportedAdTypes::Banner, "paid", &AdsManager::HandleBannerPaid},
      {SupportedAdTypes::Interstitial, "call_load", &AdsManager::HandleInterstitialCallLoad},
      {SupportedAdTypes::Interstitial, "request", &AdsManager::HandleInterstitialRequest},
      {SupportedAdTypes::Interstitial, "loaded", &AdsManager::HandleInterstitialLoaded},
      {SupportedAdTypes::Interstitial, "load_failed", &AdsManager::HandleInterstitialLoadFailed},
      {SupportedAdTypes::Interstitial, "open", &AdsManager::HandleInterstitialOpen},
      {SupportedAdTypes::Interstitial, "show_failed", &AdsManager::HandleInterstitialShowFailed},
      {SupportedAdTypes::Interstitial, "clicked", &AdsManager::HandleInterstitialClicked},
      {SupportedAdTypes::Interstitial, "closed", &AdsManager::HandleInterstitialClosed},
      {SupportedAdTypes::Interstitial, "paid", &AdsManager::HandleInterstitialPaid},
      {SupportedAdTypes::Rewarded, "call_load", &AdsManager::HandleRewardedCallLoad},
      {SupportedAdTypes::Rewarded, "request", &AdsManager::HandleRewardedRequest},
      {SupportedAdTypes::Rewarded, "loaded", &AdsManager::HandleRewardedLoaded},
      {SupportedAdTypes::Rewarded, "load_failed", &AdsManager::HandleRewardedLoadFailed},
      {SupportedAdTypes::Rewarded, "open", &AdsManager::HandleRewardedOpen},
      {SupportedAdTypes::Rewarded, "show_failed", &AdsManager::HandleRewardShowFailed},
      {SupportedAdTypes::Rewarded, "clicked", &AdsManager::HandleRewardedClicked},
      {SupportedAdTypes::Rewarded, "closed", &AdsManager::HandleRewardedClosed},
      {SupportedAdTypes::Rewarded, "receive", &AdsManager::HandleRewardedRecieve},
      {SupportedAdTypes::Rewarded, "paid", &AdsManager::HandleRewardedPaid},
      {SupportedAdTypes::AppOpen, "call_load", &AdsManager::HandleAppOpenCallLoad},
      {SupportedAdTypes::AppOpen, "request", &AdsManager::HandleAppOpenRequest},
      {SupportedAdTypes::AppOpen, "loaded", &AdsManager::HandleAppOpenLoaded},
      {SupportedAdTypes::AppOpen, "load_failed", &AdsManager::HandleAppOpenLoadFailed},
      {SupportedAdTypes::AppOpen, "open", &AdsManager::HandleAppOpenOpen},
      {SupportedAdTypes::AppOpen, "show_failed", &AdsManager::HandleAppOpenShowFailed},
      {SupportedAdTypes::AppOpen, "clicked", &AdsManager::HandleAppOpenClicked},
      {SupportedAdTypes::AppOpen, "closed", &AdsManager::HandleAppOpenClosed},
      {SupportedAdTypes::AppOpen, "paid", &AdsManager::HandleAppOpenPaid},
      {SupportedAdTypes::MREC, "load", &AdsManager::HandleMrecLoad},
      {SupportedAdTypes::MREC, "create", &AdsManager::HandleMrecCreate},
      {SupportedAdTypes::MREC, "loaded", &AdsManager::HandleMrecLoaded},
      {SupportedAdTypes::MREC, "load_failed", &AdsManager::HandleMrecLoadFailed},
      {SupportedAdTypes::MREC, "clicked", &AdsManager::HandleMrecClicked},
      {SupportedAdTypes::MREC, "opened", &AdsManager::HandleMrecOpened},
      {SupportedAdTypes::MREC, "closed", &AdsManager::HandleMrecClosed},
      {SupportedAdTypes::MREC, "paid", &AdsManager::HandleMrecPaid},
      {SupportedAdTypes::Native, "call_load", &AdsManager::HandleNativeCallLoad},
      {SupportedAdTypes::Native, "request", &AdsManager::HandleNativeRequest},
      {SupportedAdTypes::Native, "loaded", &AdsManager::HandleNativeLoaded},
      {SupportedAdTypes::Native, "load_failed", &AdsManager::HandleNativeAdLoadFailed},
      {SupportedAdTypes::Native, "call_show", &AdsManager::HandleNativeAdCallShow},
      {SupportedAdTypes::Native, "clicked", &AdsManager::HandleNativeClicked},
      {SupportedAdTypes::Native, "open", &AdsManager::HandleNativeOpen},
  };
  for (const Step& step : kSteps) {
    if (step.type == type && step.action == action) {
      (m.*step.handler)(data);
      // The handler received its own copy, so the test gets the event exactly as it was built,
      // ready to compare with what the manager passed on.
      return data;
    }
  }
  // An unknown pair fails the test without stopping it, and no handler runs.
  ADD_FAILURE() << "FakeAds has no step " << action << " for " << MemberName(type);
  return data;
}

void FakeAds::Paid(SupportedAdTypes type, const AdPaidData& paid) {
  // Unlike Report, the unit and mediation come from the caller's paid data, so both manager calls
  // describe the same impression.
  AdEventData data = MakeEvent(network_, "paid", paid.AdUnit, paid.Mediation);
  data.AdPaidValue = paid.Value;
  switch (type) {
    case SupportedAdTypes::Banner:
      manager_->HandleBannerPaid(data);
      break;
    case SupportedAdTypes::Interstitial:
      manager_->HandleInterstitialPaid(data);
      break;
    case SupportedAdTypes::Rewarded:
      manager_->HandleRewardedPaid(data);
      break;
    case SupportedAdTypes::AppOpen:
      manager_->HandleAppOpenPaid(data);
      break;
    case SupportedAdTypes::MREC:
      manager_->HandleMrecPaid(data);
      break;
    default:
      ADD_FAILURE() << "no paid step for " << MemberName(type);
      // Returning here keeps a format without a paid step, such as Native, from reaching
      // HandlePaidEvent.
      return;
  }
  manager_->HandlePaidEvent(network_, type, paid);
}

FakeAdsNetworks::FakeAdsNetworks(std::vector<SupportedAdvertisers> networks) {
  for (SupportedAdvertisers network : networks) {
    // The factory runs only when the table is asked for this network, and it captures this object,
    // which must therefore still be alive then.
    table_.Set(network, [this, network](engine::GameObject& host, AdsManager& manager) {
      FakeAds* fake = host.AddComponent<FakeAds>(network, manager);
      fakes_.emplace_back(network, engine::Ref<FakeAds>(fake));
      ++made;
      // Runs after the fake is recorded, so the script can already find it through Get, and before
      // the pointer is handed back.
      if (script) script(*fake);
      return static_cast<ICustomAds*>(fake);
    });
  }
}

FakeAds* FakeAdsNetworks::Get(SupportedAdvertisers network) const {
  for (const auto& [kind, fake] : fakes_) {
    // The first recorded entry for the network wins; the result is null until its factory has run.
    if (kind == network) return fake.get();
  }
  return nullptr;
}

}  // namespace KobuToolKit::testing
