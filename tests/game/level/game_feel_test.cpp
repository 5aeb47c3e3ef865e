// What makes a level readable on top of its rules: the marker over the characters the current
// target wants, the held emoji over a character, the card that shakes at a hit that cannot
// serve the target, the reticle where a released arrow would strike, and the first level's
// one-time hint.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_injector.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"
#include "game/level/aim_reticle.h"
#include "game/level/first_shot_hint.h"
#include "game/level/level_loader.h"
#include "shell/data/user_data.h"
#include "tests/game/level/level_fixture.h"

namespace game::testing {
namespace {

constexpr CharacterType M1 = CharacterType::char_man_1;
constexpr CharacterType M2 = CharacterType::char_man_2;
constexpr CharacterType W1 = CharacterType::char_woman_1;

class GameFeelTest : public LevelTest {
 protected:
  // A character with the over-head held emoji and target marker the prefabs carry.
  CharacterArrowController& Character(const std::string& name, CharacterType type,
                                      engine::Vector3 at) {
    CharacterArrowController& c = MakeCharacter(name, type, at);
    engine::GameObject& held = engine::GameObject::Create(name + "_held");
    held.transform().SetParent(&c.transform(), false);
    // The held emoji and the marker both start inactive, so when a test finds one shown, the game
    // code has switched it on.
    held.SetActive(false);
    c.heldEmoji = held.AddComponent<engine::SpriteRenderer>();
    engine::GameObject& marker = engine::GameObject::Create(name + "_marker");
    marker.transform().SetParent(&c.transform(), false);
    marker.SetActive(false);
    c.targetMarker = marker;
    // The emotion effects carry their glyph, as the shipped ones do.
    for (std::size_t i = 0; i < c.ListEmotionObjects.size(); ++i) {
      engine::GameObject& glyph = engine::GameObject::Create("Glyph");
      glyph.transform().SetParent(&c.ListEmotionObjects[i]->transform(), false);
      glyph.AddComponent<engine::SpriteRenderer>()->text = "emoji" + std::to_string(i);
      // Fixes the length of the burst, and the test of the held emoji takes its waiting times from
      // it.
      c.ListEmotionObjects[i]->lifetime = 1;
    }
    return c;
  }
  static bool Marked(const CharacterArrowController& c) { return c.targetMarker->activeSelf(); }
};

TEST_F(GameFeelTest, TheMarkerFollowsTheCurrentTargetsCharactersAndGoesWithTheWin) {
  MakeGround();
  MakeShell();
  CharacterArrowController& man1 = Character("man1", M1, {-4, 0, 0});
  CharacterArrowController& man2 = Character("man2", M2, {0, 0, 4});
  CharacterArrowController& woman1 = Character("woman1", W1, {4, 0, 0});
  // The first target wants man1 alone and the second wants man2 and woman1 together, so each
  // character is marked for exactly one of them.
  LevelLoader& level = MakeLevel(
      {Target(EmojiName::Love, {M1}), Target(EmojiName::Angry, {M2, W1})}, {&man1, &man2, &woman1});
  tw_.Advance(0.1);
  EXPECT_TRUE(Marked(man1));
  EXPECT_FALSE(Marked(man2));
  EXPECT_FALSE(Marked(woman1));

  // Reports the hit to the level directly, without a shot. No frame runs before the checks, so the
  // markers have to move within this call.
  level.ChecKWin(EmojiName::Love, {M1});
  EXPECT_FALSE(Marked(man1));
  EXPECT_TRUE(Marked(man2)) << "both characters of a couple target are marked";
  EXPECT_TRUE(Marked(woman1));

  level.ChecKWin(EmojiName::Angry, {M2, W1});
  // With the last target met, no current target is left, so nobody may stay marked.
  ASSERT_TRUE(level.isCompleted);
  for (const CharacterArrowController* c : {&man1, &man2, &woman1}) EXPECT_FALSE(Marked(*c));
}

TEST_F(GameFeelTest, AHeldEmojiShowsOverTheCharacterOnceTheHitsBurstIsOverUntilItIsReset) {
  MakeGround();
  CharacterArrowController& man = Character("man", M1, {0, 0, 0});
  // The target wants Sad on another character type, so the Cool hit below cannot complete the
  // level.
  MakeLevel({Target(EmojiName::Sad, {M2})}, {&man});
  tw_.Advance(0.1);
  EXPECT_FALSE(man.heldEmoji->gameObject().activeSelf()) << "nothing held at the start";

  man.PlayEmoji(Record(EmojiName::Cool));
  // The burst lasts 1, so 0.5 falls inside it, and 0.5 + 0.6 = 1.1 falls just after its end.
  tw_.Advance(0.5);
  EXPECT_FALSE(man.heldEmoji->gameObject().activeSelf()) << "the burst's own glyph shows first";
  tw_.Advance(0.6);
  ASSERT_TRUE(man.heldEmoji->gameObject().activeSelf());
  // The text comes from the glyph of the effect that belongs to this emoji, so the sprite over the
  // head repeats what the burst showed.
  EXPECT_EQ(man.heldEmoji->text, "emoji" + std::to_string(static_cast<int>(EmojiName::Cool)));

  man.OtherReactionMove();  // what the end of any couple does to everybody not pairing
  tw_.Frames(1);
  EXPECT_FALSE(man.heldEmoji->gameObject().activeSelf()) << "a reset character holds nothing";
}

TEST_F(GameFeelTest, AHitThatCannotServeTheCurrentTargetShakesItsCard) {
  MakeGround();
  MakeShell();
  CharacterArrowController& man1 = Character("man1", M1, {-4, 0, 0});
  CharacterArrowController& woman1 = Character("woman1", W1, {4, 0, 0});
  CharacterArrowController& man2 = Character("man2", M2, {0, 0, 5});
  // Cards and targets share their index, so frames[0] is the card of the Love target. That target
  // stays current through all the cases, because it also needs woman1, who is never hit.
  MakeLevel({Target(EmojiName::Love, {M1, W1}), Target(EmojiName::Angry, {M2})},
            {&man1, &woman1, &man2});
  tw_.Advance(0.1);
  Play();
  struct Case {
    const char* what;
    CharacterArrowController* who;
    EmojiName emoji;
    bool shakes;
  };
  const Case cases[] = {
      {"the target's emoji on a character it wants", &man1, EmojiName::Love, false},
      {"another emoji (the next target's)", &man2, EmojiName::Angry, true},
      {"the target's emoji on a character it does not want", &man2, EmojiName::Love, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.who->PlayEmoji(Record(c.emoji));
    EXPECT_EQ(frames[0].frame->shaking(), c.shakes);
    EXPECT_FALSE(frames[1].frame->shaking()) << "only the current target's card";
    // Waits out the whole shake and a little more, so that one still running cannot count for the
    // next case.
    tw_.Advance(FrameTarget::kShakeSeconds + 0.05);
    EXPECT_FALSE(frames[0].frame->shaking()) << "it settles";
  }
}

class ReticleTest : public LevelTest {
 protected:
  void SetUp() override {
    MakeShell();
    engine::GameObject& mark = UI("Reticle", *controller->popupIngame, {0, 0}, {64, 64});
    mark.SetActive(false);
    // The component sits on the popup and drives the separate mark, which starts hidden.
    reticle = controller->popupIngame->AddComponent<AimReticle>();
    reticle->reticle = mark.AddComponent<engine::ui::Image>();
    bow = &MakeBow();  // at (0, 1.6, -8) looking along +z
    tw_.Frames(2);
  }
  bool Shown() const { return reticle->reticle->gameObject().activeSelf(); }

  AimReticle* reticle = nullptr;
  Bow* bow = nullptr;
};

TEST_F(ReticleTest, TheReticleMarksWhereTheWaitingArrowWouldStrikeAndTintsOverACharacter) {
  Play();
  tw_.Advance(0.3);
  EXPECT_FALSE(Shown()) << "nothing in the way: the reticle hides";

  engine::GameObject& wall = engine::GameObject::Create("Wall");
  wall.transform().SetPosition({0, 1.5f, 6});
  // The wall is 0.2 thick around z = 6, so its near face is at 5.9. It is 6 high around y = 1.5,
  // from -1.5 to 4.5, which covers the bow's height of 1.6.
  wall.AddComponent<engine::BoxCollider>()->size = {8, 6, 0.2f};
  tw_.Frames(2);
  ASSERT_TRUE(Shown());
  const auto strike = AimReticle::WhereItStrikes(*bow);
  ASSERT_TRUE(strike);
  EXPECT_NEAR(strike->point.z, 6 - 0.1f, 0.05f) << "on the wall's face";
  EXPECT_FALSE(strike->character);
  // Projects the strike point with the bow's own camera. The centre of the mark has to lie within
  // 1 of it in both directions, so the mark covers the very spot on the screen.
  const engine::Vector3 screen = bow->_camera->WorldToScreenPoint(strike->point);
  const engine::ui::Rect on =
      engine::ui::GetRectTransform(reticle->reticle->gameObject())->screenRect();
  EXPECT_NEAR(on.center().x, screen.x, 1.f);
  EXPECT_NEAR(on.center().y, screen.y, 1.f);
  EXPECT_EQ(reticle->reticle->color(), reticle->idle);

  MakeGround();
  // At z = 3 the character stands on the arrow's line in front of the wall, so it is met first.
  CharacterArrowController& man = MakeCharacter("man", M1, {strike->point.x, 0, 3});
  // The target wants a different type from this character's, so the tint depends on a character
  // being there and not on its being a wanted one.
  MakeLevel({Target(EmojiName::Love, {M2})}, {&man});
  tw_.Frames(3);
  // Asked again, because the earlier result describes the moment when only the wall was in the
  // way.
  const auto onMan = AimReticle::WhereItStrikes(*bow);
  ASSERT_TRUE(onMan);
  EXPECT_TRUE(onMan->character);
  EXPECT_EQ(reticle->reticle->color(), reticle->onCharacter);

  controller->clickArrow = false;  // a screen is up
  tw_.Frames(1);
  // The character and the wall are still in the arrow's way, so it is the cleared flag alone that
  // hides the reticle.
  EXPECT_FALSE(Shown());
}

class HintTest : public LevelTest {};

TEST_F(HintTest, TheFirstLevelsHintShowsOnTheFirstPlayUntilTheFirstShot) {
  struct Case {
    int level;
    int played;
    bool hint;
  };
  // The hint needs both level 1 and a play count of 1. Each of the other two cases breaks one of
  // these conditions.
  for (const Case& c : {Case{1, 1, true}, Case{2, 1, false}, Case{1, 4, false}}) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", count " << c.played);
    // Level and count are stored before the shell, the hint and the level are made, so whatever
    // reads them from then on gets this case's values.
    UserData::SetSelectedLevel(c.level);
    UserData::SetCountLevel(c.played);
    MakeShell();
    engine::GameObject& note = UI("Hint", *controller->popupIngame);
    // Starts hidden, so in the first case it is the hint component that has to show it.
    note.SetActive(false);
    controller->popupIngame->AddComponent<FirstShotHint>()->hint = note;
    LevelLoader& level = MakeLevel({Target(EmojiName::Love, {M1})}, {});
    Bow& bow = MakeBow();
    tw_.Frames(2);
    Play();
    tw_.Advance(0.3);
    EXPECT_EQ(note.activeSelf(), c.hint);
    engine::InputInjector finger;
    finger.Tap({270, 600});
    tw_.Frames(3);
    // Confirms that the tap really fired. Without a shot, the hidden note would say nothing about
    // what a shot does to it.
    EXPECT_EQ(bow.shotsFired(), 1);
    EXPECT_FALSE(note.activeSelf()) << "gone with the first shot";
    tw_.Advance(1);
    EXPECT_FALSE(note.activeSelf()) << "and it stays gone";
    // Each case builds a whole shell, level and bow, so all three are destroyed and a frame is run
    // before the next case starts.
    engine::Destroy(controller->gameObject());
    engine::Destroy(level.gameObject());
    engine::Destroy(bow.transform().parent()->gameObject());
    tw_.Frames(1);
    // The list belongs to the fixture and outlives the pass, so it is emptied before the next case
    // fills it with its own cards.
    frames.clear();
  }
}

}  // namespace
}  // namespace game::testing
