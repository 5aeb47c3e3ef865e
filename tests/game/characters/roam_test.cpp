/*
 * Checks how characters move on their own: whether they walk at all, how long they stand at each
 * end of their path and whether they return after a hit. Each test builds its ground and
 * characters, runs simulated time and reads the move type, point index and animation state. A
 * roaming character goes to its roam point as index 0 and back to its origin as index 1.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "game/characters/character_arrow_controller.h"
#include "tests/game/characters/gameplay_fixture.h"

namespace game::testing {
namespace {

using engine::math::Distance;

class RoamTest : public GameplayTest {};

TEST_F(RoamTest, ARoamPointCloserThanOneAndAHalfMakesARoamingCharacterStand) {
  struct Case {
    float roamDistance;
    bool stands;
  };
  // 1.49 and 1.5 lie on either side of the limit, and 1.5 itself still roams.
  const Case cases[] = {{0.5f, true}, {1.49f, true}, {1.5f, false}, {4, false}};
  MakeGround();
  std::vector<CharacterArrowController*> characters;
  for (int i = 0; i < 4; ++i) {
    // The origins are at x = -9, -3, 3 and 9 while the paths run along z, so no path crosses
    // another.
    const engine::Vector3 origin(-9 + 6.f * i, 0, 0);
    characters.push_back(&MakeCharacter("c" + std::to_string(i), CharacterType::char_man_1, origin,
                                        origin + engine::Vector3(0, 0, cases[i].roamDistance)));
    EXPECT_EQ(characters.back()->moveType, MoveType::MoveLoop) << "authored as roaming";
  }
  tw_.Advance(0.1);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].roamDistance);
    EXPECT_EQ(characters[i]->moveType, cases[i].stands ? MoveType::Idle : MoveType::MoveLoop);
    EXPECT_EQ(State(*characters[i]), cases[i].stands ? "Idle" : "Walking");
  }
  // The time has to cover the longest path, which is 4, and still end before the walkers set off
  // again.
  tw_.Advance(4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].roamDistance);
    const CharacterArrowController& c = *characters[i];
    const engine::Vector3 origin = c.originTrans->position();
    const engine::Vector3 roam = c.roamPointTrans->position();
    if (cases[i].stands) {
      EXPECT_LT(Distance(c.transform().position(), origin), 0.01f);
      EXPECT_EQ(c.currentPoint(), -1);
    } else {
      EXPECT_LT(Distance(c.transform().position(), roam), 0.3f) << "walked to the roam point";
      EXPECT_EQ(State(c), "Idle") << "and stands there";
      EXPECT_NEAR(c.transform().position().y, 0, 0.01f) << "on the ground";
    }
  }
}

TEST_F(RoamTest, ARoamingCharacterStandsItsTimeAtEachPointAndWalksBack) {
  MakeGround();
  CharacterArrowController& c =
      MakeCharacter("c", CharacterType::char_woman_3, {0, 0, 0}, engine::Vector3(4, 0, 0));
  c.standingTime = 2;
  // The index changes when a walk begins, as the 1 at the start of the way back shows, so only
  // index and Idle together mean that it arrived.
  ASSERT_TRUE(tw_.RunUntil([&] { return c.currentPoint() == 0 && State(c) == "Idle"; }, 5));
  const double arrived = engine::Time::time();
  ASSERT_TRUE(tw_.RunUntil([&] { return State(c) == "Walking"; }, 5));
  EXPECT_NEAR(engine::Time::time() - arrived, c.standingTime, 0.05);
  EXPECT_EQ(c.currentPoint(), 1);
  ASSERT_TRUE(tw_.RunUntil([&] { return State(c) == "Idle"; }, 5));
  EXPECT_LT(Distance(c.transform().position(), c.originTrans->position()), 0.3f);
}

TEST_F(RoamTest, AStandingCharacterWalksBackToItsOriginAfterEveryHit) {
  MakeGround();
  CharacterArrowController& c = MakeCharacter("c", CharacterType::char_man_2, {3, 0, 2});
  c.standingTime = 1;
  MakeLevel({Target(EmojiName::Sad, {CharacterType::char_man_5})}, {&c});
  tw_.Advance(0.2);
  for (int hit = 0; hit < 3; ++hit) {
    SCOPED_TRACE(hit);
    c.PlayEmoji(Record(EmojiName::Love));
    EXPECT_EQ(State(c), "LoveIdle");
    // standingTime is 1, so the walk back has to begin within this limit of 2.
    ASSERT_TRUE(tw_.RunUntil([&] { return State(c) == "Walking"; }, 2));
    ASSERT_TRUE(tw_.RunUntil([&] { return State(c) == "Idle"; }, 2))
        << "it arrives even where it stood already";
    EXPECT_LT(Distance(c.transform().position(), c.originTrans->position()), 0.1f);
  }
}

}  // namespace
}  // namespace game::testing
