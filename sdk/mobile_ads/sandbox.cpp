/*
 * Plays the ad SDK locally: it answers start-up, loads and consent calls from a profile instead of
 * a real network. A call records an event, then schedules its answer through Delivery, so
 * callbacks run after the call has returned. Everything the answers need sits in one shared
 * SandboxState, which the delayed work holds weakly and locks when it runs. Loads end in a
 * full-screen ad or an error. The closing, clicking and answering calls act on whichever ad or
 * form the state currently points to.
 */
#include "sdk/mobile_ads/sandbox.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/check.h"
#include "engine/core/service_scope.h"
#include "sdk/common/delivery.h"
#include "sdk/mobile_ads/sandbox_banner_view.h"
#include "sdk/mobile_ads/sandbox_consent_form.h"
#include "sdk/mobile_ads/sandbox_full_screen_ad.h"
#include "sdk/mobile_ads/sandbox_native_ad.h"
#include "sdk/mobile_ads/sandbox_state.h"

namespace sdk::mobile_ads {

using detail::Record;

namespace {

bool FormAvailable(const detail::SandboxState& state) {
  // An update has to move the status off Unknown first. Obtained still counts, so a user who has
  // already answered can load the form again while the profile requires consent.
  return state.consentStatus != ConsentStatus::Unknown &&
         state.profile.consent == ConsentRequirement::Required;
}

}  // namespace

MobileAds& MobileAds::Current() {
  // An open scope wins over the fallback. The fallback is one object for the whole process, so its
  // profile and consent carry over between uses outside a scope.
  if (MobileAds* scoped = engine::Service<MobileAds>::TryCurrent()) return *scoped;
  // Never destroyed: class-wide calls during shutdown still find it.
  static Sandbox* const fallback = new Sandbox();
  return *fallback;
}

Sandbox::Sandbox() : state_(std::make_shared<detail::SandboxState>()) {}

Sandbox::~Sandbox() {
  // Checked first because Current() would otherwise go on handing out this object after its
  // destruction.
  ARCHERY_CHECK(!engine::Service<MobileAds>::IsScoped(this),
                "close the ServiceScope over this sandbox before destroying it")
  engine::Service<MobileAds>::Withdraw(*this);
}

void Sandbox::SetProfile(AdNetworkProfile profile) {
  state_->profile = std::move(profile);
  // The load counts start again from zero with a new profile; the consent status and the
  // initialized flag are kept.
  state_->requests.clear();
}

bool Sandbox::SetProfile(const nlohmann::json& json, std::string* error, std::string_view where) {
  auto profile = AdNetworkProfile::Parse(json, AdNetworkDefaults::Admob(), where, error);
  // A profile that fails to parse leaves the current one and its load counts untouched.
  if (!profile) return false;
  SetProfile(std::move(*profile));
  return true;
}

const AdNetworkProfile& Sandbox::profile() const {
  return state_->profile;
}

std::size_t Sandbox::loadRequests(AdFormat format) const {
  std::size_t count = 0;
  for (const auto& [key, requests] : state_->requests) {
    // The counts are kept under keys that begin with the format, so two keys of one format with 2
    // and 3 requests add up to 5.
    if (key.first == format) count += requests;
  }
  return count;
}

bool Sandbox::initialized() const {
  return state_->initialized;
}

bool Sandbox::IsAdShowing() const {
  // The state does not own the ad, so an ad released by its last holder no longer counts as
  // showing.
  return state_->showing.lock() != nullptr;
}

void Sandbox::CloseShownAd() {
  if (auto ad = state_->showing.lock()) ad->RequestClose();
}

void Sandbox::ClickShownAd() {
  if (auto ad = state_->showing.lock()) ad->RequestClick();
}

std::optional<ConsentAnswer> Sandbox::consentAnswer() const {
  return state_->consentAnswer;
}

bool Sandbox::IsConsentFormShowing() const {
  auto form = state_->formShowing.lock();
  // A form can still be alive without being on screen, so both are tested.
  return form && form->showing();
}

void Sandbox::AnswerConsentForm(ConsentAnswer answer) {
  if (auto form = state_->formShowing.lock()) form->Answer(answer);
}

void Sandbox::ResetConsent() {
  // With the status back at Unknown no form is available until the next successful consent update.
  state_->consentStatus = ConsentStatus::Unknown;
  state_->consentAnswer.reset();
}

void Sandbox::Initialize(InitializationCallback done) {
  ++initializeCalls_;
  Record("initialize", {{"call", std::int64_t{initializeCalls_}}});
  // Each call schedules its own answer, so a second Initialize is answered too.
  Delivery::After(state_->profile.readyAfter,
                  [weak = std::weak_ptr<detail::SandboxState>(state_), done = std::move(done)] {
                    auto state = weak.lock();
                    if (!state) return;
                    // Set before the callback runs, so initialized() is already true inside it.
                    state->initialized = true;
                    InitializationStatus status{
                        {"sandbox.admob.MobileAds", AdapterState::Ready, "Sandbox network ready"}};
                    Record("initialized", {{"adapters", std::int64_t{1}}});
                    if (done) done(status);
                  });
}

void Sandbox::SetRequestConfiguration(const RequestConfiguration& configuration) {
  config_ = configuration;
  // Test device ids identify a device: the log counts them and never shows them.
  Record("request_configuration",
         {{"max_ad_content_rating", std::string(ToString(configuration.maxAdContentRating))},
          {"tag_for_child_directed_treatment",
           std::string(ToString(configuration.tagForChildDirectedTreatment))},
          {"tag_for_under_age_of_consent",
           std::string(ToString(configuration.tagForUnderAgeOfConsent))},
          {"test_device_ids", static_cast<std::int64_t>(configuration.testDeviceIds.size())}});
}

void Sandbox::SetRaiseAdEventsOnMainThread(bool enabled) {
  raiseOnMainThread_ = enabled;
  Record("raise_ad_events_on_main_thread", {{"enabled", std::string(enabled ? "true" : "false")}});
}

void Sandbox::SetAppPauseOnBackground(bool enabled) {
  appPauseOnBackground_ = enabled;
  Record("app_pause_on_background", {{"enabled", std::string(enabled ? "true" : "false")}});
}

void Sandbox::LoadInterstitial(std::string_view adUnitId, const AdRequest& request,
                               FullScreenLoadCallback done) {
  Load(FullScreenFormat::Interstitial, adUnitId, request, std::move(done));
}

void Sandbox::LoadRewarded(std::string_view adUnitId, const AdRequest& request,
                           FullScreenLoadCallback done) {
  Load(FullScreenFormat::Rewarded, adUnitId, request, std::move(done));
}

void Sandbox::LoadAppOpen(std::string_view adUnitId, const AdRequest& request,
                          FullScreenLoadCallback done) {
  Load(FullScreenFormat::AppOpen, adUnitId, request, std::move(done));
}

void Sandbox::Load(FullScreenFormat format, std::string_view adUnitId, const AdRequest& request,
                   FullScreenLoadCallback done) {
  const std::string prefix(ToString(format));
  const std::string unit(adUnitId);
  Record(prefix + "_load", detail::RequestParams(unit, request));
  std::weak_ptr<detail::SandboxState> weak = state_;
  // Shared by the immediate offline answer and the delayed one. It copies the prefix and unit
  // because it runs after Load has returned, when the caller's adUnitId view may no longer be
  // valid.
  auto fail = [prefix, unit](const FullScreenLoadCallback& callback, const AdError& error) {
    Record(prefix + "_load_failed",
           {{"unit", unit}, {"code", error.code}, {"message", error.message}});
    if (callback) callback(nullptr, error);
  };
  if (detail::IsOffline()) {
    // Even an immediate failure waits for the next frame, so the callback never runs inside the
    // load call. No outcome is taken from the profile on this path.
    Delivery::NextFrame(
        [fail, done = std::move(done), error = state_->OfflineError()] { fail(done, error); });
    return;
  }
  const AdFormat profileFormat = format == FullScreenFormat::Interstitial ? AdFormat::Interstitial
                                 : format == FullScreenFormat::Rewarded   ? AdFormat::Rewarded
                                                                          : AdFormat::AppOpen;
  // The outcome is settled when the load is asked for, so a profile set while it is pending does
  // not change whether it fills.
  AdOutcome outcome = state_->TakeOutcome(profileFormat, unit);
  // Copied out first because the call below moves the outcome into its lambda, and the order in
  // which arguments are evaluated is not fixed.
  const double after = outcome.after;
  Delivery::After(after, [weak, format, unit, prefix, fail, done = std::move(done),
                          outcome = std::move(outcome)]() mutable {
    auto state = weak.lock();
    // When the state is gone the load ends silently, with neither an event nor a callback.
    if (!state) return;
    // The network went away while the request was out.
    if (detail::IsOffline()) {
      fail(done, state->OfflineError());
      return;
    }
    if (!outcome.fill) {
      fail(done, state->LoadError(outcome));
      return;
    }
    // Built before the next statement moves the outcome into the ad.
    ResponseInfo response = state->NewResponse(outcome);
    auto ad = std::make_shared<detail::SandboxFullScreenAd>(weak, format, unit, std::move(outcome),
                                                            response);
    Record(prefix + "_loaded", {{"unit", unit}, {"source", response.adSourceName}});
    // Nothing here keeps the ad once the callback returns, so the caller must hold the pointer to
    // keep it alive.
    if (done) done(ad, std::nullopt);
  });
}

BannerViewPtr Sandbox::CreateBanner(std::string_view adUnitId, AdSize size, AdPosition position) {
  Record("banner_create", {{"unit", std::string(adUnitId)},
                           {"size", std::string(ToString(size.kind))},
                           {"position", std::string(ToString(position))},
                           {"width", static_cast<double>(size.WidthInPixels())},
                           {"height", static_cast<double>(size.HeightInPixels())}});
  return std::make_shared<detail::SandboxBannerView>(state_, std::string(adUnitId), size, position);
}

AdLoaderPtr Sandbox::CreateNativeAdLoader(std::string_view adUnitId) {
  return std::make_shared<detail::SandboxAdLoader>(state_, std::string(adUnitId));
}

void Sandbox::UpdateConsentInfo(const ConsentRequestParameters& parameters, ConsentCallback done) {
  Record("consent_update",
         {{"under_age", std::string(parameters.tagForUnderAgeOfConsent ? "true" : "false")},
          {"debug_geography", std::string(ToString(parameters.debugGeography))},
          {"test_devices", static_cast<std::int64_t>(parameters.testDeviceHashedIds.size())}});
  Delivery::NextFrame([weak = std::weak_ptr<detail::SandboxState>(state_), done = std::move(done)] {
    auto state = weak.lock();
    if (!state) return;
    // Connectivity is tested when the answer is due, not when the update was asked for. Returning
    // here leaves the consent status as it was.
    if (detail::IsOffline()) {
      const FormError error{2, "Error making request: the network is unreachable."};
      Record("consent_update_failed", {{"code", error.code}, {"message", error.message}});
      if (done) done(error);
      return;
    }
    // An answer already obtained survives later updates; any other status is set again from the
    // current profile.
    if (state->consentStatus != ConsentStatus::Obtained) {
      state->consentStatus = state->profile.consent == ConsentRequirement::Required
                                 ? ConsentStatus::Required
                                 : ConsentStatus::NotRequired;
    }
    Record("consent_updated", {{"status", std::string(ToString(state->consentStatus))}});
    if (done) done(std::nullopt);
  });
}

ConsentStatus Sandbox::consentStatus() const {
  return state_->consentStatus;
}

bool Sandbox::IsConsentFormAvailable() const {
  return FormAvailable(*state_);
}

void Sandbox::LoadConsentForm(ConsentFormCallback done) {
  Record("consent_form_load");
  Delivery::NextFrame([weak = std::weak_ptr<detail::SandboxState>(state_), done = std::move(done)] {
    auto state = weak.lock();
    if (!state) return;
    std::optional<FormError> error;
    // Being offline is tested first, so it reports code 2 even when no form is available; code 3
    // means the network was reachable but there was no form to give.
    if (detail::IsOffline()) {
      error = FormError{2, "Error making request: the network is unreachable."};
    } else if (!FormAvailable(*state)) {
      error = FormError{3, "No available form can be built."};
    }
    if (error) {
      Record("consent_form_load_failed", {{"code", error->code}, {"message", error->message}});
      if (done) done(nullptr, error);
      return;
    }
    Record("consent_form_loaded");
    if (done) done(std::make_shared<detail::SandboxConsentForm>(weak), std::nullopt);
  });
}

}  // namespace sdk::mobile_ads
