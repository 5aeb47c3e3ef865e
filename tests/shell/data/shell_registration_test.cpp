/*
 * Builds a small prefab from JSON and checks that the components named in it come out with their
 * references and clips filled in. The path runs from registered type names and a clip library,
 * through a file in the fixture's temporary assets folder, to an instantiated tree that is reached
 * through the two components' own instance accessors. Types, clips, file and stored cash are all
 * in place before the instantiation that uses them.
 */
#include "shell/data/shell_registration.h"

#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_registration.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_registration.h"
#include "shell/data/sound_controller.h"
#include "shell/data/user_cash.h"
#include "shell/data/user_data.h"
#include "tests/shell/data/shell_fixture.h"

namespace game::testing {
namespace {

using ShellRegistrationTest = ShellTest;

TEST_F(ShellRegistrationTest, ScenesMakeTheShellsComponentsWithTheirAuthoredFields) {
  engine::RegisterEngineComponents();
  engine::RegisterAudioComponents();
  engine::ui::RegisterUIComponents();
  RegisterShellComponents();
  engine::AudioClipLibrary& clips = tw_.world().GetSystem<engine::AudioSystem>().clips();
  for (const char* name : {"sfx_click", "sfx_win", "sfx_cake_hit"}) {
    // Each clip is 100 bytes of 8-bit mono at 1000 samples a second, so 0.1 s, and 128 is the
    // silent midpoint of unsigned 8-bit sound.
    clips.Add(engine::AudioClip{name, 1, 1000, 8, std::vector<std::uint8_t>(100, 128)});
  }
  // References go by "id", not by "name": "sfx" leads to the object called "SFX". They also appear
  // before the children they point to, so they can only be resolved once the whole tree is known.
  Write("resources/Shell.json", R"({"root": {"name": "Shell", "children": [
    {"id": "sound", "name": "SoundController", "components": [{"type": "SoundController", "fields": {
       "audioSourceSFX": {"ref": "sfx"}, "audioSourceBG": {"ref": "bg"},
       "sfx_button_click": "sfx_click", "sfx_win": "sfx_win", "sfx_cakeHit": "sfx_cake_hit"}}],
     "children": [
       {"id": "sfx", "name": "SFX", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
       {"id": "bg", "name": "BG", "components": [{"type": "AudioSource", "fields": {"loop": true}}]}]},
    {"id": "frame", "name": "FrameCash", "components": [{"type": "UserCash", "fields": {
       "txtCash": {"ref": "txt"}, "icCash": {"ref": "coin"}}}],
     "children": [
       {"id": "txt", "name": "TxtCash", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
       {"id": "coin", "name": "IcCash", "transform": {"type": "RectTransform"}}]}]}})");
  // The cash is stored before the prefab is made because no frame runs before the text is checked.
  UserData::SetCash(75);
  engine::GameObject* shell = engine::Instantiate(engine::Resources::LoadPrefab("Shell"));
  ASSERT_NE(shell, nullptr);

  SoundController* sound = SoundController::instance();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(sound->audioSourceSFX);
  EXPECT_EQ(sound->audioSourceSFX->gameObject().name, "SFX");
  ASSERT_TRUE(sound->audioSourceBG);
  EXPECT_EQ(sound->audioSourceBG->gameObject().name, "BG");
  ASSERT_TRUE(sound->sfx_button_click && sound->sfx_win && sound->sfx_cakeHit);
  EXPECT_EQ(sound->sfx_button_click->name, "sfx_click");
  EXPECT_EQ(sound->sfx_win->name, "sfx_win");
  EXPECT_EQ(sound->sfx_cakeHit->name, "sfx_cake_hit");

  UserCash* cash = UserCash::instance();
  ASSERT_NE(cash, nullptr);
  ASSERT_TRUE(cash->txtCash);
  EXPECT_EQ(cash->txtCash->text(), "75") << "the counter shows the cash as soon as it wakes";
  ASSERT_TRUE(cash->icCash);
  EXPECT_EQ(cash->icCash->gameObject().name, "IcCash");
}

}  // namespace
}  // namespace game::testing
