// The careless player: it shoots at random, sees what a player would see, and tells a
// frozen couple or a target completed without its emoji from a game that behaves.

#include "game/autoplay/random_play.h"

#include <gtest/gtest.h>

#include <string>

#include "game/level/game_controller.h"
#include "game/level/level_flow.h"
#include "game/level/level_loader.h"
#include "tests/game/autoplay/autoplay_fixture.h"

namespace game::testing {
namespace {

class RandomPlayTest : public AppTest {
 protected:
  void SetUp() override {
    LevelSetup level;
    level.emojis = {EmojiName::Love, EmojiName::Angry};
    level.targets = {{EmojiName::Angry, {CharacterType::char_man_1}},
                     {EmojiName::Love, {CharacterType::char_man_2, CharacterType::char_woman_1}}};
    level.characters = {{"c1", CharacterType::char_man_1, {-3, 0, 10}},
                        {"c2", CharacterType::char_man_2, {0, 0, 12}, Vector3(2, 0, 14)},
                        {"c3", CharacterType::char_woman_1, {3, 0, 10}}};
    WriteLevel("Test_A", level);
    Boot();
    ASSERT_TRUE(LevelFlow::Load("Test_A"));
    options.playSeconds = 12;
    options.quietSeconds = 8;
    options.print = [this](const std::string& line) { lines_.push_back(line); };
  }

  // Plays to the end; `meddle` runs after every frame.
  RandomPlayResult Play(const std::function<void()>& meddle = {}) {
    RandomPlay player(options);
    while (player.Step()) {
      tw_.world().Tick();
      if (meddle) meddle();
    }
    return player.result();
  }

  RandomPlayOptions options;
};

TEST_F(RandomPlayTest, ItShootsAtRandomAndFindsNoFaultInAGameThatBehaves) {
  const RandomPlayResult result = Play();
  EXPECT_TRUE(result.ok()) << Transcript();
  EXPECT_GE(result.shots, 4) << "a shot every 0.3 to 2.5 s, aiming included";
  EXPECT_GT(result.hits, 0) << Transcript();
  EXPECT_GE(result.pairingLimit, 1 + kPairingSlack) << "the characters pose 1 s";
  EXPECT_TRUE(Said("random play Test_A: ")) << Transcript();
  EXPECT_TRUE(Said(", no faults")) << Transcript();
}

TEST_F(RandomPlayTest, ACharacterLeftPairingIsReportedAsAFrozenCouple) {
  const RandomPlayResult result = Play([this] {
    // A couple that never ends: c3 stays marked as pairing from the first frames on.
    if (CharacterArrowController* c = Character(CharacterType::char_woman_1)) c->isParing = true;
  });
  ASSERT_FALSE(result.ok());
  EXPECT_GT(result.longestPairing, result.pairingLimit);
  EXPECT_TRUE(Said("fault: char_woman_1 has been pairing for")) << Transcript();
  EXPECT_TRUE(Said("1 faults")) << Transcript();
}

TEST_F(RandomPlayTest, ATargetCompletedWithoutItsEmojiIsReported) {
  bool done = false;
  const RandomPlayResult result = Play([&] {
    LevelLoader* level = LevelLoader::instance();
    const GameController* controller = GameController::instance();
    if (done || !level || !controller || !controller->clickArrow) return;
    // The moment play starts, before any arrow: nobody shows Angry.
    done = true;
    level->ChecKWin(EmojiName::Angry, {CharacterType::char_man_1});
  });
  ASSERT_TRUE(done);
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(
      Said("fault: target 1 (Angry × char_man_1) was completed while no such character "
           "showed its emoji"))
      << Transcript();
}

}  // namespace
}  // namespace game::testing
