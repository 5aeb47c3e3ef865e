// PopupDebug: the testers' cheats, reached through ButtonDebug in builds that allow in-game
// debugging — no ads (rewarded videos count as watched), hide the game UI, unlock every bow,
// the in-game debug console, a lot of cash, a jump to any level by number, and the two
// screens a tester cannot easily bring up otherwise: the rate prompt (whatever its
// conditions say) and the connectivity gate (whatever the connection says).
//
// Authored fields: the popup's own (AnimationPopup) and "btnNoAds", "btnHideUI",
// "btnUnlockAll", "btnDebugView", "btnDebugCash", "btnSelectedLevel", "inputField" (the level
// number; its child objects "Text" and "Placeholder" show it), "canvasGroupInGameUI",
// "btnClose", "btnRate", "btnCheckInternet", "popupCheckInternet". Main thread only.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "screens/animation_popup.h"
#include "screens/popup_check_internet.h"

namespace game {

class PopupDebug : public AnimationPopup {
 public:
  static constexpr std::string_view kTypeName = "PopupDebug";
  std::string_view TypeName() const override { return kTypeName; }

  // What the cash cheat adds.
  static constexpr int kDebugCash = 100000;

  engine::Ref<engine::ui::Button> btnNoAds;
  engine::Ref<engine::ui::Button> btnHideUI;
  engine::Ref<engine::ui::Button> btnUnlockAll;
  engine::Ref<engine::ui::Button> btnDebugView;
  engine::Ref<engine::ui::Button> btnDebugCash;
  engine::Ref<engine::ui::Button> btnSelectedLevel;
  engine::Ref<engine::ui::InputField> inputField;
  engine::Ref<engine::ui::CanvasGroup> canvasGroupInGameUI;
  engine::Ref<engine::ui::Button> btnClose;
  engine::Ref<engine::ui::Button> btnRate;
  engine::Ref<engine::ui::Button> btnCheckInternet;
  engine::Ref<PopupCheckInternet> popupCheckInternet;

  template <class S>
  static void Fields(S& f) {
    AnimationPopup::Fields(f);
    f("btnNoAds", &PopupDebug::btnNoAds)("btnHideUI", &PopupDebug::btnHideUI)(
        "btnUnlockAll", &PopupDebug::btnUnlockAll)("btnDebugView", &PopupDebug::btnDebugView)(
        "btnDebugCash", &PopupDebug::btnDebugCash)(
        "btnSelectedLevel", &PopupDebug::btnSelectedLevel)("inputField", &PopupDebug::inputField)(
        "canvasGroupInGameUI", &PopupDebug::canvasGroupInGameUI)("btnClose", &PopupDebug::btnClose)(
        "btnRate", &PopupDebug::btnRate)("btnCheckInternet", &PopupDebug::btnCheckInternet)(
        "popupCheckInternet", &PopupDebug::popupCheckInternet);
  }

  // Debug mode on, for the player data and the ad manager.
  void NoAds();
  // The game UI's alpha: exactly 0 becomes 1, anything else 0.
  void HideUI();
  // Every bow of the catalogue owned; the shop's bow buttons show it.
  void UnlockAll();
  // The in-game debug console shown or hidden.
  void DebugView();
  void DebugCash();
  // The level typed in the field, played from the menu: the stored level and the count
  // become it. Ignored (logged) unless the text is a whole decimal number naming a level of
  // the game (1 .. the number of levels).
  void SelectedLevel();
  // The rate prompt, shown whatever its conditions say.
  void ShowRate();
  // The connectivity gate raised (the debug screen closes so the gate is what shows).
  void ShowCheckInternet();

  // The level a typed text names, or none for anything else (see SelectedLevel).
  static std::optional<int> ParseLevel(std::string_view text);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
