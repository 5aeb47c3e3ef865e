/*
 * Drives two clowns through a throw: both are hit with one shared record, the first one hit plays
 * ClownThrow, and its clip's event sends a copy of the hidden pie along an arc to the other. The
 * tests wait for that copy by its name, "thrower_pie(Clone)", and then check the struck clown, its
 * splash and the level. One test predicts the landing time from the arc; the others make a clown
 * let go of the record before the throw or during the flight.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/tween/tween_path.h"
#include "game/characters/character_arrow_controller.h"
#include "tests/game/characters/gameplay_fixture.h"

namespace game::testing {
namespace {

constexpr float kThrowEventTime = 0.5f;
constexpr double kFrame = 1.0 / 60;

// Two standing clowns; the one hit first throws from its hand when its throw animation
// reaches its event. The level's only target is this clown couple.
class ClownThrowTest : public GameplayTest {
 protected:
  void SetUp() override {
    // The base fixture adds each state's clip without events, so this one carries the event that
    // starts the throw, 0.5 s into a one-second clip.
    Clips().Add(engine::AnimationClip{
        "ClownThrow", 1, false, {{kThrowEventTime, "PlayClownThrowObjectMoveInParabola"}}});
    MakeGround();
  }

  CharacterArrowController& MakeClown(const std::string& name, CharacterType type,
                                      engine::Vector3 at) {
    CharacterArrowController& c = MakeCharacter(name, type, at);
    engine::GameObject& pie = engine::GameObject::Create(name + "_pie");
    pie.transform().SetParent(&c.transform(), false);
    pie.transform().SetLocalPosition({0.3f, 1.5f, 0.2f});
    pie.SetActive(false);
    c.clownThrowObject = &pie.transform();
    engine::GameObject& splash = engine::GameObject::Create(name + "_splash");
    splash.transform().SetParent(&c.transform(), false);
    splash.SetActive(false);
    c.vfxClownhHit = splash.AddComponent<engine::ParticleBurst>();
    return c;
  }

  // The order gives the roles: the clown hit first takes ClownThrow, the other ClownHit. Record()
  // builds a new record on each call, so the tests pass this one to both clowns.
  EmojiRecord clown = Record(EmojiName::Clown, {EmojiCouple::ClownThrow, EmojiCouple::ClownHit});
};

// The throw's flight time is its arc's length over the speed, so the farther pair waits longer.
class ClownThrowDistanceTest : public ClownThrowTest,
                               public ::testing::WithParamInterface<float> {};

TEST_P(ClownThrowDistanceTest, TheStruckClownPlaysItsHitWhenTheObjectLandsFlyingAtSpeedSix) {
  const float distance = GetParam();
  CharacterArrowController& thrower =
      MakeClown("thrower", CharacterType::char_man_3, {-distance / 2, 0, 0});
  CharacterArrowController& struck =
      MakeClown("struck", CharacterType::char_woman_2, {distance / 2, 0, 0});
  LevelLoader& level = MakeLevel(
      {Target(EmojiName::Clown, {CharacterType::char_man_3, CharacterType::char_woman_2})},
      {&thrower, &struck});
  tw_.Advance(0.2);

  thrower.PlayEmoji(clown);
  struck.PlayEmoji(clown);
  const double hit = engine::Time::time();
  EXPECT_EQ(State(thrower), "ClownThrow");
  EXPECT_EQ(State(struck), "Idle");

  ASSERT_TRUE(tw_.RunUntil([&] { return engine::GameObject::Find("thrower_pie(Clone)"); }, 2));
  const double thrown = engine::Time::time();
  EXPECT_NEAR(thrown - hit, kThrowEventTime, 2 * kFrame) << "thrown by the animation event";
  const engine::Vector3 start = thrower.clownThrowObject->position();
  const engine::Vector3 end = struck.transform().position() + engine::Vector3(0, 1, 0);
  std::vector<engine::Vector3> arc;
  // Rebuilds the expected path from 21 points: the straight line plus a sine bump that is zero at
  // both ends and 1.2 high at i = 10. At speed six, 3 units take 0.5 s and 9 units 1.5 s, but the
  // arc is longer than its straight line, so its measured length is used.
  for (int i = 0; i <= 20; ++i) {
    const float t = i / 20.f;
    engine::Vector3 p = start + t * (end - start);
    p.y += std::sin(t * engine::math::kPi) * 1.2f;
    arc.push_back(p);
  }
  const double flight = engine::TweenPath(arc, engine::PathType::CatmullRom).length() / 6.0;

  // Stops two frames, about 0.033 s, before the predicted landing, so a hit that comes too early
  // fails here and one that comes too late fails the checks after it.
  ASSERT_TRUE(tw_.RunUntil([&] { return engine::Time::time() >= thrown + flight - 2 * kFrame; }));
  EXPECT_EQ(State(struck), "Idle") << "nothing has landed yet";
  EXPECT_FALSE(level.isCompleted);
  ASSERT_TRUE(tw_.RunUntil([&] { return State(struck) == "ClownHit"; }, 1));
  EXPECT_NEAR(engine::Time::time() - thrown, flight, 2 * kFrame);
  EXPECT_EQ(engine::GameObject::Find("thrower_pie(Clone)"), nullptr) << "the thrown copy is gone";
  EXPECT_FALSE(thrower.clownThrowObject->gameObject().activeSelf()) << "the template stays";
  EXPECT_TRUE(struck.vfxClownhHit->isPlaying());
  EXPECT_TRUE(level.isCompleted) << "the couple completes when the object lands";
  EXPECT_FALSE(thrower.isParing || struck.isParing) << "clowns never pair";
}

// The two flights differ by well over half a second, far more than the two-frame tolerance, so a
// fixed delay could not pass both.
INSTANTIATE_TEST_SUITE_P(NearAndFar, ClownThrowDistanceTest, ::testing::Values(3.f, 9.f));

TEST_F(ClownThrowTest, NothingIsThrownWhenNoClownHoldsTheRecordAnyMore) {
  CharacterArrowController& thrower = MakeClown("thrower", CharacterType::char_man_3, {0, 0, 0});
  CharacterArrowController& other = MakeClown("other", CharacterType::char_woman_2, {3, 0, 0});
  LevelLoader& level = MakeLevel(
      {Target(EmojiName::Clown, {CharacterType::char_man_3, CharacterType::char_woman_2})},
      {&thrower, &other});
  tw_.Advance(0.2);
  thrower.PlayEmoji(clown);
  other.PlayEmoji(clown);
  other.OtherReactionMove();  // reset before the throw event fires
  // At 0.6 s the event time has passed, and a pie thrown at 0.5 s would still be in the air over 3
  // units, so a missing copy means that none was thrown.
  tw_.Advance(kThrowEventTime + 0.1);
  EXPECT_EQ(engine::GameObject::Find("thrower_pie(Clone)"), nullptr);
  tw_.Advance(3);
  EXPECT_FALSE(level.isCompleted);
}

// While the cake flies, the couple can break up: the thrower reset by another couple's end,
// the struck clown hit with another emoji. The cake still lands, but no target is met by
// clowns who no longer hold the record.
TEST_F(ClownThrowTest, AThrowLandingAfterTheClownsLetGoOfTheRecordCompletesNothing) {
  struct Case {
    const char* what;
    bool resetThrower;
  };
  for (const Case& c :
       {Case{"the thrower is reset", true}, Case{"the struck clown changes", false}}) {
    SCOPED_TRACE(c.what);
    CharacterArrowController& thrower = MakeClown("thrower", CharacterType::char_man_3, {0, 0, 0});
    CharacterArrowController& struck = MakeClown("struck", CharacterType::char_woman_2, {8, 0, 0});
    LevelLoader& level = MakeLevel(
        {Target(EmojiName::Clown, {CharacterType::char_man_3, CharacterType::char_woman_2})},
        {&thrower, &struck});
    tw_.Advance(0.2);
    thrower.PlayEmoji(clown);
    struck.PlayEmoji(clown);
    ASSERT_TRUE(tw_.RunUntil([&] { return engine::GameObject::Find("thrower_pie(Clone)"); }, 2));
    if (c.resetThrower) {
      thrower.OtherReactionMove();
    } else {
      struck.PlayEmoji(Record(EmojiName::Love));
    }
    // The splash marks the landing here, since the struck clown is not expected to reach ClownHit
    // in either case.
    ASSERT_TRUE(tw_.RunUntil([&] { return struck.vfxClownhHit->isPlaying(); }, 5))
        << "the cake lands";
    tw_.Advance(0.1);
    EXPECT_NE(State(struck), "ClownHit");
    EXPECT_FALSE(level.isCompleted);
    EXPECT_EQ(level.countCompleted, 0);
    // Both passes use the same object names, so the first pass's objects must be gone before Find
    // looks for the next copy.
    for (engine::GameObject* o : {&thrower.gameObject(), &struck.gameObject(), &level.gameObject()})
      engine::Destroy(o);
    tw_.Advance(0.1);
  }
}

}  // namespace
}  // namespace game::testing
