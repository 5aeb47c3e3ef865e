// CachePopup: a placeholder for a screen that is made only when first needed. Switching the
// placeholder on makes the screen from the template "Popups/<popupFileName>" (once), as its
// child, and switches it on; the screen's exit switches the placeholder off again.
//
// Authored field: "popupFileName". Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "screens/animation_popup.h"

namespace game {

class CachePopup : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CachePopup";
  std::string_view TypeName() const override { return kTypeName; }

  // The resource folder the screen templates live in.
  static constexpr std::string_view kFolder = "Popups/";

  std::string popupFileName;

  template <class S>
  static void Fields(S& f) {
    f("popupFileName", &CachePopup::popupFileName);
  }

  // Makes the screen on first use (logged and nothing more when the template is missing or
  // holds no AnimationPopup), then switches it on.
  void OnShow();
  // The screen's exit animation, or the placeholder switched off when there is no screen.
  void OnHide();

  // The screen made from the template, or null before the first showing.
  AnimationPopup* popup() const { return popup_.get(); }
  engine::GameObject* screen() const { return screen_.get(); }

 protected:
  void OnEnable() override;

 private:
  engine::Ref<engine::GameObject> screen_;
  engine::Ref<AnimationPopup> popup_;
};

}  // namespace game
