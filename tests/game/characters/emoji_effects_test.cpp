/*
 * Checks which effect objects a character switches on and off when a record hits it, alone or in a
 * couple. The fixture sets two characters 6 units apart; hitting first and then newcomer with one
 * record makes them walk together, and Pairing() waits until both are marked as a couple. The
 * effects are then read from the active flags of the character's own objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/character_arrow_controller.h"
#include "tests/game/characters/gameplay_fixture.h"

namespace game::testing {
namespace {

class EmojiEffectsTest : public GameplayTest {
 protected:
  EmojiEffectsTest()
      : first(MakeCharacter("first", CharacterType::char_man_1, {-3, 0, 0})),
        newcomer(MakeCharacter("newcomer", CharacterType::char_woman_1, {3, 0, 0})) {
    MakeGround();
    // Neither character is of the type this target asks for, so no couple made here can complete
    // the level.
    MakeLevel({Target(EmojiName::Scare, {CharacterType::char_man_5})}, {&first, &newcomer});
    tw_.Advance(0.2);
  }

  bool Pairing() {
    return tw_.RunUntil([&] { return first.isParing && newcomer.isParing; }, 10);
  }
  static std::vector<std::string> Shown(const CharacterArrowController& c) {
    std::vector<std::string> out;
    // Names come out in this fixed order, so expected lists must follow it: wing before halo.
    const std::pair<const char*, const engine::Ref<engine::GameObject>*> parts[] = {
        {"clown", &c.clownObject},
        {"wing", &c.objectWing},
        {"halo", &c.objectCircle},
        {"horn", &c.objectHorn},
        {"meat", &c.objectMeat}};
    for (const auto& [name, object] : parts) {
      if ((*object)->activeSelf()) out.push_back(name);
    }
    return out;
  }

  CharacterArrowController& first;
  CharacterArrowController& newcomer;
};

TEST_F(EmojiEffectsTest, AHitShowsTheAccessoriesOfItsEmojiOnly) {
  const std::pair<EmojiName, std::vector<std::string>> cases[] = {
      {EmojiName::Angel, {"wing", "halo"}},
      {EmojiName::Devil, {"horn"}},
      {EmojiName::Clown, {"clown"}},
      {EmojiName::Hungry, {}},
      {EmojiName::Love, {}},
  };
  for (const auto& [emoji, shown] : cases) {
    SCOPED_TRACE(ToString(emoji));
    // Switching all five on first makes the hit prove that it hides things too: for Hungry, hit
    // here without couple states, the list must end up empty.
    for (auto* o : {&first.clownObject, &first.objectWing, &first.objectCircle, &first.objectHorn,
                    &first.objectMeat}) {
      (*o)->SetActive(true);
    }
    first.PlayEmoji(Record(emoji));
    EXPECT_EQ(Shown(first), shown);
  }
}

TEST_F(EmojiEffectsTest, AHungryNewcomerOpensItsMouthWhileItsPartnerFeedsItTheMeat) {
  const EmojiRecord hungry =
      Record(EmojiName::Hungry, {EmojiCouple::HungryFeed, EmojiCouple::HungryOpenMouth});
  first.PlayEmoji(hungry);
  newcomer.PlayEmoji(hungry);
  ASSERT_TRUE(Pairing());
  // Pairing() can return at the first arrival, which marks both characters, so the other one needs
  // this extra time.
  tw_.Advance(0.3);  // both have arrived
  EXPECT_EQ(State(first), "HungryFeed");
  EXPECT_EQ(Shown(first), std::vector<std::string>{"meat"});
  EXPECT_EQ(State(newcomer), "HungryOpenMouth");
  EXPECT_TRUE(Shown(newcomer).empty());
}

TEST_F(EmojiEffectsTest, TheCoupleEffectOfTheCharacterHitLastFollowsTheRecordsSwitch) {
  // Gives the couple clip an event at 0.1 s, which the 0.5 s advance below passes in both runs.
  Clips().Add(engine::AnimationClip{"LoveCouple", 1, false, {{0.1f, "PlayActionLove"}}});
  for (const bool flag : {false, true}) {
    SCOPED_TRACE(flag);
    const EmojiRecord love = Record(EmojiName::Love, {EmojiCouple::LoveCouple});
    love->isPlayingOtherVfxCouple = flag;
    first.PlayEmoji(love);
    newcomer.PlayEmoji(love);
    ASSERT_TRUE(Pairing());
    tw_.Advance(0.5);
    EXPECT_TRUE(first.vfxLove->activeSelf()) << "the partner always shows it";
    EXPECT_EQ(newcomer.vfxLove->activeSelf(), flag);
    first.OtherReactionMove();
    newcomer.OtherReactionMove();
  }
}

TEST_F(EmojiEffectsTest, EachHitShowsAFreshEmotionBesideTheAuthoredOneThatGoesWhenItsBurstEnds) {
  const engine::Transform* emotions = first.ListEmotionObjects[0]->transform().parent();
  const auto copies = [&] {
    int n = 0;
    for (const engine::Transform* t : emotions->children()) {
      // A destroyed copy may still be listed under the parent, so those on their way out are not
      // counted.
      if (t->gameObject().name == "Love(Clone)" && !t->gameObject().IsDestroying()) ++n;
    }
    return n;
  };
  first.PlayEmoji(Record(EmojiName::Love));
  first.PlayEmoji(Record(EmojiName::Love));
  EXPECT_EQ(copies(), 2);
  EXPECT_FALSE(first.ListEmotionObjects[0]->gameObject().activeSelf()) << "the authored one rests";
  tw_.Advance(first.ListEmotionObjects[0]->lifetime + 0.1);
  EXPECT_EQ(copies(), 0) << "copies never pile up";
}

}  // namespace
}  // namespace game::testing
