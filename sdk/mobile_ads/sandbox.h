// The AdMob SDK stand-in: a MobileAds that behaves as its profile says (sdk/common's
// AdNetworkProfile with AdMob's defaults) and writes every call it receives and every
// callback it raises to the event log (service "admob", kind "sdk"):
//   initialize / initialized (adapters), request_configuration (max_ad_content_rating,
//   tag_for_child_directed_treatment, tag_for_under_age_of_consent, test_device_ids as a
//   count), raise_ad_events_on_main_thread / app_pause_on_background (enabled),
//   <format>_load (unit, then the extras in order), <format>_loaded (unit, source),
//   <format>_load_failed (unit, code, message), <format>_show, _opened, _paid (unit, micros,
//   currency, precision), _clicked, _reward (rewarded), _closed, _show_failed (unit, code,
//   message), _destroy — <format> being interstitial, rewarded or app_open;
//   banner_create (unit, size, position, width, height), banner_load and banner_refresh
//   (unit, extras), banner_loaded (unit, source, collapsible), banner_load_failed,
//   banner_impression, banner_paid, banner_clicked, banner_show, banner_hide,
//   banner_destroy; native_load (unit, extras), native_loaded (unit, source),
//   native_load_failed (unit, code, message), native_register (unit, component, accepted),
//   native_impression, native_clicked, native_opening, native_closed, native_destroy (unit);
//   consent_update (under_age, debug_geography, test_devices),
//   consent_updated (status) or consent_update_failed, consent_form_load,
//   consent_form_loaded or consent_form_load_failed, consent_form_show,
//   consent_form_dismissed (answer, or error).
// Loads while the engine reports no network fail on the next frame with the offline error
// and draw no outcome. Open an engine::ServiceScope<MobileAds> over it (or make an
// engine::ScopedService<Sandbox, MobileAds>) to make it the SDK in use. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "sdk/common/ad_profile.h"
#include "sdk/mobile_ads/mobile_ads.h"

namespace sdk::mobile_ads {

namespace detail {
struct SandboxState;
}

class Sandbox : public MobileAds {
 public:
  // Every format fills with AdMob's defaults; the SDK is ready on the next frame.
  Sandbox();
  // Close its scopes first; one left open is dropped (a misuse). Ads and views it made
  // outlive it silently.
  ~Sandbox() override;
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // A new behaviour; the request counters start again from 0.
  void SetProfile(AdNetworkProfile profile);
  // The JSON form of AdNetworkProfile::Parse; false with `error` naming the broken member,
  // under `where` ("networks.Admob.Interstitial[1].fil: unknown field"), and the profile
  // left as it was.
  bool SetProfile(const nlohmann::json& json, std::string* error = nullptr,
                  std::string_view where = "networks.Admob");
  const AdNetworkProfile& profile() const;
  // Load requests of a format that reached the network (offline ones do not).
  std::size_t loadRequests(AdFormat format) const;

  // What the SDK was told.
  int initializeCalls() const { return initializeCalls_; }
  bool initialized() const;
  const std::optional<RequestConfiguration>& requestConfiguration() const { return config_; }
  bool raiseAdEventsOnMainThread() const { return raiseOnMainThread_; }
  bool appPauseOnBackground() const { return appPauseOnBackground_; }

  // The full-screen ad on screen, as its user would handle it: a tap on the close button
  // (the ad closes at the next frame, unrewarded unless earned already) or on the ad.
  bool IsAdShowing() const;
  void CloseShownAd();
  void ClickShownAd();

  // The consent platform: the last answer given in a form, whether a form is up, answering
  // it as a tap would, and forgetting everything (status Unknown, as on a fresh install).
  std::optional<ConsentAnswer> consentAnswer() const;
  bool IsConsentFormShowing() const;
  void AnswerConsentForm(ConsentAnswer answer);
  void ResetConsent();

  // MobileAds
  void Initialize(InitializationCallback done) override;
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void SetRaiseAdEventsOnMainThread(bool enabled) override;
  void SetAppPauseOnBackground(bool enabled) override;
  void LoadInterstitial(std::string_view adUnitId, const AdRequest& request,
                        FullScreenLoadCallback done) override;
  void LoadRewarded(std::string_view adUnitId, const AdRequest& request,
                    FullScreenLoadCallback done) override;
  void LoadAppOpen(std::string_view adUnitId, const AdRequest& request,
                   FullScreenLoadCallback done) override;
  BannerViewPtr CreateBanner(std::string_view adUnitId, AdSize size, AdPosition position) override;
  AdLoaderPtr CreateNativeAdLoader(std::string_view adUnitId) override;
  void UpdateConsentInfo(const ConsentRequestParameters& parameters, ConsentCallback done) override;
  ConsentStatus consentStatus() const override;
  bool IsConsentFormAvailable() const override;
  void LoadConsentForm(ConsentFormCallback done) override;

 private:
  void Load(FullScreenFormat format, std::string_view adUnitId, const AdRequest& request,
            FullScreenLoadCallback done);

  std::shared_ptr<detail::SandboxState> state_;
  int initializeCalls_ = 0;
  std::optional<RequestConfiguration> config_;
  bool raiseOnMainThread_ = false;
  bool appPauseOnBackground_ = false;
};

}  // namespace sdk::mobile_ads
