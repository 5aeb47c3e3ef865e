/*
 * Plays levels against the fixture's shell and follows a win from the hits to the next scene.
 * Character hits, or direct calls of ChecKWin, complete the targets in order. The last target
 * advances the stored level at once, while the level_end event and the win panel come only after
 * GameData's delay, so the tests run time on through tw_ before they look for those. The shell and
 * the analytics hub are set up before Play, whose level_start has to be in the log for a level_end
 * to follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/ui_objects.h"
#include "game/level/level_loader.h"
#include "shell/data/user_data.h"
#include "tests/game/level/level_fixture.h"

namespace game::testing {
namespace {

constexpr CharacterType M1 = CharacterType::char_man_1;
constexpr CharacterType M2 = CharacterType::char_man_2;
constexpr CharacterType W1 = CharacterType::char_woman_1;

// Keeps the order in which the parameters were logged, so comparing the result with a list checks
// order and completeness together.
std::vector<std::string> Names(const sdk::EventLogEntry& e) {
  std::vector<std::string> out;
  for (const auto& p : e.params) out.push_back(p.name);
  return out;
}
// Numbers and booleans come back as text, hence expectations such as "250" and "True". An absent
// parameter gives "<missing>", so the expectation fails readably instead of dereferencing null.
std::string Text(const sdk::EventLogEntry& e, std::string_view name) {
  const sdk::EventValue* v = e.Param(name);
  return v ? sdk::ValueText(*v) : "<missing>";
}

class LevelFlowTest : public LevelTest {
 protected:
  // Needs MakeShell first, since controller is null until then.
  bool WinShown() { return controller->popupWin->activeSelf(); }
};

// Covers hits out of order, a target that needs two characters to meet, and further hits after the
// win.
TEST_F(LevelFlowTest, TargetsCompleteInOrderAndTheCoupleThatMeetsTheLastWinsOnce) {
  MakeGround();
  MakeShell();
  MakeAnalytics();
  CharacterArrowController& man1 = MakeCharacter("man1", M1, {-4, 0, -2});
  CharacterArrowController& man2 = MakeCharacter("man2", M2, {0, 0, 4});
  CharacterArrowController& woman1 = MakeCharacter("woman1", W1, {4, 0, -2});
  LevelLoader& level =
      MakeLevel({Target(EmojiName::Love, {M1}), Target(EmojiName::Angry, {M2, W1})},
                {&man1, &man2, &woman1}, {EmojiName::Love, EmojiName::Angry});
  tw_.Advance(0.2);
  Play();
  // MakeShell builds four frames and the level has two targets, so frames 0 and 1 show and 2 and 3
  // are hidden.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(frames[i].frame->gameObject().activeSelf(), i < 2) << "one frame per target";
    EXPECT_FALSE(frames[i].tick->activeSelf());
  }
  EXPECT_EQ(frames[1].icon->sprite(), "target_Angry");
  EXPECT_FALSE(frames[0].lock->activeSelf());
  EXPECT_TRUE(frames[1].lock->activeSelf());

  const EmojiRecord love = Record(EmojiName::Love, {EmojiCouple::LoveCouple});
  const EmojiRecord angry = Record(EmojiName::Angry, {EmojiCouple::AngryFight});
  // She is hit while target 0 is still open. The hit doesn't count yet, but it leaves her showing
  // Angry, which is what man2 needs later to find her as his partner.
  woman1.PlayEmoji(angry);
  EXPECT_EQ(level.currentIndexTarget, 0) << "a hit for a later target completes nothing";
  EXPECT_EQ(State(woman1), "AngryIdle");

  man1.PlayEmoji(love);
  EXPECT_EQ(level.currentIndexTarget, 1);
  EXPECT_TRUE(frames[0].tick->activeSelf());
  EXPECT_FALSE(frames[0].lock->activeSelf());
  EXPECT_FALSE(frames[1].lock->activeSelf()) << "the next frame unlocks";
  EXPECT_EQ(woman1.currentEmojiAnimationData, angry) << "she still shows Angry";

  man2.PlayEmoji(angry);
  EXPECT_EQ(man2.characterOtherSameEmoji.get(), &woman1);
  // Pairing alone doesn't complete the target; the two have to meet first. They start at (0, 4)
  // and (4, -2), about 7.2 units apart, so the wait allows up to 10 seconds for the walk.
  ASSERT_TRUE(tw_.RunUntil([&] { return level.isCompleted; }, 10));
  const double wonAt = engine::Time::time();
  EXPECT_TRUE(frames[1].tick->activeSelf());
  // The stored level has moved on already, before the win panel is up, and the HUD buttons are
  // locked so that nobody can skip or leave during the delay.
  EXPECT_EQ(UserData::SelectedLevel(), 2);
  EXPECT_EQ(UserData::CountLevel(), 2);
  EXPECT_FALSE(hud->btnSkip->interactable());
  EXPECT_FALSE(hud->btnBack->interactable());

  ASSERT_TRUE(tw_.RunUntil([&] { return WinShown(); }, 3));
  // Both times are read on frame boundaries, so the tolerance is two frames of 1/60 s, about 0.033
  // s.
  EXPECT_NEAR(engine::Time::time() - wonAt, 1.5, 2.0 / 60) << "after GameData's delayShowWin";
  EXPECT_TRUE(man2.isParing && woman1.isParing) << "both partners arrived and asked the rule";
  EXPECT_FALSE(controller->popupIngame->activeSelf());
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(cash->activeSelf());
  EXPECT_FALSE(controller->clickArrow) << "the bow rests while the win screen is up";

  // The level is won by now. Neither another hit nor a direct call with the last target's own
  // emoji and characters may raise the count beyond 2 or advance the level again.
  man1.PlayEmoji(angry);
  level.ChecKWin(EmojiName::Angry, {M2, W1});
  EXPECT_EQ(level.countCompleted, 2);
  EXPECT_EQ(UserData::SelectedLevel(), 2) << "the level advanced exactly once";
  EXPECT_EQ(UserData::CountLevel(), 2);
  ASSERT_EQ(Events("level_start").size(), 1u);
  ASSERT_EQ(Events("level_end").size(), 1u);
  EXPECT_LT(Events("level_start")[0].t, Events("level_end")[0].t);
}

TEST_F(LevelFlowTest, LevelStartAndLevelEndCarryTheirParametersInOrder) {
  MakeShell();
  MakeAnalytics();
  controller->LogCustomLevelEnd(KobuToolKit::LevelTrackingResult::win, "level_1");
  EXPECT_TRUE(Events("level_end").empty()) << "no level end without a level start";

  // Set before Play because level_start carries the cash as resource_amount.
  UserData::SetCash(250);
  // No characters are needed here: the test calls ChecKWin itself with the emoji and type that the
  // target asks for.
  LevelLoader& level = MakeLevel({Target(EmojiName::Love, {M1})}, {});
  tw_.Advance(0.1);
  Play();
  tw_.Advance(2);
  level.ChecKWin(EmojiName::Love, {M1});
  ASSERT_TRUE(tw_.RunUntil([&] { return WinShown(); }, 3));

  ASSERT_EQ(Events("level_start").size(), 1u);
  const sdk::EventLogEntry start = Events("level_start")[0];
  EXPECT_EQ(Names(start), (std::vector<std::string>{"level_name", "level_id", "level_mode",
                                                    "resource_amount", "is_first_time"}));
  EXPECT_EQ(Text(start, "level_name"), "level_1");
  EXPECT_EQ(Text(start, "level_id"), "level_1");
  EXPECT_EQ(Text(start, "level_mode"), "easy");
  EXPECT_EQ(Text(start, "resource_amount"), "250");
  EXPECT_EQ(Text(start, "is_first_time"), "True");

  ASSERT_EQ(Events("level_end").size(), 1u);
  const sdk::EventLogEntry end = Events("level_end")[0];
  EXPECT_EQ(Names(end),
            (std::vector<std::string>{"level_name", "level_id", "level_mode", "resource_amount",
                                      "result", "is_first_time", "is_win", "play_time",
                                      "inter_show", "video_reward", "banner_show", "native_show",
                                      "mrec_show", "aoa_show", "revenue_in_level"}));
  EXPECT_EQ(Text(end, "level_name"), "level_1");
  // The stored level is 2 by the time the event is logged, so the id can't simply be read from it
  // then.
  EXPECT_EQ(Text(end, "level_id"), "level_1") << "the level just played, not the next one";
  EXPECT_EQ(Text(end, "resource_amount"), "250");
  EXPECT_EQ(Text(end, "result"), "1");
  EXPECT_EQ(Text(end, "is_first_time"), "True");
  EXPECT_EQ(Text(end, "is_win"), "0") << "a first win is not a repeat win";
  // Two seconds of play plus the delay of 1.5 s make about 3.5 s, logged as whole seconds with the
  // fraction dropped.
  EXPECT_EQ(Text(end, "play_time"), "3");
  EXPECT_EQ(Text(end, "inter_show"), "0");
  EXPECT_EQ(Text(end, "revenue_in_level"), "0");
}

TEST_F(LevelFlowTest, TheLevelEndNamesTheLevelJustPlayedAlsoWhenTheStoredLevelWraps) {
  // With three levels and a repeat start of 2, winning level 2 stores 3, and winning level 3 goes
  // back to 2 rather than 1 or 4.
  WriteGameData(R"({"totalLevel": 3, "level_repeat_start": 2, "inter_win": false,
      "delayShowWin": 0.5, "ListLevelConfigs": ["Level_1", "Level_2", "Level_3"]})");
  struct Case {
    int playing;
    int stored;
  };
  MakeShell();
  MakeAnalytics();
  for (const Case c : {Case{2, 3}, Case{3, 2}}) {
    SCOPED_TRACE(c.playing);
    UserData::SetSelectedLevel(c.playing);
    const int count = UserData::CountLevel();
    LevelLoader& level = MakeLevel({Target(EmojiName::Love, {M1})}, {});
    tw_.Advance(0.1);
    Play();
    level.ChecKWin(EmojiName::Love, {M1});
    EXPECT_EQ(UserData::SelectedLevel(), c.stored);
    EXPECT_EQ(UserData::CountLevel(), count + 1);
    ASSERT_TRUE(tw_.RunUntil([&] { return WinShown(); }, 2));
    // The log keeps the events of both rounds, so back() picks this round's. The id follows the
    // selected level and the name the running count: entering with a count of 1, the first round
    // expects level_2 as id and level_1 as name.
    EXPECT_EQ(Text(Events("level_end").back(), "level_id"), fmt::format("level_{}", c.playing));
    EXPECT_EQ(Text(Events("level_end").back(), "level_name"), fmt::format("level_{}", count));
    engine::Destroy(level.gameObject());
    // The next round waits on WinShown, so the panel must be down again by then, or the wait would
    // end at once.
    controller->ShowPopupMenu();
  }
}

TEST_F(LevelFlowTest, TheWinPanelsNextButtonLoadsTheAdvancedLevelSceneAndShowsTheMenu) {
  // The scene holds just a marker and no LevelLoader, so once it is loaded a null
  // LevelLoader::instance() proves that the won level went away.
  Write("scenes/Level_2.json", R"({"name": "Level_2", "objects": [{"name": "Level2Marker"}]})");
  MakeShell();
  LevelLoader& level = MakeLevel({Target(EmojiName::Love, {M1})}, {});
  tw_.Advance(0.1);
  Play();
  level.ChecKWin(EmojiName::Love, {M1});
  ASSERT_TRUE(tw_.RunUntil([&] { return WinShown(); }, 3));

  ASSERT_TRUE(engine::ui::Tap("PopupWin/Next"));
  ASSERT_TRUE(tw_.RunUntil([] { return engine::GameObject::Find("Level2Marker") != nullptr; }, 2));
  EXPECT_EQ(LevelLoader::instance(), nullptr) << "the won level's scene is gone";
  EXPECT_EQ(GameController::instance(), controller) << "the shell persists";
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(controller->popupWin->activeSelf());
}

}  // namespace
}  // namespace game::testing
