/*
 * Runs a modal consent choice: opening freezes game time, a click passes the choice to
 * Advertisements, and the popup's destruction, not the click itself, restores time and runs the
 * caller's continuation. Initialize has to come first, since it stores the continuation and
 * connects the buttons. Both choices end in Close, and OnDestroy does the finishing work however
 * the popup came to be destroyed.
 */
#include "toolkit/ads/mediation/consent_popup.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/browser.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/common/kobu_common_const.h"

namespace KobuToolKit {

void ConsentPopup::Initialize(std::function<void()> closed) {
  consentPopupClosed = std::move(closed);
  PauseGame();
  auto wire = [this](const engine::Ref<engine::ui::Button>& button, void (ConsentPopup::*op)()) {
    // The listener holds a ref instead of a bare pointer, so a click that arrives after the popup
    // has gone does nothing.
    if (engine::ui::Button* b = button.get()) {
      engine::Ref<ConsentPopup> self(this);
      b->onClick.AddListener(
          [self, op] {
            if (ConsentPopup* popup = self.get()) (popup->*op)();
          },
          this);
    }
  };
  wire(acceptButton, &ConsentPopup::Accept);
  wire(rejectButton, &ConsentPopup::Reject);
  wire(termButton, &ConsentPopup::TermService);
  wire(policyButton, &ConsentPopup::PrivacyPolicy);
}

void ConsentPopup::Accept() {
  if (Advertisements* ads = Advertisements::Instance()) ads->SetUserConsent(true);
  Close();
}

void ConsentPopup::Reject() {
  if (Advertisements* ads = Advertisements::Instance()) ads->SetUserConsent(false);
  Close();
}

void ConsentPopup::Close() {
  // Destruction waits for the end of the frame, so another click can still get here; the flag lets
  // only the first call destroy anything.
  if (closing_) return;
  closing_ = true;
  if (engine::GameObject* layer = consentLayer.get()) {
    engine::Destroy(layer);
  } else {
    engine::Destroy(&gameObject());
  }
}

void ConsentPopup::TermService() {
  engine::Browser::Open(KobuCommonConst::TermOfService);
}
void ConsentPopup::PrivacyPolicy() {
  engine::Browser::Open(KobuCommonConst::PolicyLink);
}
void ConsentPopup::PauseGame() {
  engine::Time::SetTimeScale(0);
}
// Sets the scale to 1, whatever it was before PauseGame.
void ConsentPopup::ResumeGame() {
  engine::Time::SetTimeScale(1);
}

void ConsentPopup::OnDestroy() {
  ResumeGame();
  // Taken out first: the continuation may start something that destroys more objects.
  if (auto closed = std::exchange(consentPopupClosed, nullptr)) closed();
}

void ConsentPopup::Fields(engine::FieldSet<ConsentPopup>& f) {
  f("acceptButton", &ConsentPopup::acceptButton)("rejectButton", &ConsentPopup::rejectButton)(
      "termButton", &ConsentPopup::termButton)("policyButton", &ConsentPopup::policyButton);
}

}  // namespace KobuToolKit
