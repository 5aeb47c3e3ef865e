// The app's test world: a temporary copy of the shipped assets with levels of the tests'
// own (their characters, bow and arrow written here, so the player is proven whatever the
// shipped levels hold), every component registered as the game registers them, a fresh
// preference store and event log, and the boot: toolkit started on the loopback sandbox,
// remote configuration settled, the persistent shell built.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/archery/game_boot.h"
#include "app/archery/services.h"
#include "engine/assets/fields.h"
#include "engine/core/math.h"
#include "game/autoplay/autoplay.h"
#include "game/characters/character_arrow_controller.h"
#include "game/data/emoji_types.h"
#include "sdk/common/event_log.h"
#include "shell/boot/game_boot.h"
#include "tests/support/test_world.h"

namespace game::testing {

using engine::Json;
using engine::Vector3;

// One character of a test level: standing at `origin`, or roaming to `roam` and back.
struct CharacterSetup {
  std::string id;
  game::CharacterType type = game::CharacterType::char_man_1;
  Vector3 origin{0, 0, 10};
  std::optional<Vector3> roam;
  float speed = 1.6f;
  float standingTime = 1;
};

struct TargetSetup {
  game::EmojiName emoji = game::EmojiName::Love;
  std::vector<game::CharacterType> types;
};

struct LevelSetup {
  std::vector<game::EmojiName> emojis{game::EmojiName::Love};
  std::vector<TargetSetup> targets;
  std::vector<CharacterSetup> characters;
  // Boxes tagged "Decore" (centre, size), which stop arrows.
  std::vector<std::pair<Vector3, Vector3>> walls;
};

// The scene document of a test level: ground, the bow under its camera at (0, 2.3, 0)
// looking down the +z field, the level loader and the characters.
Json LevelDocument(const std::string& name, const LevelSetup& setup);

// The scene names the tests write; GameData's level list names them in this order.
inline const std::vector<std::string> kTestLevels = {"Test_A", "Test_B", "Test_C"};

class AppTest : public ::testing::Test {
 protected:
  AppTest();
  ~AppTest() override;

  // Writes `setup` as the scene `name` of the test assets.
  void WriteLevel(const std::string& name, const LevelSetup& setup);
  // Starts the toolkit, waits for the remote configuration and builds the shell.
  void Boot();
  // Loads `name` under the shell and lets the built-in player play it.
  AutoplayResult Autoplay(const std::string& name, double limitSeconds = 120);

  // Events of Firebase named `name`, oldest first.
  std::vector<sdk::EventLogEntry> Events(std::string_view name);
  bool Said(std::string_view fragment) const;
  std::string Transcript() const;
  game::CharacterArrowController* Character(game::CharacterType type) const;

  // The shipped assets, which the test assets start as a copy of.
  std::filesystem::path shipped_;
  engine::testing::TempDir assets_;
  engine::testing::TestWorld tw_;
  // The preference store, the event log and (once booted) the sdk stand-ins.
  archery::AppServices services_{tw_.dataDir()};
  std::unique_ptr<GameBoot> boot_;
  std::vector<std::string> lines_;
};

}  // namespace game::testing
