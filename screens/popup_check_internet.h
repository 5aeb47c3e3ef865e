// PopupCheckInternet: the connectivity gate. Once the loading screen has finished it watches
// the toolkit's verdict every frame; when the internet is lost it covers the game with a
// message and an OK button (and takes the MREC away). OK shows a checking indicator, probes
// at once and, timeOutCheck real seconds later, removes the gate when the internet is back
// or shows the message again. Never while the player's OfflinePlay is set. It does not bring
// back the MREC it hid: the screen that wants one asks again.
//
// The object stays switched on (it watches); its two contents come and go. Authored fields:
// the popup's own (AnimationPopup) and "contentPopup" (the message with OK),
// "contentLoading" (the checking indicator), "btnOk", "timeOutCheck". Main thread only.
#pragma once

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "screens/animation_popup.h"

namespace game {

class PopupCheckInternet : public AnimationPopup {
 public:
  static constexpr std::string_view kTypeName = "PopupCheckInternet";
  std::string_view TypeName() const override { return kTypeName; }

  engine::Ref<engine::GameObject> contentPopup;
  engine::Ref<engine::GameObject> contentLoading;
  engine::Ref<engine::ui::Button> btnOk;
  // Real seconds between OK and the verdict it waits for.
  float timeOutCheck = 2.5f;

  template <class S>
  static void Fields(S& f) {
    AnimationPopup::Fields(f);
    f("contentPopup", &PopupCheckInternet::contentPopup)(
        "contentLoading", &PopupCheckInternet::contentLoading)("btnOk", &PopupCheckInternet::btnOk)(
        "timeOutCheck", &PopupCheckInternet::timeOutCheck);
  }

  // The gate of the current world, or null.
  static PopupCheckInternet* Instance();

  // Both contents off.
  void ReFresh();
  // OK: the checking indicator, a probe now, and the verdict after timeOutCheck.
  void ShowLoading();
  // The wait of ShowLoading and what follows it.
  void DelayTimeOut();
  // Raises the gate whatever the connection says: the testers' way to see it. OK then lets
  // the player back in as soon as the internet answers.
  void ForceShow();

  // The gate is up (the message or the check).
  bool isCheckingInternet() const { return isCheckingInternet_; }
  // A check started by OK is running.
  bool isChecking() const { return isChecking_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Raise();

  bool isCheckingInternet_ = false;
  bool isChecking_ = false;
};

}  // namespace game
