// ConsentPopup: the toolkit's own consent popup (a template of the ad settings asset), built
// by Advertisements::LoadPopupTermAndPrivacy. It pauses the game while it is up; accepting
// or rejecting stores the choice and destroys it, and its destruction resumes the game and
// calls the continuation once. The game in this system collects consent through the AdMob
// network's own form instead, so nothing opens this popup by default.
#pragma once

#include <functional>
#include <string_view>

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace KobuToolKit {

class ConsentPopup : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ConsentPopup";
  std::string_view TypeName() const override { return kTypeName; }

  std::function<void()> consentPopupClosed;

  // Optional buttons of the template, wired to the operations below at Initialize.
  engine::Ref<engine::ui::Button> acceptButton;
  engine::Ref<engine::ui::Button> rejectButton;
  engine::Ref<engine::ui::Button> termButton;
  engine::Ref<engine::ui::Button> policyButton;
  // The layer made for the popup; it goes with the popup.
  engine::Ref<engine::GameObject> consentLayer;

  // Keeps the continuation and pauses the game (time scale 0).
  void Initialize(std::function<void()> closed);
  void Accept();
  void Reject();
  // Destroys the popup (and its layer) at the end of the frame.
  void Close();
  void TermService();
  void PrivacyPolicy();
  void PauseGame();
  void ResumeGame();

  static void Fields(engine::FieldSet<ConsentPopup>& f);

 protected:
  void OnDestroy() override;

 private:
  bool closing_ = false;
};

}  // namespace KobuToolKit
