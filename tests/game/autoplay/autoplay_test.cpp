// The built-in player on levels of the tests' own: it wins through the game's input (Play,
// the emoji buttons, drags and releases), hits only the characters it means to, makes
// couples as the pairing rule allows, waits out obstructions and turns wider than a swipe.
#include "game/autoplay/autoplay.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/assets/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input_injector.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/platform/screen.h"
#include "game/autoplay/aim.h"
#include "game/bow/bow.h"
#include "game/level/level_flow.h"
#include "tests/game/autoplay/autoplay_fixture.h"

namespace game::testing {
namespace {

using game::CharacterType;
using game::EmojiName;

// One row of the parameterized test: a level to write and the outcome it must reach. A field left
// alone asks for no more than its default, so a row states just what is special to it. The name
// becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct Scenario {
  const char* name;
  LevelSetup level;
  // An upper bound, not an exact count: a win with fewer shots passes as well. Left at 1, the
  // first arrow has to win the level.
  int maxShots = 1;
  // Fragments that must each turn up in what the player printed; their order is not checked.
  std::vector<std::string> said;
  std::vector<std::string> notSaid;
  // Characters no arrow may touch: they end the level without an emoji.
  std::vector<CharacterType> untouched;
};

std::vector<Scenario> Scenarios() {
  const auto man1 = CharacterType::char_man_1;
  const auto man2 = CharacterType::char_man_2;
  const auto woman1 = CharacterType::char_woman_1;
  std::vector<Scenario> out;
  {
    Scenario s{"AStandingCharacterOffToTheSideTakesOneShotAfterTheTargetsEmojiIsTapped"};
    s.level.emojis = {EmojiName::Happy, EmojiName::Love};  // Happy is armed first
    // The target wants the second emoji of the list, so one arrow can win only if the Love button
    // is tapped before the shot.
    s.level.targets = {{EmojiName::Love, {man1}}};
    s.level.characters = {{"c1", man1, {3, 0, 10}}};
    s.said = {"shot 1: Love at char_man_1 → hit, target 1/1 done, level won"};
    out.push_back(s);
  }
  {
    Scenario s{"ACoupleReusesTheHolderOfAListedType"};
    // The first arrow leaves char_woman_1 holding Love, and the second target needs her together
    // with char_man_1. One more arrow at him makes the couple, so 1 + 1 = 2 shots are enough.
    s.level.targets = {{EmojiName::Love, {woman1}}, {EmojiName::Love, {man1, woman1}}};
    s.level.characters = {{"c1", man1, {-2, 0, 9}}, {"c2", woman1, {2, 0, 11}}};
    s.maxShots = 2;
    s.said = {"shot 1: Love at char_woman_1 → hit, target 1/2 done",
              "shot 2: Love at char_man_1 → hit, couple with char_woman_1, target 2/2 done"};
    s.notSaid = {"no target met"};
    out.push_back(s);
  }
  {
    Scenario s{"AStrayHolderMakesACoupleThatMeetsNothingThenEveryoneResetsAndTheCoupleIsMade"};
    // char_man_1 still holds Love after his own target, so the next Love hit pairs with him, a
    // couple no target asks for, and everyone is reset. That route costs 1 + 1 shots and then 2
    // for the wanted couple, 4 in all, so the limit of 5 leaves one to spare.
    s.level.targets = {{EmojiName::Love, {man1}}, {EmojiName::Love, {man2, woman1}}};
    s.level.characters = {
        {"c1", man1, {-3, 0, 8}}, {"c2", man2, {0, 0, 12}}, {"c3", woman1, {3, 0, 10}}};
    s.maxShots = 5;
    s.said = {"(no target met; everyone drops the emoji)", "target 2/2 done"};
    out.push_back(s);
  }
  {
    Scenario s{"TwoClownsThrowRatherThanWalk"};
    s.level.emojis = {EmojiName::Clown};
    s.level.targets = {{EmojiName::Clown, {man1, man2}}};
    s.level.characters = {{"c1", man1, {-2.5f, 0, 9}}, {"c2", man2, {2.5f, 0, 13}}};
    s.maxShots = 2;
    s.said = {"waits for a partner", "clown throw with", "target 1/1 done"};
    out.push_back(s);
  }
  {
    Scenario s{"ATurnWiderThanOneSwipeGoesThroughAShotIntoTheSky"};
    s.level.targets = {{EmojiName::Love, {man1}}};
    // Seen from the origin, char_man_1 stands about 77 degrees to the right of +z (9 across, 2
    // ahead) and char_woman_1 about 14 degrees. The view swings past her on its way, and the shots
    // spent on turning must not touch her; they count towards the limit of 4 too.
    s.level.characters = {{"c1", man1, {9, 0, 2}}, {"c2", woman1, {1.5f, 0, 6}}};
    s.maxShots = 4;
    s.said = {"into the sky, turning the view", "target 1/1 done"};
    s.untouched = {woman1};
    out.push_back(s);
  }
  {
    Scenario s{"ABystanderWalkingAcrossTheLineOfFireIsWaitedFor"};
    s.level.targets = {{EmojiName::Love, {man1}}};
    // She starts on the line and walks off it and back.
    s.level.characters = {{"c1", man1, {0, 0, 16}},
                          {"c2", woman1, {0, 0, 10}, engine::Vector3(3.5f, 0, 10), 0.8f, 0.3f}};
    // With maxShots left at 1, no second arrow can make good a hit on her, so the player has to
    // hold its fire while she is on the line.
    s.untouched = {woman1};
    out.push_back(s);
  }
  {
    Scenario s{"ACharacterWalkingOutFromBehindAWallIsShotOnceInTheOpen"};
    s.level.targets = {{EmojiName::Love, {man1}}};
    s.level.characters = {{"c1", man1, {-4, 0, 12}, engine::Vector3(4, 0, 12), 0.8f, 3}};
    // Taking the pair as centre and size, the wall covers x from -4 to 0 at z = 7. From the origin
    // that hides x from about -6.9 to 0 at the walker's z = 12, so he starts hidden and comes into
    // the open once x is positive.
    s.level.walls = {{{-2, 1.5f, 7}, {4, 3, 0.3f}}};
    s.notSaid = {"stopped by scenery"};
    out.push_back(s);
  }
  return out;
}

// GoogleTest finds this overload by argument-dependent lookup and prints the name for a failing
// row; without it the struct would be dumped as raw bytes.
void PrintTo(const Scenario& s, std::ostream* os) {
  *os << s.name;
}

class AutoplayScenario : public AppTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(AutoplayScenario, IsWonWithTheShotsItNeedsAndHitsNobodyElse) {
  const Scenario& s = GetParam();
  WriteLevel("Test_A", s.level);
  const AutoplayResult result = Autoplay("Test_A");
  const std::string transcript = Transcript();
  EXPECT_TRUE(result.won) << transcript;
  EXPECT_LE(result.shots, s.maxShots) << transcript;
  EXPECT_EQ(result.targetsCompleted, static_cast<int>(s.level.targets.size()));
  for (const std::string& fragment : s.said)
    EXPECT_TRUE(Said(fragment)) << fragment << "\n" << transcript;
  // Forbidden in every row, so a level that is won in spite of such a line still fails and no row
  // has to repeat them in notSaid.
  for (const std::string& fragment : std::vector<std::string>{"instead", "missed"}) {
    EXPECT_FALSE(Said(fragment)) << fragment << "\n" << transcript;
  }
  for (const std::string& fragment : s.notSaid)
    EXPECT_FALSE(Said(fragment)) << fragment << "\n" << transcript;
  for (CharacterType type : s.untouched) {
    const game::CharacterArrowController* c = Character(type);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->currentEmojiAnimationData->emojiName, EmojiName::None)
        << game::ToString(type) << " was hit\n"
        << transcript;
  }
  // Started as the menu's Play starts a level, and ended by the win.
  const auto starts = Events("level_start");
  const auto ends = Events("level_end");
  // Exactly one of each, so a level started or ended twice fails; the indexing below also relies
  // on these assertions stopping the test.
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_LT(starts[0].t, ends[0].t);
  for (const auto* e : {&starts[0], &ends[0]}) {
    ASSERT_NE(e->Param("level_id"), nullptr);
    // The reported id is level_1 for each row, although the scene is called Test_A.
    EXPECT_EQ(sdk::ValueText(*e->Param("level_id")), "level_1");
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayScenario, ::testing::ValuesIn(Scenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

// Steps the player by hand instead of calling Autoplay, because the walker's speed must be read in
// the very frame in which the arrow leaves the string.
TEST_F(AppTest, AWalkingCharacterIsLedAndHitWhileItWalks) {
  LevelSetup level;
  level.targets = {{EmojiName::Love, {CharacterType::char_man_1}}};
  level.characters = {
      {"c1", CharacterType::char_man_1, {-4, 0, 10}, engine::Vector3(4, 0, 10), 2.5f, 4}};
  WriteLevel("Test_A", level);
  Boot();
  ASSERT_TRUE(LevelFlow::Load("Test_A"));
  game::Autoplay player({120, [this](const std::string& line) { lines_.push_back(line); }});
  // Negative means that no shot has been seen yet. A speed is a length and can't be negative, so
  // the test for < 0 below keeps the first shot's value, and a run without a shot fails the final
  // check.
  float speedAtRelease = -1;
  while (player.Step()) {
    game::Bow* bow = game::Bow::instance();
    // Sampled after the player's step and before the tick: an arrow that is there now and gone
    // after the tick was released in that tick.
    const bool nocked = bow && bow->CurrentArrow;
    tw_.world().Tick();
    if (nocked && !game::Bow::instance()->CurrentArrow && speedAtRelease < 0) {
      speedAtRelease = glm::length(
          Character(CharacterType::char_man_1)->GetComponent<engine::NavMeshAgent>()->velocity());
    }
  }
  EXPECT_TRUE(player.result().won) << Transcript();
  EXPECT_EQ(player.result().shots, 1) << Transcript();
  EXPECT_GT(speedAtRelease, 2.f) << "the shot left while the character walked";
}

// Both characters lie in nearly the same direction from the origin: 3 / 6.5 = 0.46 and 5.5 / 12 =
// 0.46, about 25 degrees to the left, with the bystander nearer. Since neither moves, waiting
// never opens the line, and the run has to end at its 15 s limit with no arrow spent.
TEST_F(AppTest, GivesUpWithoutShootingWhenTheTargetStaysHiddenBehindABystander) {
  LevelSetup level;
  level.targets = {{EmojiName::Love, {CharacterType::char_man_1}}};
  // The bystander stands on the line from the bow to the target, and neither moves.
  level.characters = {{"c1", CharacterType::char_man_1, {-5.5f, 0, 12}},
                      {"c2", CharacterType::char_woman_1, {-3, 0, 6.5f}}};
  WriteLevel("Test_A", level);
  const AutoplayResult result = Autoplay("Test_A", 15);
  EXPECT_FALSE(result.won);
  EXPECT_EQ(result.shots, 0);
  EXPECT_TRUE(Said("no clear shot for Love × char_man_1")) << Transcript();
  EXPECT_TRUE(Said("char_man_1 is behind a bystander")) << Transcript();
  EXPECT_TRUE(Said("not won: Test_A after 15 s of game time, 0 of 1 targets done, 0 shots"))
      << Transcript();
  EXPECT_TRUE(Events("level_end").empty());
}

// The bow turns by the drag over the frame's degrees per pixel: the player's drags rely on it.
TEST_F(AppTest, ADragOfDragForPixelsTurnsTheBowByThatAngle) {
  LevelSetup level;
  level.targets = {{EmojiName::Love, {CharacterType::char_man_1}}};
  level.characters = {{"c1", CharacterType::char_man_1, {0, 0, 10}}};
  WriteLevel("Test_A", level);
  ASSERT_NE(engine::SceneManager::LoadScene("Test_A"), nullptr);  // no shell: the bow is free
  tw_.Frames(2);
  game::Bow* bow = game::Bow::instance();
  ASSERT_TRUE(bow && bow->CurrentArrow);
  // Each turn is relative to where the one before it ended: yaw goes 12, -8, -5 and elevation 0,
  // 6, 2, so both signs of both axes are tried.
  const aim::ViewAngles turns[] = {{12, 0}, {-20, 6}, {3, -4}};
  engine::InputInjector finger;
  engine::Vector2 at(engine::Screen::width() / 2.f, engine::Screen::height() / 2.f);
  finger.Press(at);
  tw_.Frames(1);
  for (const aim::ViewAngles& turn : turns) {
    SCOPED_TRACE(::testing::Message() << "turn " << turn.yaw << ", " << turn.elevation);
    const aim::ViewAngles before = aim::AnglesOf(bow->_camera->transform().forward());
    const engine::Vector2 drag =
        aim::DragFor(turn, bow->sensitivity, static_cast<float>(engine::Time::deltaTime()));
    // In steps, as a finger moves.
    for (int i = 1; i <= 10; ++i) {
      // Each step is measured from the start of the drag, so rounding does not add up and the
      // tenth lands on at + drag, where the next drag begins with the finger still down.
      finger.MoveTo(at + drag * (static_cast<float>(i) / 10));
      tw_.Frames(1);
    }
    at += drag;
    const aim::ViewAngles after = aim::AnglesOf(bow->_camera->transform().forward());
    // Yaw is cyclic, so the plain difference could be off by a whole turn: from 12 to 352 it is
    // 340, which wraps to the -20 that was asked for.
    EXPECT_NEAR(engine::math::WrapAngle(after.yaw - before.yaw), turn.yaw, 0.05f);
    EXPECT_NEAR(after.elevation - before.elevation, turn.elevation, 0.05f);
  }
}

}  // namespace
}  // namespace game::testing
