// FakeAds: a scripted ad adapter for the mediation manager's tests. It is a component on the
// manager's host like a real adapter, answers the availability queries from flags the test
// sets, records every call the manager makes, and reports ad steps to the manager's
// handlers on the test's command (Report, Paid), built the way a real adapter builds them.
//
// FakeAdsNetworks fills an AdapterFactoryTable with fakes for both networks and opens it as
// the run's table; the fakes it made are found by network once the manager made them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/service_scope.h"
#include "toolkit/ads/adapters/ads_manager.h"
#include "toolkit/ads/adapters/custom_ads.h"
#include "toolkit/ads/mediation/adapter_factory_table.h"

namespace KobuToolKit::testing {

class FakeAds : public engine::Behaviour, public ICustomAds {
 public:
  FakeAds(SupportedAdvertisers network, AdsManager& manager)
      : network_(network), manager_(&manager) {}

  // ---- script ----
  bool interstitialReady = false;
  bool rewardedReady = false;
  bool appOpenReady = false;
  bool mrecReady = false;
  bool bannerAvailable = true;
  // How ShowBanner answers: true (on screen at once), false (fails at once), or none (held
  // in pendingDisplayed until the test answers it).
  std::optional<bool> bannerAnswer = true;
  // False: a failing network that answers before it marks its banner used.
  bool bannerMarksUsed = true;
  bool hasConsentForm = true;
  // How the network's consent form ends: the number of times it calls the manager back at
  // once (0 leaves the form open until FinishConsentForm).
  int consentFormCallbacks = 1;

  // ---- what the manager did ----
  struct InitializeCall {
    UserConsent consent;
    UserConsent ccpa;
    std::vector<PlatformSettings> platforms;
  };
  std::vector<InitializeCall> initializeCalls;
  std::vector<std::pair<UserConsent, UserConsent>> consentUpdates;
  int consentWindowCalls = 0;
  int manualLoads = 0;
  std::vector<std::string> calls;  // operation names in order: "ShowInterstitial", ...

  // Subscribes the manual-load operation as a real adapter does once its SDK is ready.
  void BecomeReady();
  // Ends a consent form left open; calls the manager's completion `times` times.
  void FinishConsentForm(int times = 1);

  // Reports one step ("call_load", "loaded", "open", ...) of `type` to the manager's
  // handler for it, with the fake's network, unit "fake-<type>" and ad source "fake-source".
  AdEventData Report(SupportedAdTypes type, std::string_view action);
  // A paid impression: the format's paid handler, then HandlePaidEvent.
  void Paid(SupportedAdTypes type, const AdPaidData& paid);

  // ---- ICustomAds ----
  void InitializeAds(UserConsent consent, UserConsent ccpaConsent,
                     const std::vector<PlatformSettings>& platformSettings) override;
  void LoadNativeAd() override { calls.emplace_back("LoadNativeAd"); }
  bool IsNativeAdAvailable() override { return false; }
  void NativeAdRegisterGameObject(engine::GameObject&) override {}
  void NativeAdRegisterGameObject(NativeAdComponentType, engine::GameObject&) override {}
  std::optional<NativeAdData> GetNativeAdData() override { return std::nullopt; }
  bool IsAppOpenAvailable() override { return appOpenReady; }
  void ShowAppOpenAd() override { calls.emplace_back("ShowAppOpenAd"); }
  void ShowAppOpenAd(Callback closed) override;
  bool IsRewardVideoAvailable() override { return rewardedReady; }
  void ShowRewardVideo(BoolCallback completed) override;
  void ShowRewardVideo(BoolCallback completed, const std::string& placement) override;
  bool IsInterstitialAvailable() override { return interstitialReady; }
  void ShowInterstitial(Callback closed) override;
  void ShowInterstitial(Callback closed, const std::string& placement) override;
  void ShowInterstitial(TextCallback closed) override;
  bool IsBannerAvailable() override { return bannerAvailable; }
  void ShowBanner(BoolCallback displayed) override;
  void HideBanner() override { calls.emplace_back("HideBanner"); }
  void ForceReloadBanner() override { calls.emplace_back("ForceReloadBanner"); }
  void DestroyBanner() override { calls.emplace_back("DestroyBanner"); }
  bool BannerAlreadyUsed() override { return bannerUsed; }
  void ResetBannerUsage() override { bannerUsed = false; }
  bool IsMrecAvailable() override { return mrecReady; }
  void ShowMRec() override { calls.emplace_back("ShowMRec"); }
  void HideMRec() override { calls.emplace_back("HideMRec"); }
  void DestroyMrec() override { calls.emplace_back("DestroyMrec"); }
  void UpdateConsent(UserConsent consent, UserConsent ccpaConsent) override;
  bool HasBuiltInConsentWindow() override { return hasConsentForm; }
  void ShowBuiltInConsentWindow(Callback consentPopupClosed) override;
  float BannerHeight() override { return 0; }
  SupportedAdvertisers SupportedAdvertiser() override { return network_; }
  std::string InterstitialId() override { return "fake-Interstitial"; }
  std::string RewardedId() override { return "fake-Rewarded"; }
  std::string AppOpenId() override { return "fake-AppOpen"; }

  bool bannerUsed = false;
  // The pending completions of the last shows.
  Callback pendingClosed;
  BoolCallback pendingCompleted;
  BoolCallback pendingDisplayed;
  int bannerShows = 0;

 private:
  SupportedAdvertisers network_;
  AdsManager* manager_;
  Callback consentClosed_;
  bool subscribed_ = false;
};

class FakeAdsNetworks {
 public:
  // Fills the table with fakes for both networks (`networks` narrows it) and opens it.
  explicit FakeAdsNetworks(std::vector<SupportedAdvertisers> networks = {
                               SupportedAdvertisers::Admob, SupportedAdvertisers::AppLovin});

  // The fake the manager made for `network`, or null.
  FakeAds* Get(SupportedAdvertisers network) const;
  FakeAds* Admob() const { return Get(SupportedAdvertisers::Admob); }
  FakeAds* AppLovin() const { return Get(SupportedAdvertisers::AppLovin); }
  int made = 0;
  // Runs on each fake as it is made, before the manager uses it (to script its form).
  std::function<void(FakeAds&)> script;

 private:
  AdapterFactoryTable table_;
  engine::ServiceScope<AdapterFactoryTable> scope_{table_};
  std::vector<std::pair<SupportedAdvertisers, engine::Ref<FakeAds>>> fakes_;
};

}  // namespace KobuToolKit::testing
