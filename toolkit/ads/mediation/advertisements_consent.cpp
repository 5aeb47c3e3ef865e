// The consent store ("UserConsent", "CcpaConsent": 1 Accept, 2 Deny, missing 0) and the
// toolkit's own consent popup.
#include <algorithm>
#include <optional>
#include <utility>

#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/mediation/consent_popup.h"

namespace KobuToolKit {

// Keeps the two stored consent answers and puts up the popup that asks for them. A setter writes
// PlayerPrefs first and then, once the manager is initialized, hands both answers to the adapters;
// before that the answer just waits in the store. The getters go back to the store on each call,
// so no cached copy can fall behind it. The popup route ends either in ConsentPopup::Initialize,
// which receives the close callback, or in running that callback at once when no popup can be
// built.
void Advertisements::SetUserConsent(bool accept) {
  engine::PlayerPrefs::SetInt(kUserConsentKey, accept ? 1 : 2);
  if (initialized) UpdateUserConsent();
}

void Advertisements::SetCCPAConsent(bool accept) {
  engine::PlayerPrefs::SetInt(kCcpaConsentKey, accept ? 1 : 2);
  if (initialized) UpdateUserConsent();
}

// Both answers are read back and sent together, so a change to one still gives the adapters the
// full pair.
void Advertisements::UpdateUserConsent() {
  const UserConsent consent = GetUserConsent();
  const UserConsent ccpa = GetCCPAConsent();
  for (const Advertiser& network : allAdvertisers) {
    if (ICustomAds* adapter = network.advertiserScript()) adapter->UpdateConsent(consent, ccpa);
  }
}

UserConsent Advertisements::GetConsent(std::string_view fileName) {
  // A missing key is answered before any number is decoded, which keeps "not asked yet" apart from
  // a stored refusal.
  if (!engine::PlayerPrefs::HasKey(fileName)) return UserConsent::Unset;
  return ConsentFromStored(engine::PlayerPrefs::GetInt(fileName));
}

bool Advertisements::ConsentWasSet(std::string_view fileName) {
  return engine::PlayerPrefs::HasKey(fileName);
}

UserConsent Advertisements::GetUserConsent() {
  return GetConsent(kUserConsentKey);
}
UserConsent Advertisements::GetCCPAConsent() {
  return GetConsent(kCcpaConsentKey);
}
bool Advertisements::UserConsentWasSet() {
  return ConsentWasSet(kUserConsentKey);
}
bool Advertisements::CCPAConsentWasSet() {
  return ConsentWasSet(kCcpaConsentKey);
}

// Stops at 32767: 5 gives 6, 32766 gives 32767, and 32767 stays where it is.
int Advertisements::IncreaseSortingOrder(int oldLayer) {
  if (oldLayer >= 32766) return 32767;
  return oldLayer + 1;
}

void Advertisements::LoadPopupTermAndPrivacy(std::function<void()> consentPopupClosed) {
  if (!adSettings || !adSettings->consentCanvas || !adSettings->consentPopup) {
    if (consentPopupClosed) consentPopupClosed();
    return;
  }
  // Above every UI layer there is, so nothing covers the choice.
  std::optional<int> highest;
  for (engine::ui::Canvas* canvas :
       engine::World::Current().FindObjectsOfType<engine::ui::Canvas>()) {
    // Starts from the first canvas's own order instead of 0, so negative orders work: canvases at
    // -8 and -5 give -5, and the popup goes to -4.
    highest = std::max(highest.value_or(canvas->sortingOrder()), canvas->sortingOrder());
  }
  // With no canvas at all the base is 1 and the order 2. This is worked out before the layer is
  // instantiated, so the layer's own canvas is not counted.
  const int order = IncreaseSortingOrder(highest.value_or(1));

  engine::GameObject* layer = engine::Instantiate(adSettings->consentCanvas);
  if (!layer) {
    engine::Log::Error("===> the consent layer could not be made; consent popup skipped");
    if (consentPopupClosed) consentPopupClosed();
    return;
  }
  if (auto* canvas = layer->GetComponent<engine::ui::Canvas>()) canvas->SetSortingOrder(order);
  if (auto* scaler = layer->GetComponent<engine::ui::CanvasScaler>()) {
    const bool landscape = engine::Screen::width() > engine::Screen::height();
    scaler->SetReferenceResolution(landscape ? engine::Vector2{1920, 1080}
                                             : engine::Vector2{1080, 1920});
  }
  engine::GameObject* popupObject =
      engine::Instantiate(adSettings->consentPopup, &layer->transform());
  ConsentPopup* popup = popupObject ? popupObject->GetComponent<ConsentPopup>() : nullptr;
  if (!popup) {
    engine::Log::Error(
        "===> the consent popup template has no ConsentPopup; consent popup skipped");
    // The layer is already in the scene here; left behind, it would stay as an empty canvas on top
    // of the UI.
    engine::Destroy(layer);
    if (consentPopupClosed) consentPopupClosed();
    return;
  }
  popup->consentLayer = engine::Ref<engine::GameObject>(layer);
  popup->Initialize(std::move(consentPopupClosed));
}

}  // namespace KobuToolKit
