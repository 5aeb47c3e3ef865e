// PopupAskAge: the age and privacy prompt. The player says whether they are over or under
// the age limit (the chosen button lights up) and accepts the privacy policy with a toggle;
// Continue appears only once both are done and completes the loading. The policy button
// opens the toolkit's policy address in the browser. The chosen age only changes the
// buttons' looks: it is neither stored nor passed on. Whether the prompt is shown is up to
// the scene that carries it; completing the loading from here and from the loading screen
// activates the level once.
//
// Authored fields: "btnOver", "btnUnder", "btnPolicy", "btnContinue", "acceptPolicyToggle",
// "sprEnable", "sprDisable" (sprite names: the chosen and the other age button). Main
// thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace game {

class PopupAskAge : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PopupAskAge";
  std::string_view TypeName() const override { return kTypeName; }

  engine::Ref<engine::ui::Button> btnOver;
  engine::Ref<engine::ui::Button> btnUnder;
  engine::Ref<engine::ui::Button> btnPolicy;
  engine::Ref<engine::ui::Button> btnContinue;
  engine::Ref<engine::ui::Toggle> acceptPolicyToggle;
  std::string sprEnable;
  std::string sprDisable;

  template <class S>
  static void Fields(S& f) {
    f("btnOver", &PopupAskAge::btnOver)("btnUnder", &PopupAskAge::btnUnder)(
        "btnPolicy", &PopupAskAge::btnPolicy)("btnContinue", &PopupAskAge::btnContinue)(
        "acceptPolicyToggle", &PopupAskAge::acceptPolicyToggle)(
        "sprEnable", &PopupAskAge::sprEnable)("sprDisable", &PopupAskAge::sprDisable);
  }

  // Completes the loading and switches the prompt off.
  void Close();
  void ChooseOver();
  void ChooseUnder();
  void OpenPolicy();
  // Continue is shown exactly when the policy is accepted and an age was pressed.
  void RefreshContinue();

  bool isClickSelectAge() const { return isClickSelectAge_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Choose(engine::ui::Button* chosen, engine::ui::Button* other);

  bool isClickSelectAge_ = false;
};

}  // namespace game
