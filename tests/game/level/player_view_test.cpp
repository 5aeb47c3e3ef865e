// What the built-in player sees of the game: the level's progress, each character with the
// emoji it shows and its partner (by the level's order, also once a character is gone), the
// character hit last, the screens, the bow and what became of a loosed arrow.
#include "game/level/player_view.h"

#include <gtest/gtest.h>

#include "engine/input/input_injector.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/ui_objects.h"
#include "game/bow/arrow.h"
#include "tests/game/level/level_fixture.h"

namespace game::testing {
namespace {

constexpr CharacterType M1 = CharacterType::char_man_1;
constexpr CharacterType M2 = CharacterType::char_man_2;
constexpr CharacterType W1 = CharacterType::char_woman_1;
constexpr engine::Vector2 kOpenScreen{270, 600};  // nothing of the UI lies there

using PlayerViewTest = LevelTest;

// Looks at the game twice, before any hit and after one character is destroyed, to show that
// indices in a view belong to that view alone.
TEST_F(PlayerViewTest, ShowsTheCharactersTheirEmojisAndCouplesInTheLevelsOrder) {
  MakeGround();
  MakeShell();
  // MakeShell leaves the menu without buttons, so the one that the view should report as
  // playButton is added here.
  engine::ui::Button& play = MakeButton("BtnPlay", *menu, {0, 0});
  CharacterArrowController& man1 = MakeCharacter("man1", M1, {-4, 0, -2});
  CharacterArrowController& man2 = MakeCharacter("man2", M2, {0, 0, 4});
  CharacterArrowController& woman1 = MakeCharacter("woman1", W1, {4, 0, -2});
  MakeLevel({Target(EmojiName::Love, {M1}), Target(EmojiName::Angry, {M2, W1})},
            {&man1, &man2, &woman1}, {EmojiName::Love, EmojiName::Angry});
  tw_.Frames(2);

  PlayerView view = LookAtGame();
  ASSERT_TRUE(view.level && view.shell);
  EXPECT_FALSE(view.bow) << "no bow in this level";
  EXPECT_EQ(view.level->targets.size(), 2u);
  EXPECT_EQ(view.level->currentTarget, 0);
  // -1 means that no character has been hit yet; otherwise lastHit is an index into the view's
  // characters.
  EXPECT_EQ(view.level->lastHit, -1);
  ASSERT_EQ(view.level->characters.size(), 3u);
  EXPECT_EQ(view.level->characters[2].type, W1);
  EXPECT_EQ(view.level->characters[2].feet, woman1.transform().position());
  EXPECT_TRUE(view.shell->menuUp);
  EXPECT_FALSE(view.shell->hudUp);
  EXPECT_EQ(view.shell->playButton.get(), &play.gameObject());

  // Completes the Love target first, so that the Angry hits below count towards the current
  // target.
  man1.PlayEmoji(Record(EmojiName::Love));
  const EmojiRecord angry = Record(EmojiName::Angry, {EmojiCouple::AngryFight});
  woman1.PlayEmoji(angry);
  man2.PlayEmoji(angry);
  // He is the first entry in the level's list, so removing him shifts the index of everyone after
  // him.
  engine::Destroy(man1.gameObject());
  tw_.Frames(1);

  // A view is a snapshot, so the game has to be looked at again after the hits. seenMan2 and
  // seenWoman1 below refer into this one and would not survive another assignment to view.
  view = LookAtGame();
  ASSERT_TRUE(view.level);
  // Only Love is done: man2 is still walking to woman1, and Angry waits until they meet.
  EXPECT_EQ(view.level->targetsDone, 1);
  EXPECT_EQ(view.level->currentTarget, 1);
  // man1 is gone: man2 and woman1 are entries 0 and 1 now, and still each other's partner.
  ASSERT_EQ(view.level->characters.size(), 2u);
  const SeenCharacter& seenMan2 = view.level->characters[0];
  const SeenCharacter& seenWoman1 = view.level->characters[1];
  EXPECT_EQ(seenMan2.object.get(), &man2.gameObject());
  EXPECT_EQ(seenMan2.emoji, angry);
  EXPECT_EQ(seenWoman1.emoji, angry);
  // Partners are indices into the characters still present. By the level's own list these would be
  // 2 for man2 and 1 for woman1.
  EXPECT_EQ(seenMan2.partner, 1);
  EXPECT_EQ(seenWoman1.partner, 0);
  EXPECT_EQ(view.level->PartnerOf(seenMan2), &seenWoman1);
  EXPECT_EQ(view.level->lastHit, 0) << "man2 was hit last";
  EXPECT_TRUE(seenMan2.walking) << "walking to her";
  ASSERT_TRUE(seenMan2.animation);
  EXPECT_EQ(*seenMan2.animation, "Walking");
  EXPECT_EQ(view.level->Find(engine::Ref<engine::GameObject>(woman1.gameObject())), &seenWoman1);
}

TEST_F(PlayerViewTest, ALoosedArrowHitsACharacterStopsAtSceneryOrIsGone) {
  MakeGround();
  CharacterArrowController& man = MakeCharacter("man", M1, {0, 0, 0});
  // The second target asks for a type that isn't in the level, so hitting the man can't win it and
  // the bow can go on to a second shot.
  MakeLevel({Target(EmojiName::Cool, {M1}), Target(EmojiName::Cool, {M2})}, {&man});
  Bow& bow = MakeBow();
  tw_.Frames(2);
  PlayerView view = LookAtGame();
  ASSERT_TRUE(view.bow);
  EXPECT_EQ(view.bow->camera.get(), bow._camera.get());
  EXPECT_EQ(view.bow->armed, bow.currentEmojiAnimationData);
  // Half the diagonal of a square with side 0.004 * kFlightScale: a side s gives s / 2 * sqrt(2),
  // about 0.71 s.
  EXPECT_NEAR(view.bow->arrowReach, 0.004f * Arrow::kFlightScale / 2 * std::sqrt(2.f), 1e-5f);
  EXPECT_FALSE(view.bow->arrowFalls);
  // Kept as a reference of its own, because the bow's CurrentArrow moves on to another arrow after
  // the shot while this one is still followed.
  const engine::Ref<engine::GameObject> first = view.bow->nockedArrow;
  ASSERT_EQ(first.get(), &bow.CurrentArrow->gameObject());
  // An arrow still on the string counts as Flying too, as it hasn't hit anything yet.
  EXPECT_EQ(LookAtArrow(first), ArrowFate::Flying);

  engine::InputInjector input;
  input.Tap(kOpenScreen);
  ASSERT_TRUE(tw_.RunUntil([&] { return LookAtArrow(first) == ArrowFate::HitCharacter; }, 1));
  EXPECT_EQ(LookAtGame().level->lastHit, 0);

  // Put up only after the first arrow has hit, since it has to stop the second one short of the
  // man. It reaches from -3 to 3 in x and from -1.5 to 4.5 in y.
  engine::GameObject& wall = engine::GameObject::Create("Wall");
  wall.tag = "Decore";
  wall.transform().SetPosition({0, 1.5f, -4});
  wall.AddComponent<engine::BoxCollider>()->size = {6, 6, 0.2f};
  // The bow is empty for a moment after a shot; tapping before the next arrow is nocked would
  // leave nothing to follow.
  ASSERT_TRUE(tw_.RunUntil([&] { return static_cast<bool>(bow.CurrentArrow); }, 1));
  const engine::Ref<engine::GameObject> second = LookAtGame().bow->nockedArrow;
  input.Tap(kOpenScreen);
  ASSERT_TRUE(tw_.RunUntil([&] { return LookAtArrow(second) == ArrowFate::StoppedByScenery; }, 1));

  // Runs past the lifetime of an arrow, so the first one, loosed earlier still, has been removed
  // by now.
  tw_.Advance(Arrow::kLifetime + 0.1);
  EXPECT_EQ(LookAtArrow(first), ArrowFate::Gone);
  // A reference that never held an arrow reads the same as one whose arrow was destroyed.
  EXPECT_EQ(LookAtArrow(engine::Ref<engine::GameObject>()), ArrowFate::Gone);
}

}  // namespace
}  // namespace game::testing
