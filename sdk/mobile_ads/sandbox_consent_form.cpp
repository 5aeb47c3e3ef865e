/*
 * Shows a form once and turns whichever comes first, a tap or the profile's timed answer, into a
 * single dismissal. Both paths end in Answer, where showing_ lets only the first through. The
 * buttons and the timer hold weak pointers, so the form's owner must keep it until it is answered;
 * after that the queued callback keeps it alive.
 */
#include "sdk/mobile_ads/sandbox_consent_form.h"

#include <utility>

#include "engine/core/time.h"
#include "sdk/common/delivery.h"
#include "sdk/common/sandbox_ad_overlay.h"

namespace sdk::mobile_ads::detail {

void SandboxConsentForm::Show(ConsentCallback dismissed) {
  Record("consent_form_show");
  auto state = state_.lock();
  if (!state) return;
  // A second Show gets an error even while the first is still up, and leaves the first one's
  // callback in place.
  if (used_) {
    Delivery::NextFrame([dismissed = std::move(dismissed)] {
      Record("consent_form_dismissed", {{"error", std::string("form already used")}});
      if (dismissed) dismissed(FormError{5, "The consent form was already shown; load a new one."});
    });
    return;
  }
  used_ = true;
  showing_ = true;
  dismissed_ = std::move(dismissed);
  state->formShowing = weak_from_this();

  SandboxAdOverlay::Content content;
  content.objectName = "AdmobConsentForm";
  content.network = "AdMob";
  content.title = "Your privacy choices";
  content.placement = "May partners use your data to personalise ads?";
  std::weak_ptr<SandboxConsentForm> weak = weak_from_this();
  content.buttons.push_back({"BtnDeny", "Do not consent", [weak] {
                               if (auto self = weak.lock()) self->Answer(ConsentAnswer::Deny);
                             }});
  content.buttons.push_back({"BtnAccept", "Consent", [weak] {
                               if (auto self = weak.lock()) self->Answer(ConsentAnswer::Accept);
                             }});
  overlay_ = SandboxAdOverlay::Open(std::move(content));

  // Read at Show, so a profile changed while the form is up does not alter this answer.
  const ConsentAnswer answer = state->profile.answer;
  Delivery::After(kAnswerSeconds, [weak, answer] {
    if (auto self = weak.lock()) self->Answer(answer);
  });
}

void SandboxConsentForm::Answer(ConsentAnswer answer) {
  if (!showing_) return;
  showing_ = false;
  SandboxAdOverlay::Close(overlay_);
  Delivery::NextFrame([self = shared_from_this(), answer] {
    if (auto state = self->state_.lock()) {
      state->consentStatus = ConsentStatus::Obtained;
      state->consentAnswer = answer;
      // The slot is cleared only if it still names this form, as another may have taken it since.
      if (state->formShowing.lock() == self) state->formShowing.reset();
    }
    Record("consent_form_dismissed",
           {{"answer", std::string(answer == ConsentAnswer::Accept ? "accept" : "deny")}});
    if (ConsentCallback dismissed = std::move(self->dismissed_)) dismissed(std::nullopt);
  });
}

}  // namespace sdk::mobile_ads::detail
