// GameController: the persistent owner of the game's screens and of the emoji button row,
// and the sender of the level analytics. Made with the first scene and kept across scene
// loads; the first one made is the instance and a later one destroys its own object.
//
// It is the bow's host: the bow ignores input while clickArrow is false (menu and win screen
// up), and a starting bow has the row set up for the current level. The screens are
// plain objects switched on and off; "popupIngame" carries the HUD's TargetHud. Authored
// fields: "clickArrow", "buttonSelectEmojis" (the emoji buttons; the list is re-sorted for
// every level), "popupIngame", "popupMenu", "popupSetting", "popupShop", "popupWin",
// "frameCash". Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/bow/bow_host.h"
#include "game/bow/button_select_emoji.h"
#include "game/data/emoji_types.h"
#include "toolkit/analytics/level_tracking_names.h"

namespace game {

class GameController : public BowHost {
 public:
  std::string_view TypeName() const override { return "GameController"; }

  // Seconds of game time between Play and the bow taking input, so the tap on Play itself
  // never draws the bow.
  static constexpr float kAllowClickDelay = 0.1f;

  // The controller of the run, or null. Valid until the frame ends.
  static GameController* instance();

  bool clickArrow = true;
  std::vector<engine::Ref<ButtonSelectEmoji>> buttonSelectEmojis;
  engine::Ref<engine::GameObject> popupIngame;
  engine::Ref<engine::GameObject> popupMenu;
  engine::Ref<engine::GameObject> popupSetting;
  engine::Ref<engine::GameObject> popupShop;
  engine::Ref<engine::GameObject> popupWin;
  engine::Ref<engine::GameObject> frameCash;
  // The camera the screens' canvases render with (CanvasMatch); empty: they overlay the
  // screen.
  engine::Ref<engine::Component> _cameraUI;

  template <class S>
  static void Fields(S& f) {
    f("clickArrow", &GameController::clickArrow)("buttonSelectEmojis",
                                                 &GameController::buttonSelectEmojis)(
        "popupIngame", &GameController::popupIngame)("popupMenu", &GameController::popupMenu)(
        "popupSetting", &GameController::popupSetting)("popupShop", &GameController::popupShop)(
        "popupWin", &GameController::popupWin)("frameCash", &GameController::frameCash)(
        "_cameraUI", &GameController::_cameraUI);
  }

  // Button i takes record i of the EmojiData asset.
  void ConfigButtonData();
  // The row for a level offering `characterEmojis`: those buttons shown in that order, the
  // rest hidden after them, and the first one chosen for the bow.
  void ActiveListButtonSelectEmoji(const std::vector<EmojiName>& characterEmojis);

  // "level_start" through the level tracker: `levelName` is the progression count,
  // `level_id` names the level scene played.
  void LogCustomLevelStart(int levelName, const std::string& level_id,
                           KobuToolKit::LevelTrackingMode levelMode);
  // "level_end"; nothing unless a level start was logged earlier in this run.
  void LogCustomLevelEnd(KobuToolKit::LevelTrackingResult result, const std::string& level_id);

  // Every screen and the cash frame switched off (no exit animations).
  void DeactiveAllPopup();
  void ShowPopupMenu();
  void ShowPopupWin();
  // clickArrow becomes true kAllowClickDelay seconds from now.
  void DelayAllowClick();

  bool BowTakesInput() const override { return clickArrow; }
  // The row for the current level (LevelLoader::instance), which arms `bow` with the first
  // button's record.
  void OnBowStart(Bow& bow) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void AllowClick() { clickArrow = true; }

  static inline engine::Ref<GameController> instance_;
};

}  // namespace game
