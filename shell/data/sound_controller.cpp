#include "shell/data/sound_controller.h"

#include <functional>

#include "engine/assets/fields.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "shell/data/user_data.h"

namespace game {
namespace {

// Every controller adds its click under this one key, so a button that a later controller
// (or a later pass of the same one) refreshes keeps exactly one click.
constexpr char kClickListenerKey = 0;

// Clip fields hold the sound's name in scene files.
void ClipField(engine::FieldSet<SoundController>& f, std::string_view name,
               engine::AudioClipHandle SoundController::*member) {
  f.Property<std::string>(
      name,
      [member](const SoundController& c) {
        return (c.*member) ? (c.*member)->name : std::string();
      },
      [member](SoundController& c, const std::string& clip) {
        c.*member = clip.empty()
                        ? nullptr
                        : engine::World::Current().GetSystem<engine::AudioSystem>().LoadClip(clip);
      });
}

}  // namespace

SoundController* SoundController::instance() {
  return instance_.get();
}

void SoundController::Fields(engine::FieldSet<SoundController>& f) {
  f("audioSourceSFX", &SoundController::audioSourceSFX)("audioSourceBG",
                                                        &SoundController::audioSourceBG);
  ClipField(f, "sfx_button_click", &SoundController::sfx_button_click);
  ClipField(f, "sfx_win", &SoundController::sfx_win);
  ClipField(f, "sfx_cakeHit", &SoundController::sfx_cakeHit);
}

void SoundController::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = engine::Ref<SoundController>(this);
  engine::DontDestroyOnLoad(gameObject());
}

void SoundController::Start() {
  // A duplicate is on its way out at the end of this frame; it must not touch the settings.
  if (instance_.get() != this) return;
  SettingSound(UserData::soundOn());
  SettingMusic(UserData::musicOn());
}

void SoundController::OnDestroy() {
  if (instance_.id() == id()) instance_.Reset();
}

void SoundController::PlaySound(const engine::AudioClipHandle& clip) {
  engine::AudioSource* source = audioSourceSFX.get();
  if (!source || !source->isActiveAndEnabled() || !clip) return;
  source->PlayOneShot(clip);
}

void SoundController::SettingSound(bool soundOn) {
  if (engine::AudioSource* source = audioSourceSFX.get()) source->SetEnabled(soundOn);
}

void SoundController::SettingMusic(bool musicOn) {
  engine::AudioSource* source = audioSourceBG.get();
  if (!source) return;
  source->SetEnabled(musicOn);
  // A disabled source would ignore Play anyway; asking it only makes a warning.
  if (source->isActiveAndEnabled()) source->Play();
}

void SoundController::AddSoundForButtons(engine::GameObject& root) {
  for (engine::ui::Button* button : root.GetComponentsInChildren<engine::ui::Button>(true)) {
    AddSoundForButton(*button);
  }
}

void SoundController::AddSoundForButton(engine::ui::Button& button) {
  button.onClick.RemoveListener(&kClickListenerKey);
  // The listener holds a handle, not the controller: a button may outlive it.
  button.onClick.AddListener(
      [self = engine::Ref<SoundController>(this)] {
        if (SoundController* controller = self.get()) controller->PlayClick();
      },
      &kClickListenerKey);
}

void SoundController::PlayClick() {
  PlaySound(sfx_button_click);
}

}  // namespace game
