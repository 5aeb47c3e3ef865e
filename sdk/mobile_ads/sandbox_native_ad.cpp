/*
 * Plays out native ads from prepared outcomes instead of a real network. A loader draws an
 * outcome, waits its delay and hands over an ad or an error; registering views on the ad then
 * leads to the impression and makes taps click it. The ad reports through its loader's callbacks,
 * and both sides hold each other weakly or through pending callbacks, so a loader that is gone
 * just hears nothing. Steps are deferred through Delivery, so each one checks again whether the ad
 * was destroyed in the meantime. Ads must be owned by a shared_ptr, since registering and clicking
 * use shared_from_this.
 */
#include "sdk/mobile_ads/sandbox_native_ad.h"

#include <utility>

#include "sdk/common/delivery.h"

namespace sdk::mobile_ads::detail {

// ---- the ad ----

SandboxNativeAd::SandboxNativeAd(std::weak_ptr<SandboxAdLoader> loader, std::string adUnitId,
                                 AdOutcome outcome, ResponseInfo response)
    : loader_(std::move(loader)),
      adUnitId_(std::move(adUnitId)),
      outcome_(std::move(outcome)),
      response_(std::move(response)) {}

std::vector<NativeAdImage> SandboxNativeAd::GetImageTextures() const {
  std::vector<NativeAdImage> images;
  for (const AdNativePicture& picture : assets().images) {
    images.push_back({picture.texture, picture.width, picture.height});
  }
  return images;
}

// The response goes away with Destroy, while the text and image getters keep reading the outcome.
std::optional<ResponseInfo> SandboxNativeAd::GetResponseInfo() const {
  if (destroyed_) return std::nullopt;
  return response_;
}

// Takes a component name once per ad: a second object for "icon" is refused, as is a null object
// or a destroyed ad. The attempt is logged before the refusal, so the event log shows rejected
// registrations too.
bool SandboxNativeAd::Register(std::string_view component, engine::GameObject* object) {
  const bool accepted = !destroyed_ && object && !registered_.contains(component);
  Record("native_register", {{"unit", adUnitId_},
                             {"component", std::string(component)},
                             {"accepted", std::string(accepted ? "true" : "false")}});
  if (!accepted) return false;
  registered_.emplace(component);
  // An object registered before keeps its one click area and is just pointed at the new ad; adding
  // a second would leave the old ad receiving the same taps.
  auto* area = object->GetComponent<SandboxNativeClickArea>();
  if (!area) area = object->AddComponent<SandboxNativeClickArea>();
  area->ad = weak_from_this();
  // The flag is set now, not in Impression, so registering several views in one frame schedules a
  // single impression.
  if (!impressed_) {
    impressed_ = true;
    Delivery::NextFrame([self = shared_from_this()] { self->Impression(); });
  }
  return true;
}

void SandboxNativeAd::Impression() {
  if (destroyed_) return;
  Record("native_impression", {{"unit", adUnitId_}});
  if (auto loader = loader_.lock()) loader->onNativeAdImpression();
  // The automatic click counts from the impression, not from the load. An ad destroyed before then
  // is caught by the check in Click.
  if (outcome_.clickAt) {
    Delivery::After(*outcome_.clickAt, [self = shared_from_this()] { self->Click(); });
  }
}

bool SandboxNativeAd::RegisterIconImageGameObject(engine::GameObject& object) {
  return Register("icon", &object);
}
bool SandboxNativeAd::RegisterAdChoicesLogoGameObject(engine::GameObject& object) {
  return Register("ad_choices", &object);
}
bool SandboxNativeAd::RegisterHeadlineTextGameObject(engine::GameObject& object) {
  return Register("headline", &object);
}
bool SandboxNativeAd::RegisterBodyTextGameObject(engine::GameObject& object) {
  return Register("body", &object);
}
bool SandboxNativeAd::RegisterAdvertiserTextGameObject(engine::GameObject& object) {
  return Register("advertiser", &object);
}
bool SandboxNativeAd::RegisterCallToActionGameObject(engine::GameObject& object) {
  return Register("call_to_action", &object);
}
bool SandboxNativeAd::RegisterStoreGameObject(engine::GameObject& object) {
  return Register("store", &object);
}
bool SandboxNativeAd::RegisterPriceGameObject(engine::GameObject& object) {
  return Register("price", &object);
}

// The first object stands for the whole list: if it is null, or "image" is already taken, nothing
// is registered and the result is 0. Later nulls are skipped, so {a, null, b} gives 2 and logs one
// native_register.
std::size_t SandboxNativeAd::RegisterImageGameObjects(
    const std::vector<engine::GameObject*>& objects) {
  if (objects.empty() || !Register("image", objects.front())) return 0;
  std::size_t taken = 1;
  // The rest of the list shares the image component: each gets a click area too.
  for (std::size_t i = 1; i < objects.size(); ++i) {
    if (!objects[i]) continue;
    auto* area = objects[i]->GetComponent<SandboxNativeClickArea>();
    if (!area) area = objects[i]->AddComponent<SandboxNativeClickArea>();
    area->ad = weak_from_this();
    ++taken;
  }
  return taken;
}

// Starts one click cycle. Further taps are ignored until the cycle's closing step clears
// clickPending_. The captured shared_ptr keeps the ad alive through both frames.
void SandboxNativeAd::Click() {
  if (destroyed_ || clickPending_) return;
  clickPending_ = true;
  Delivery::NextFrame([self = shared_from_this()] {
    if (self->destroyed_) return;
    Record("native_clicked", {{"unit", self->adUnitId_}});
    if (auto loader = self->loader_.lock()) loader->onNativeAdClicked();
    // The clicked callback may have called Destroy, in which case the cycle ends before opening.
    if (self->destroyed_) return;
    Record("native_opening", {{"unit", self->adUnitId_}});
    if (auto loader = self->loader_.lock()) loader->onNativeAdOpening();
    Delivery::NextFrame([self] {
      // Cleared before the closed callback runs, so a click made from within it starts a new
      // cycle.
      self->clickPending_ = false;
      if (self->destroyed_) return;
      Record("native_closed", {{"unit", self->adUnitId_}});
      if (auto loader = self->loader_.lock()) loader->onNativeAdClosed();
    });
  });
}

// Cancels nothing by itself: scheduled steps still run, find the flag set and stop. The click
// areas stay on their objects, but their taps end in Click.
void SandboxNativeAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  Record("native_destroy", {{"unit", adUnitId_}});
}

void SandboxNativeClickArea::OnPointerClick(const engine::ui::PointerEventData&) {
  if (auto target = ad.lock()) target->Click();
}

// ---- the loader ----

SandboxAdLoader::SandboxAdLoader(std::weak_ptr<SandboxState> state, std::string adUnitId)
    : state_(std::move(state)), adUnitId_(std::move(adUnitId)) {}

// The answer comes through a callback in a later frame, even for a failure known at once. Pending
// answers hold the loader and the state weakly, so dropping either one silently drops the answer.
void SandboxAdLoader::LoadAd(const AdRequest& request) {
  Record("native_load", RequestParams(adUnitId_, request));
  auto state = state_.lock();
  if (!state) return;
  std::weak_ptr<SandboxAdLoader> weak = weak_from_this();
  auto fail = [weak](const AdError& error) {
    auto self = weak.lock();
    if (!self) return;
    Record("native_load_failed",
           {{"unit", self->adUnitId_}, {"code", error.code}, {"message", error.message}});
    self->onAdFailedToLoad(error);
  };
  // Checked before TakeOutcome, so a request made offline uses up no outcome.
  if (IsOffline()) {
    Delivery::NextFrame([fail, error = state->OfflineError()] { fail(error); });
    return;
  }
  // Drawn at the call, not at the answer: overlapping loads get their outcomes in call order,
  // whatever their delays.
  AdOutcome outcome = state->TakeOutcome(AdFormat::Native, adUnitId_);
  // Read out first, because the outcome is moved into the closure in the same call that takes the
  // delay.
  const double after = outcome.after;
  Delivery::After(after, [weak, fail, stateWeak = state_, outcome = std::move(outcome)]() mutable {
    auto self = weak.lock();
    auto state = stateWeak.lock();
    if (!self || !state) return;
    // The network went away while the request was out.
    if (IsOffline()) {
      fail(state->OfflineError());
      return;
    }
    if (!outcome.fill) {
      fail(state->LoadError(outcome));
      return;
    }
    // Built before the outcome moves into the ad. The ad gets a copy of the response, as the log
    // line below still reads it.
    ResponseInfo response = state->NewResponse(outcome);
    NativeAdPtr ad =
        std::make_shared<SandboxNativeAd>(weak, self->adUnitId_, std::move(outcome), response);
    Record("native_loaded", {{"unit", self->adUnitId_}, {"source", response.adSourceName}});
    self->onNativeAdLoaded(ad);
  });
}

}  // namespace sdk::mobile_ads::detail
