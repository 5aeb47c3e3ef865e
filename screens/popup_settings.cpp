/*
 * Shows and flips the sound, music and vibration settings. Nothing is cached here: each tap writes
 * the negated value to UserData, and the matching Update method reads it back to draw the switch,
 * so the view follows the store. OnEnable redraws all three, which picks up changes made while the
 * screen was hidden. Closing runs once per showing and ends in OnHide, directly or after an
 * interstitial.
 */
#include "screens/popup_settings.h"

#include "engine/core/game_object.h"
#include "engine/ui/sprite_registry.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "game/config/game_data.h"
#include "shell/data/user_data.h"

namespace game {

void PopupSettings::Awake() {
  AnimationPopup::Awake();
  if (btnSound) btnSound->onClick.AddListener([this] { SettingSound(); }, this);
  if (btnMusic) btnMusic->onClick.AddListener([this] { SettingMusic(); }, this);
  if (btnVibrate) btnVibrate->onClick.AddListener([this] { SettingVibrate(); }, this);
  if (btnClose) btnClose->onClick.AddListener([this] { CloseClick(); }, this);
}

void PopupSettings::OnDestroy() {
  // Listeners were added with this as owner, and removal goes by that same owner.
  for (const auto* button : {&btnSound, &btnMusic, &btnVibrate, &btnClose}) {
    if (*button) (*button)->onClick.RemoveListener(this);
  }
}

void PopupSettings::OnEnable() {
  AnimationPopup::OnEnable();
  // Makes the close button work again after an earlier showing ended with closing_ set.
  closing_ = false;
  UpdateSoundView();
  UpdateMusicView();
  UpdateVibrateView();
}

void PopupSettings::SettingSound() {
  UserData::SetsoundOn(!UserData::soundOn());
  UpdateSoundView();
}

void PopupSettings::SettingMusic() {
  UserData::SetmusicOn(!UserData::musicOn());
  UpdateMusicView();
}

void PopupSettings::SettingVibrate() {
  UserData::SetvibrateOn(!UserData::vibrateOn());
  UpdateVibrateView();
}

void PopupSettings::UpdateSoundView() {
  ShowSwitch(btnSound, imgSound.get(), UserData::soundOn(), sprSoundOn, sprSoundOff);
}

void PopupSettings::UpdateMusicView() {
  ShowSwitch(btnMusic, imgMusic.get(), UserData::musicOn(), sprMusicOn, sprMusicOff);
}

void PopupSettings::UpdateVibrateView() {
  ShowSwitch(btnVibrate, imgVibrate.get(), UserData::vibrateOn(), sprVibrateOn, sprVibrateOff);
}

namespace {

// The sprite at its own size; an image whose sprite's size nobody knows keeps its authored
// size (drawn for that sprite) rather than a stand-in square.
void ShowSprite(engine::ui::Image& image, const std::string& sprite) {
  image.SetSprite(sprite);
  if (engine::ui::SpriteRegistry::Current().Find(sprite)) image.SetNativeSize();
}

}  // namespace

// Draws one switch in two independent parts: the background is the Image on the button's own
// object, the icon a separate Image. Either may be absent and the other is still drawn.
void PopupSettings::ShowSwitch(const engine::Ref<engine::ui::Button>& button,
                               engine::ui::Image* icon, bool on, const std::string& iconOn,
                               const std::string& iconOff) const {
  if (button) {
    if (auto* background = button->GetComponent<engine::ui::Image>()) {
      ShowSprite(*background, on ? btnOn : btnOff);
    }
  }
  if (icon) ShowSprite(*icon, on ? iconOn : iconOff);
}

void PopupSettings::CloseClick() {
  // A tap during the entrance is ignored, as the exit would be.
  if (closing_ || !isAnimationCompleted) return;
  // Set before the ad request, so further taps while the interstitial is up cannot ask for another
  // ad or a second exit.
  closing_ = true;
  if (!GameData::Instance().inter_close_popup) {
    OnHide();
    return;
  }
  engine::Ref<PopupSettings> self(this);
  NoluMobileAdImplement::RequestInterstitial("close_popup_settings", [self] {
    if (PopupSettings* settings = self.get()) settings->OnHide();
  });
}

}  // namespace game
