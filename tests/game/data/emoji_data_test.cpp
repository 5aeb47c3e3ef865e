/*
 * Checks the emoji data: enum members to and from text and JSON, the emoji asset loaded into
 * shared records, and a level target read by name. Records are compared by identity, so two
 * entries with the same emoji name stay different. The fixture points the global assets folder at
 * a temporary one and clears the resource cache before and after, because a loaded asset is kept
 * between calls.
 */
#include "game/data/emoji_data.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/resources.h"
#include "engine/core/paths.h"
#include "game/data/level_character_emoji_target.h"
#include "tests/support/test_world.h"

namespace game {
namespace {

TEST(EmojiTypes, MemberNamesAreTheTextsOnTheWire) {
  EXPECT_EQ(ToString(EmojiCouple::HungryOpenMouth), "HungryOpenMouth");
  // JSON also accepts numbers, so a member inserted in the middle would change the meaning of
  // numbers already stored.
  EXPECT_EQ(static_cast<int>(EmojiCouple::HungryOpenMouth), 11);
  EXPECT_EQ(ToString(static_cast<TagName>(1)), "Decore");
  EXPECT_EQ(ToString(EmojiName::None), "None");
  EXPECT_EQ(static_cast<int>(EmojiName::Scare), 10);
  EXPECT_EQ(ToString(EmojiOtherReaction::VomitDisappointed), "VomitDisappointed");
  EXPECT_EQ(ToString(CharacterType::char_woman_5), "char_woman_5");
  // A number without a member gives an empty text, while an unknown name gives nullopt; neither
  // throws, unlike the JSON reading.
  EXPECT_EQ(ToString(static_cast<EmojiName>(42)), "");
  EXPECT_EQ(FromString<EmojiAction>("DevilRise"), EmojiAction::DevilRise);
  EXPECT_EQ(FromString<EmojiAction>("devilrise"), std::nullopt) << "names are case-sensitive";
  EXPECT_EQ(FromString<MoveType>("MoveLoop"), MoveType::MoveLoop);
}

TEST(EmojiTypes, JsonTakesMemberNamesOrNumbersAndRefusesOthers) {
  EXPECT_EQ(nlohmann::json("Angel").get<EmojiName>(), EmojiName::Angel);
  EXPECT_EQ(nlohmann::json(9).get<EmojiName>(), EmojiName::Hungry);
  EXPECT_EQ(nlohmann::json(EmojiCouple::ClownHit).dump(), "\"ClownHit\"");
  // 99 has no member and 1.5 is not cut down to 1. Each of these throws instead of falling back to
  // a default.
  for (const char* bad : {R"("Lovely")", "99", "1.5", "true", "null"}) {
    EXPECT_THROW(nlohmann::json::parse(bad).get<EmojiName>(), nlohmann::json::exception) << bad;
  }
}

class EmojiDataTest : public ::testing::Test {
 protected:
  EmojiDataTest() {
    engine::SetAssetsDir(assets_.path());
    engine::Resources::ClearCache();
    std::filesystem::create_directories(assets_.path() / "resources");
  }
  ~EmojiDataTest() override {
    engine::Resources::ClearCache();
    engine::SetAssetsDir({});
  }
  engine::testing::TempDir assets_;
};

TEST_F(EmojiDataTest, EveryAuthoredRecordIsItsOwnSharedObjectAndABlankIsNoneOfThem) {
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Instance loads it.
  std::ofstream(assets_.path() / "resources" / "EmojiData.json") << R"({"emojiAnimationData": [
    {"emojiName": "Love", "emojiAction": "LoveIdle", "emojiCouples": ["LoveCouple"],
     "emojiOtherReaction": "HappyClap", "emojiOtherName": "Happy", "_distanceCenter": 0.5},
    {"emojiName": "Love", "emojiAction": "LoveIdle"},
    {"emojiName": "Hungry", "emojiAction": "HungryIdle",
     "emojiCouples": ["HungryFeed", "HungryOpenMouth"], "isPlayingOtherVfxCouple": false}]})";
  EmojiData& data = EmojiData::Instance();
  ASSERT_EQ(data.emojiAnimationData.size(), 3u);
  const EmojiRecord& love = data.emojiAnimationData[0];
  EXPECT_EQ(love->emojiOtherReaction, EmojiOtherReaction::HappyClap);
  EXPECT_FLOAT_EQ(love->_distanceCenter, 0.5f);
  // The second entry leaves this field out, so 0.2 is the type's own default.
  EXPECT_FLOAT_EQ(data.emojiAnimationData[1]->_distanceCenter, 0.2f);
  EXPECT_NE(love, data.emojiAnimationData[1]) << "same emoji name, different records";
  EXPECT_EQ(data.emojiAnimationData[2]->emojiCouples,
            (std::vector<EmojiCouple>{EmojiCouple::HungryFeed, EmojiCouple::HungryOpenMouth}));
  EXPECT_FALSE(data.emojiAnimationData[2]->isPlayingOtherVfxCouple);
  // Repeated calls return the same object, which keeps the identity of its records stable for all
  // callers.
  EXPECT_EQ(&EmojiData::Instance(), &data);
  EmojiRecord blank = EmojiAnimationData::Blank();
  EXPECT_EQ(blank->emojiName, EmojiName::Love) << "a blank record holds the first member";
  // A blank is a separate object, so sharing the name Love does not make it equal to the authored
  // record.
  EXPECT_NE(blank, love);
}

TEST(LevelTarget, ReadsItsEmojiAndCharacterTypesByName) {
  LevelCharacterEmojiTarget t;
  engine::ReadFields(t, nlohmann::json::parse(R"({"iconTarget": "target_angry",
      "emojiName": "Angry", "characterTypes": ["char_man_2", "char_woman_1"]})"));
  EXPECT_EQ(t.emojiName, EmojiName::Angry);
  EXPECT_EQ(t.characterTypes,
            (std::vector<CharacterType>{CharacterType::char_man_2, CharacterType::char_woman_1}));
  EXPECT_EQ(t.iconTarget, "target_angry");
}

}  // namespace
}  // namespace game
