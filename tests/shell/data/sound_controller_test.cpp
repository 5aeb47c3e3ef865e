/*
 * Exercises the sound controller against a silent audio backend that records every voice started,
 * so the tests judge sound by that record and not by listening. Settings go in through UserData,
 * which stores them and has a living controller apply them at once; clicks go in through buttons
 * that the controller was asked to give a sound. The tests build the controller, run a frame so
 * that it starts, and then act.
 */
#include "shell/data/sound_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_objects.h"
#include "shell/data/user_data.h"
#include "tests/shell/data/shell_fixture.h"

namespace game::testing {
namespace {

// The length follows from one byte per sample at 1000 samples a second: 0.1 s gives 100 bytes and
// 30 s gives 30000.
engine::AudioClipHandle Clip(const char* name, double seconds) {
  return std::make_shared<const engine::AudioClip>(engine::AudioClip{
      name, 1, 1000, 8, std::vector<std::uint8_t>(static_cast<std::size_t>(seconds * 1000), 128)});
}

// The controller as the loading scene has it: an effects source and a looping music source
// that starts on its own when enabled.
class SoundControllerTest : public ShellTest {
 protected:
  // The audio system takes ownership of the backend, so a plain pointer is kept first for reading
  // the record. It stays valid only while the system keeps this backend.
  SoundControllerTest() {
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    silent_ = backend.get();
    tw_.world().GetSystem<engine::AudioSystem>().SetBackend(std::move(backend));
  }

  // The controller's fields are filled in after it is added, so they are complete only when this
  // returns. Tests run a frame afterwards before they rely on its start-up work.
  SoundController& MakeController(const char* name = "SoundController") {
    engine::GameObject& root = engine::GameObject::Create(name);
    engine::GameObject& sfx = engine::GameObject::Create("SFX");
    sfx.transform().SetParent(&root.transform());
    engine::AudioSource* effects = sfx.AddComponent<engine::AudioSource>();
    effects->playOnAwake = false;
    engine::GameObject& bg = engine::GameObject::Create("BG");
    bg.transform().SetParent(&root.transform());
    engine::AudioSource* music = bg.AddComponent<engine::AudioSource>();
    music->clip = Clip("music", 30);
    music->loop = true;
    SoundController* controller = root.AddComponent<SoundController>();
    controller->audioSourceSFX = effects;
    controller->audioSourceBG = music;
    controller->sfx_button_click = Clip("click", 0.1);
    controller->sfx_win = Clip("win", 1);
    controller->sfx_cakeHit = Clip("cake", 0.3);
    return *controller;
  }

  // A screen with a button, as the game controller's screens have them.
  engine::ui::Button& MakeButton(engine::GameObject& screen, const char* name) {
    engine::GameObject& object =
        engine::ui::CreateUIObject(name, engine::ui::GetRectTransform(screen));
    return *object.AddComponent<engine::ui::Button>();
  }

  // Counts voices started since the backend was set, including those already finished, so the
  // expected numbers add up over a test.
  int Played(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(silent_->played().begin(), silent_->played().end(),
                      [&](const engine::PlayedVoice& v) { return v.clip == clip; }));
  }

  engine::SilentAudioBackend* silent_ = nullptr;
};

// No frame runs between a change of setting and the next click, so the change has to take effect
// inside the setter. The click count stays at 1 after sound goes off again, because the record
// still holds the earlier click.
TEST_F(SoundControllerTest, WithSoundOffNothingPlaysAndSwitchingItOnMakesTheNextClickAudible) {
  UserData::SetsoundOn(false);
  SoundController& sound = MakeController();
  engine::GameObject& screen = engine::ui::CreateUIObject("PopupSetting");
  engine::ui::Button& button = MakeButton(screen, "BtnSound");
  tw_.Frames(1);
  sound.AddSoundForButtons(screen);

  button.Click();
  sound.PlaySound(sound.sfx_win);
  EXPECT_EQ(Played("click"), 0);
  EXPECT_EQ(Played("win"), 0);

  UserData::SetsoundOn(true);
  EXPECT_TRUE(UserData::soundOn());
  button.Click();
  EXPECT_EQ(Played("click"), 1) << "audible at once, without waiting for a frame";
  sound.PlaySound(sound.sfx_win);
  sound.PlaySound(sound.sfx_cakeHit);
  sound.PlaySound(sound.sfx_cakeHit);
  EXPECT_EQ(Played("win"), 1);
  EXPECT_EQ(Played("cake"), 2) << "effects overlap";

  UserData::SetsoundOn(false);
  button.Click();
  EXPECT_EQ(Played("click"), 1);
  EXPECT_EQ(store_.GetInt("KeySound", -1), 0);
}

// Switching music off disables the source as well as stopping it, and switching it on again has to
// start a new voice.
TEST_F(SoundControllerTest, MusicFollowsItsSettingAndSwitchingItOnRestartsIt) {
  SoundController& sound = MakeController();
  tw_.Frames(1);
  ASSERT_TRUE(sound.audioSourceBG->isPlaying());

  UserData::SetmusicOn(false);
  EXPECT_FALSE(sound.audioSourceBG->isPlaying());
  EXPECT_FALSE(sound.audioSourceBG->enabled());
  // Moves the clock on by two seconds, so the time recorded for the restarted voice can't be
  // mistaken for that of the first start.
  tw_.Advance(2);
  const int before = Played("music");

  UserData::SetmusicOn(true);
  EXPECT_TRUE(sound.audioSourceBG->isPlaying());
  EXPECT_GT(Played("music"), before);
  EXPECT_EQ(silent_->played().back().clip, "music");
  EXPECT_DOUBLE_EQ(silent_->played().back().realTime, engine::Time::realtimeSinceStartup())
      << "the music starts again from its beginning";
  EXPECT_TRUE(silent_->played().back().loop);
  // The record keeps both starts, so only the number of voices playing now can show that the old
  // one ended.
  EXPECT_EQ(silent_->playingCount(), 1u) << "one music voice sounds, never two";
}

TEST_F(SoundControllerTest, StoredSettingsApplyWhenTheControllerStarts) {
  // Both settings are stored before a controller exists, so it can learn of them only by reading
  // the store as it starts.
  UserData::SetmusicOn(false);
  UserData::SetsoundOn(false);
  SoundController& sound = MakeController();
  tw_.Frames(1);
  EXPECT_FALSE(sound.audioSourceBG->isPlaying());
  EXPECT_FALSE(sound.audioSourceSFX->enabled());
}

TEST_F(SoundControllerTest, AddingTheClickSoundAgainStillClicksOncePerPress) {
  SoundController& sound = MakeController();
  engine::GameObject& screen = engine::ui::CreateUIObject("PopupMenu");
  engine::ui::Button& play = MakeButton(screen, "BtnPlay");
  engine::ui::Button& shop = MakeButton(screen, "BtnShop");
  // Turned off before the click sound is added, so the search through the screen has to include
  // inactive objects.
  shop.gameObject().SetActive(false);
  int gameClicks = 0;
  play.onClick.AddListener([&] { ++gameClicks; });
  tw_.Frames(1);

  sound.AddSoundForButtons(screen);
  sound.AddSoundForButtons(screen);
  // By now the play button has been given the sound three times, twice through its screen and once
  // directly, yet one press must start one voice.
  sound.AddSoundForButton(play);

  play.Click();
  EXPECT_EQ(Played("click"), 1);
  EXPECT_EQ(gameClicks, 1) << "the button's own listener stays";
  shop.gameObject().SetActive(true);
  shop.Click();
  EXPECT_EQ(Played("click"), 2) << "buttons that were inactive get the click too";
}

TEST_F(SoundControllerTest, TheFirstControllerOfTheRunStaysAndOutlivesSceneLoads) {
  SoundController& first = MakeController();
  engine::GameObject& second = MakeController("SoundController (level copy)").gameObject();
  // This handle turns false when its object is destroyed, which makes it the way to ask about the
  // second controller after the frame; the plain reference must not be used by then.
  const engine::Ref<engine::GameObject> secondRef(&second);
  tw_.Frames(1);
  EXPECT_EQ(SoundController::instance(), &first);
  EXPECT_FALSE(secondRef) << "a later controller destroys its own object";
  EXPECT_TRUE(first.gameObject().IsPersistent());
}

TEST_F(SoundControllerTest, AButtonThatOutlivesItsControllerClicksSilently) {
  SoundController& sound = MakeController();
  engine::GameObject& screen = engine::ui::CreateUIObject("PopupWin");
  engine::ui::Button& claim = MakeButton(screen, "BtnClaim");
  tw_.Frames(1);
  sound.AddSoundForButtons(screen);
  engine::Destroy(sound.gameObject());
  // The frame lets the destruction take effect before the instance is checked.
  tw_.Frames(1);
  ASSERT_EQ(SoundController::instance(), nullptr);

  // The button was given its sound by a controller that is now gone, so the press must still be
  // handled without reaching for it.
  EXPECT_TRUE(claim.Click());
  EXPECT_EQ(Played("click"), 0);
  UserData::SetsoundOn(true);  // no controller to tell: only stored
  EXPECT_EQ(store_.GetInt("KeySound", -1), 1);
}

}  // namespace
}  // namespace game::testing
