// PopupSettings: the three switches of the player's settings — sound effects, music and
// vibration — each stored at once (UserData) and shown by its button's on/off background and
// its icon. Closing it may show the "close_popup_settings" interstitial first (GameData's
// inter_close_popup).
//
// Authored fields: the popup's own (AnimationPopup) and "btnSound", "btnMusic",
// "btnVibrate", "btnClose", "imgSound", "imgMusic", "imgVibrate", "btnOn", "btnOff",
// "sprSoundOn", "sprSoundOff", "sprMusicOn", "sprMusicOff", "sprVibrateOn", "sprVibrateOff"
// (sprite names). Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "screens/animation_popup.h"

namespace game {

class PopupSettings : public AnimationPopup {
 public:
  static constexpr std::string_view kTypeName = "PopupSettings";
  std::string_view TypeName() const override { return kTypeName; }

  engine::Ref<engine::ui::Button> btnSound;
  engine::Ref<engine::ui::Button> btnMusic;
  engine::Ref<engine::ui::Button> btnVibrate;
  engine::Ref<engine::ui::Button> btnClose;
  engine::Ref<engine::ui::Image> imgSound;
  engine::Ref<engine::ui::Image> imgMusic;
  engine::Ref<engine::ui::Image> imgVibrate;
  std::string btnOn;
  std::string btnOff;
  std::string sprSoundOn;
  std::string sprSoundOff;
  std::string sprMusicOn;
  std::string sprMusicOff;
  std::string sprVibrateOn;
  std::string sprVibrateOff;

  template <class S>
  static void Fields(S& f) {
    AnimationPopup::Fields(f);
    f("btnSound", &PopupSettings::btnSound)("btnMusic", &PopupSettings::btnMusic)(
        "btnVibrate", &PopupSettings::btnVibrate)("btnClose", &PopupSettings::btnClose)(
        "imgSound", &PopupSettings::imgSound)("imgMusic", &PopupSettings::imgMusic)(
        "imgVibrate", &PopupSettings::imgVibrate)("btnOn", &PopupSettings::btnOn)(
        "btnOff", &PopupSettings::btnOff)("sprSoundOn", &PopupSettings::sprSoundOn)(
        "sprSoundOff", &PopupSettings::sprSoundOff)("sprMusicOn", &PopupSettings::sprMusicOn)(
        "sprMusicOff", &PopupSettings::sprMusicOff)("sprVibrateOn", &PopupSettings::sprVibrateOn)(
        "sprVibrateOff", &PopupSettings::sprVibrateOff);
  }

  // Each flips its stored setting and shows the new state.
  void SettingSound();
  void SettingMusic();
  void SettingVibrate();
  void UpdateSoundView();
  void UpdateMusicView();
  void UpdateVibrateView();
  // The close button: the exit animation, after the interstitial when inter_close_popup.
  // Once per showing.
  void CloseClick();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowSwitch(const engine::Ref<engine::ui::Button>& button, engine::ui::Image* icon, bool on,
                  const std::string& iconOn, const std::string& iconOff) const;

  bool closing_ = false;
};

}  // namespace game
