/*
 * Hits three characters with emojis and checks who becomes partners, what the others do meanwhile
 * and what is left afterwards. The tests read the partner links right after PlayEmoji, then run
 * the world through Pairing until both partners have met. The shared loveA and loveB records
 * matter by identity: they carry the same emoji name, yet a match needs the same record object.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "game/characters/character_arrow_controller.h"
#include "tests/game/characters/gameplay_fixture.h"

namespace game::testing {
namespace {

using engine::math::Distance;

// Three characters standing apart on the ground, in a level whose target nobody meets here.
class PairingTest : public GameplayTest {
 protected:
  // The three members are references, so they have to be bound here, before the body makes the
  // ground and hands their addresses to the level.
  PairingTest()
      : c1(MakeCharacter("c1", CharacterType::char_man_1, {-3, 0, 0})),
        c2(MakeCharacter("c2", CharacterType::char_woman_1, {3, 0, 0})),
        c3(MakeCharacter("c3", CharacterType::char_man_2, {0, 0, 4})) {
    MakeGround();
    MakeLevel({Target(EmojiName::Sad, {CharacterType::char_man_5})}, {&c1, &c2, &c3});
    tw_.Advance(0.2);
  }

  // Both flags have to be up at the same moment, within a limit of 10. Callers assert the result,
  // because the later checks of place and state mean nothing without a meeting.
  bool Pairing(const CharacterArrowController& a, const CharacterArrowController& b) {
    return tw_.RunUntil([&] { return a.isParing && b.isParing; }, 10);
  }

  CharacterArrowController& c1;
  CharacterArrowController& c2;
  CharacterArrowController& c3;
  EmojiRecord loveA = Record(EmojiName::Love, {EmojiCouple::LoveCouple});
  EmojiRecord loveB = Record(EmojiName::Love, {EmojiCouple::LoveCouple});
};

TEST_F(PairingTest, CharactersPairOnlyWhenTheyHoldTheVeryRecordNotJustItsEmoji) {
  c1.PlayEmoji(loveA);
  c2.PlayEmoji(loveB);
  EXPECT_FALSE(c2.characterOtherSameEmoji) << "same emoji name, another record";
  EXPECT_EQ(State(c1), "LoveIdle");
  EXPECT_EQ(State(c2), "LoveIdle");

  // c1 still holds loveA, so this hit links c1 and c3 in both directions at once.
  c3.PlayEmoji(loveA);
  EXPECT_EQ(c3.characterOtherSameEmoji.get(), &c1);
  EXPECT_EQ(c1.characterOtherSameEmoji.get(), &c3);
  ASSERT_TRUE(Pairing(c1, c3));
  EXPECT_EQ(State(c1), "LoveCouple");
  EXPECT_EQ(State(c3), "LoveCouple");
  // They started 5 apart, from (-3, 0, 0) to (0, 0, 4), so a distance under 1.5 shows that they
  // walked together.
  EXPECT_LT(Distance(c1.transform().position(), c3.transform().position()), 1.5f);
  EXPECT_FALSE(c2.isParing);
  EXPECT_EQ(State(c2), "HappyClap") << "a character holding another record is a bystander";
  EXPECT_EQ(c2.currentEmojiAnimationData, loveB) << "a bystander keeps its own record";
}

TEST_F(PairingTest, AfterACoupleTheResetCharactersAreNeverChosenAsPartners) {
  c1.PlayEmoji(loveA);
  c3.PlayEmoji(loveA);
  ASSERT_TRUE(Pairing(c1, c3));
  ASSERT_TRUE(tw_.RunUntil([&] { return !c1.isParing; }, c1.standingTime + 1));
  for (CharacterArrowController* c : {&c1, &c2, &c3}) {
    // The emoji name could not tell a reset character from one that still holds loveA, since both
    // say Love; the record's identity does.
    EXPECT_NE(c->currentEmojiAnimationData, loveA) << c->gameObject().name;
    EXPECT_EQ(c->currentEmojiAnimationData->emojiName, EmojiName::Love)
        << "a blank record carries the first emoji";
  }

  c2.PlayEmoji(loveA);
  EXPECT_FALSE(c2.characterOtherSameEmoji);
  EXPECT_EQ(State(c2), "LoveIdle");
  c1.PlayEmoji(Record(EmojiName::Love));
  EXPECT_FALSE(c1.characterOtherSameEmoji) << "nobody holds a record made just now";
}

TEST_F(PairingTest, AThirdCharacterHitWithTheRecordReleasesTheFirstAndPairsWithTheLast) {
  c1.PlayEmoji(loveA);
  c2.PlayEmoji(loveA);
  ASSERT_TRUE(Pairing(c1, c2));

  const engine::Vector3 c2Stood = c2.transform().position();
  // c1 and c2 both hold loveA now. The one hit last, c2, is kept as partner and c1 is let go
  // within this call.
  c3.PlayEmoji(loveA);
  EXPECT_FALSE(c1.isParing);
  EXPECT_FALSE(c1.characterOtherSameEmoji);
  EXPECT_NE(c1.currentEmojiAnimationData, loveA) << "the released character is reset";
  EXPECT_EQ(c3.characterOtherSameEmoji.get(), &c2);
  EXPECT_EQ(c2.characterOtherSameEmoji.get(), &c3);
  ASSERT_TRUE(Pairing(c2, c3));
  EXPECT_GT(Distance(c2.transform().position(), c2Stood), 0.5f)
      << "a character that arrived before walks to its new partner too";
  EXPECT_EQ(State(c3), "LoveCouple");
  EXPECT_FALSE(c1.isParing);
}

TEST_F(PairingTest, HittingAPairingCharacterAgainFindsNoPartnerAndPlaysTheSingleAction) {
  c1.PlayEmoji(loveA);
  c2.PlayEmoji(loveA);
  ASSERT_TRUE(Pairing(c1, c2));

  c2.PlayEmoji(loveA);
  EXPECT_FALSE(c2.characterOtherSameEmoji);
  EXPECT_EQ(State(c2), "LoveIdle");
}

TEST_F(PairingTest, ABystanderThatStaysFacesTheCoupleUnlessItStandsOnTheMeetPoint) {
  const EmojiRecord sad = Record(EmojiName::Sad, {EmojiCouple::SadRain});
  const engine::Quaternion before = c3.transform().rotation();
  // The given meeting place is c3's own, which leaves no direction to turn to, so the rotation has
  // to stay.
  c3.PlayOtherReaction(sad, c3.transform());
  EXPECT_LT(engine::math::Angle(c3.transform().rotation(), before), 1e-3f);
  EXPECT_EQ(State(c3), "HappyClap");

  c3.PlayOtherReaction(sad, c1.transform());  // c1 stands to the left and behind
  const engine::Vector3 facing = c3.transform().forward();
  const engine::Vector3 toward =
      glm::normalize(c1.transform().position() - c3.transform().position());
  // The dot product of two unit vectors is the cosine of their angle, so 0.999 allows about 2.6
  // degrees.
  EXPECT_GT(glm::dot(facing, toward), 0.999f);
}

}  // namespace
}  // namespace game::testing
