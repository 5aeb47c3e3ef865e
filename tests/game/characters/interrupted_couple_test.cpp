#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "game/characters/character_arrow_controller.h"
#include "tests/game/characters/gameplay_fixture.h"

namespace game::testing {
namespace {

using engine::math::Distance;

constexpr CharacterType M1 = CharacterType::char_man_1;
constexpr CharacterType M2 = CharacterType::char_man_2;
constexpr CharacterType M3 = CharacterType::char_man_3;
constexpr CharacterType W1 = CharacterType::char_woman_1;
constexpr CharacterType W2 = CharacterType::char_woman_2;
constexpr CharacterType W3 = CharacterType::char_woman_3;

// Couples whose plans are upset by later hits: a partner who changes her emoji before he
// arrives, a second couple (or a clown's throw) arriving while a first one poses, a partner
// hit where it stands. The level's one target is the Love couple of man_1 and woman_1.
class InterruptedCoupleTest : public GameplayTest {
 protected:
  InterruptedCoupleTest() { MakeGround(); }

  LevelLoader& Level(std::vector<CharacterArrowController*> characters) {
    LevelLoader& level = MakeLevel({Target(EmojiName::Love, {M1, W1})}, std::move(characters));
    tw_.Advance(0.2);
    return level;
  }

  // Every character is done with couples: nobody pairing, nobody with a partner.
  static bool Free(std::initializer_list<const CharacterArrowController*> characters) {
    for (const CharacterArrowController* c : characters) {
      if (c->isParing || c->characterOtherSameEmoji) return false;
    }
    return true;
  }

  EmojiRecord love = Record(EmojiName::Love, {EmojiCouple::LoveCouple});
  EmojiRecord angry = Record(EmojiName::Angry, {EmojiCouple::AngryFight});
  EmojiRecord cool = Record(EmojiName::Cool, {EmojiCouple::CoolDance});
  EmojiRecord clown = Record(EmojiName::Clown, {EmojiCouple::ClownThrow, EmojiCouple::ClownHit});
};

TEST_F(InterruptedCoupleTest, APartnerWhoChangedHerEmojiBeforeHeArrivesMakesNoCouple) {
  CharacterArrowController& woman = MakeCharacter("woman_1", W1, {4, 0, 0});
  CharacterArrowController& man = MakeCharacter("man_1", M1, {-4, 0, 0});
  LevelLoader& level = Level({&woman, &man});

  woman.PlayEmoji(love);
  man.PlayEmoji(love);
  ASSERT_EQ(man.characterOtherSameEmoji.get(), &woman);
  tw_.Advance(0.5);
  woman.PlayEmoji(angry);  // she stops where she is and shows Angry
  ASSERT_EQ(State(woman), "AngryIdle");

  // He walks on to where she stands; on arrival she no longer holds his record.
  ASSERT_TRUE(tw_.RunUntil([&] { return State(man) != "Walking"; }, 10));
  tw_.Advance(0.5);
  EXPECT_EQ(level.countCompleted, 0) << "she shows Angry: the Love couple is not met";
  EXPECT_FALSE(level.isCompleted);
  EXPECT_FALSE(man.isParing);
  EXPECT_FALSE(woman.isParing) << "she was never in his couple";
  EXPECT_FALSE(man.characterOtherSameEmoji);
  EXPECT_NE(State(man), "LoveCouple");
  EXPECT_EQ(man.currentEmojiAnimationData, love) << "he keeps his emoji";
  EXPECT_EQ(woman.currentEmojiAnimationData, angry);
  // ... and goes back to roaming (a standing character walks back to its origin; it stops
  // short by the stopping distance of the couple's walk).
  ASSERT_TRUE(tw_.RunUntil(
      [&] { return Distance(man.transform().position(), man.originTrans->position()) < 1.2f; },
      10));
  EXPECT_EQ(level.countCompleted, 0);
}

// Both couples arrive: the first poses, the second arrives `into` seconds later. Each of
// the first couple must still end its pose after standingTime and walk on.
TEST_F(InterruptedCoupleTest, ACoupleArrivingDuringAnotherCouplesPoseLetsThatPoseEnd) {
  CharacterArrowController& a1 = MakeCharacter("a1", M2, {-6, 0, 0});
  CharacterArrowController& a2 = MakeCharacter("a2", W2, {-5, 0, 0});
  CharacterArrowController& b1 = MakeCharacter("b1", M3, {5, 0, 3});
  CharacterArrowController& b2 = MakeCharacter("b2", W3, {6, 0, 3});
  CharacterArrowController& bystander = MakeCharacter("bystander", M1, {0, 0, 6});
  for (CharacterArrowController* c : {&a1, &a2, &b1, &b2}) c->standingTime = 3;
  Level({&a1, &a2, &b1, &b2, &bystander});

  a1.PlayEmoji(angry);
  a2.PlayEmoji(angry);
  ASSERT_TRUE(tw_.RunUntil([&] { return a1.isParing && a2.isParing; }, 5));
  const double posed = engine::Time::time();
  tw_.Advance(1.4);
  b1.PlayEmoji(cool);
  b2.PlayEmoji(cool);
  ASSERT_TRUE(tw_.RunUntil([&] { return b1.isParing && b2.isParing; }, 5));

  ASSERT_TRUE(tw_.RunUntil(
      [&] {
        return Free({&a1, &a2});
      },
      5))
      << "the first couple still poses " << engine::Time::time() - posed << " s after arriving";
  EXPECT_NEAR(engine::Time::time() - posed, a1.standingTime, 0.3)
      << "it ends when its own pose is over";
  ASSERT_TRUE(tw_.RunUntil([&] { return Free({&a1, &a2, &b1, &b2}); }, 5));
  // Everybody walks on: nobody is left holding a couple's record.
  tw_.Advance(1);
  for (CharacterArrowController* c : {&a1, &a2, &b1, &b2}) {
    EXPECT_NE(c->currentEmojiAnimationData, angry) << c->gameObject().name;
    EXPECT_NE(c->currentEmojiAnimationData, cool) << c->gameObject().name;
  }
}

TEST_F(InterruptedCoupleTest, AClownThrowLandingDuringACouplesPoseLetsThatPoseEnd) {
  CharacterArrowController& a1 = MakeCharacter("a1", M2, {-6, 0, 0});
  CharacterArrowController& a2 = MakeCharacter("a2", W2, {-5, 0, 0});
  CharacterArrowController& thrower = MakeCharacter("thrower", M3, {4, 0, 3});
  CharacterArrowController& struck = MakeCharacter("struck", W3, {6, 0, 3});
  engine::GameObject& pie = engine::GameObject::Create("pie");
  pie.transform().SetParent(&thrower.transform(), false);
  pie.transform().SetLocalPosition({0.3f, 1.5f, 0.2f});
  pie.SetActive(false);
  thrower.clownThrowObject = &pie.transform();
  for (CharacterArrowController* c : {&a1, &a2}) c->standingTime = 3;
  Level({&a1, &a2, &thrower, &struck});

  a1.PlayEmoji(angry);
  a2.PlayEmoji(angry);
  ASSERT_TRUE(tw_.RunUntil([&] { return a1.isParing && a2.isParing; }, 5));
  const double posed = engine::Time::time();
  thrower.PlayEmoji(clown);
  struck.PlayEmoji(clown);
  thrower.PlayClownThrowObjectMoveInParabola();  // what its throw animation fires
  ASSERT_TRUE(tw_.RunUntil([&] { return State(struck) == "ClownHit"; }, 3)) << "the throw lands";

  ASSERT_TRUE(tw_.RunUntil(
      [&] {
        return Free({&a1, &a2});
      },
      5))
      << "the couple still poses " << engine::Time::time() - posed << " s after arriving";
  EXPECT_NEAR(engine::Time::time() - posed, a1.standingTime, 0.3);
}

// A character hit again with its record while it poses finds no partner and plays the single
// action; it is no longer in a couple, so it must not stay marked as pairing.
TEST_F(InterruptedCoupleTest, APosingCharacterHitAgainWithItsRecordLeavesTheCouple) {
  CharacterArrowController& a1 = MakeCharacter("a1", M2, {-1, 0, 0});
  CharacterArrowController& a2 = MakeCharacter("a2", W2, {1, 0, 0});
  Level({&a1, &a2});

  a1.PlayEmoji(angry);
  a2.PlayEmoji(angry);
  ASSERT_TRUE(tw_.RunUntil([&] { return a1.isParing && a2.isParing; }, 5));
  a2.PlayEmoji(angry);
  EXPECT_EQ(State(a2), "AngryIdle");
  ASSERT_TRUE(tw_.RunUntil(
      [&] {
        return Free({&a1, &a2});
      },
      a2.standingTime + 2))
      << "a2 pairing " << a2.isParing << ", a1 pairing " << a1.isParing;
}

// The partner stands at its roam point when the second hit finds it. Whatever ends a walk
// early (an agent that stops short, a walk that reports arrival at once), the couple is
// judged only once the two are together: from afar the walker walks on.
TEST_F(InterruptedCoupleTest, ACoupleIsJudgedOnlyOnceThePartnersAreTogether) {
  CharacterArrowController& woman =
      MakeCharacter("woman_1", W1, {6, 0, 0}, engine::Vector3(6, 0, 4));
  CharacterArrowController& man = MakeCharacter("man_1", M1, {-6, 0, 0});
  woman.standingTime = 20;
  LevelLoader& level = Level({&woman, &man});
  ASSERT_TRUE(tw_.RunUntil([&] { return woman.currentPoint() == 0 && State(woman) == "Idle"; }, 8))
      << "she stands at her roam point";

  woman.PlayEmoji(love);
  tw_.Advance(0.5);
  man.PlayEmoji(love);
  tw_.Advance(0.2);
  ASSERT_TRUE(man.OnDestinationReached);
  man.OnDestinationReached();  // his walk says it is over while they are 10 m apart
  EXPECT_FALSE(man.isParing);
  EXPECT_FALSE(woman.isParing);
  EXPECT_EQ(level.countCompleted, 0) << "the couple counted from a distance";
  EXPECT_EQ(State(man), "Walking") << "he walks on";

  ASSERT_TRUE(tw_.RunUntil([&] { return level.countCompleted > 0; }, 15));
  EXPECT_LT(Distance(man.transform().position(), woman.transform().position()),
            2 * love->_distanceCenter + CharacterArrowController::kCoupleReach);
  EXPECT_TRUE(man.isParing && woman.isParing);
}

// The partner that a couple's first arrival marks as pairing but that never arrives itself
// (its walk stopped) has no end of its own: it stops pairing when the first one leaves the
// couple, by another emoji or by the end of its pose.
TEST_F(InterruptedCoupleTest, APartnerThatNeverArrivedStopsPairingWhenTheOtherLeaves) {
  struct Case {
    const char* what;
    bool hitAgain;
  };
  for (const Case& c : {Case{"hit with another emoji", true}, Case{"its pose ends", false}}) {
    SCOPED_TRACE(c.what);
    CharacterArrowController& a = MakeCharacter("a", M2, {-3, 0, 0});
    CharacterArrowController& b = MakeCharacter("b", W2, {3, 0, 0});
    a.standingTime = 2;
    LevelLoader& level = Level({&a, &b});
    a.PlayEmoji(angry);
    b.PlayEmoji(angry);
    b.StopMove();  // b stays where it is; a walks all the way
    ASSERT_TRUE(tw_.RunUntil([&] { return a.isParing; }, 5));
    ASSERT_TRUE(b.isParing) << "a's arrival makes the couple";
    if (c.hitAgain) {
      a.PlayEmoji(cool);
      EXPECT_FALSE(b.isParing);
    } else {
      ASSERT_TRUE(tw_.RunUntil([&] { return !a.isParing; }, a.standingTime + 0.5));
      EXPECT_FALSE(b.isParing);
    }
    tw_.Advance(0.5);
    EXPECT_TRUE(Free({&a, &b}));
    for (engine::GameObject* o : {&a.gameObject(), &b.gameObject(), &level.gameObject()})
      engine::Destroy(o);
    tw_.Advance(0.1);
  }
}

// The one who arrives last poses only until its partner's pose ends: a couple ends together.
TEST_F(InterruptedCoupleTest, ThePartnerArrivingLateEndsItsPoseWithTheOther) {
  CharacterArrowController& a = MakeCharacter("a", M2, {-3, 0, 0});
  CharacterArrowController& b = MakeCharacter("b", W2, {3, 0, 0});
  a.standingTime = b.standingTime = 3;
  Level({&a, &b});
  a.PlayEmoji(angry);
  b.PlayEmoji(angry);
  b.StopMove();
  ASSERT_TRUE(tw_.RunUntil([&] { return a.isParing; }, 5));
  const double posed = engine::Time::time();
  tw_.Advance(1.5);
  b.MoveToMeetPoint(a.transform(), true, 0);  // b finally comes over
  ASSERT_TRUE(tw_.RunUntil([&] { return b.isParing && State(b) == "AngryFight"; }, 2));
  ASSERT_TRUE(tw_.RunUntil([&] { return Free({&a, &b}); }, 5));
  EXPECT_NEAR(engine::Time::time() - posed, a.standingTime, 0.1) << "both end when a's pose does";
}

}  // namespace
}  // namespace game::testing
