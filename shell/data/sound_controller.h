// SoundController: the one sound player of the run. It owns a source for sound effects and a
// looping source for the background music, each enabled exactly while the player's setting
// (UserData soundOn / musicOn) is on, gives every button of the screens a click sound, and
// holds the clips the game plays at fixed moments.
//
// Made in the loading scene and kept across scene loads. The first one made is the
// instance; a later one destroys its own object. Authored fields: "audioSourceSFX",
// "audioSourceBG" (references), "sfx_button_click", "sfx_win", "sfx_cakeHit" (sound names,
// see engine::AudioSystem::LoadClip). Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
template <class T>
class FieldSet;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class SoundController : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "SoundController"; }

  // The controller of the run, or null before one is made or after it is destroyed. The
  // pointer is valid until the frame ends.
  static SoundController* instance();

  engine::Ref<engine::AudioSource> audioSourceSFX;
  engine::Ref<engine::AudioSource> audioSourceBG;
  engine::AudioClipHandle sfx_button_click;
  engine::AudioClipHandle sfx_win;
  engine::AudioClipHandle sfx_cakeHit;

  // Plays `clip` once on the effects source, alongside what it already plays, when that
  // source is active and enabled (sound on); otherwise nothing. A null clip plays nothing.
  void PlaySound(const engine::AudioClipHandle& clip);
  // Enables or disables the effects source. UserData::SetsoundOn calls it.
  void SettingSound(bool soundOn);
  // Enables or disables the music source, then starts the music from its beginning when it
  // is enabled. UserData::SetmusicOn calls it.
  void SettingMusic(bool musicOn);

  // Gives every button under `root`, inactive ones included, the click sound.
  void AddSoundForButtons(engine::GameObject& root);
  // Gives `button` the click sound, replacing the one it may already have: a button never
  // clicks twice however often this runs.
  void AddSoundForButton(engine::ui::Button& button);

  static void Fields(engine::FieldSet<SoundController>& f);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayClick();

  static inline engine::Ref<SoundController> instance_;
};

}  // namespace game
