// The menu, the in-game HUD's Back and Skip, the settings and the debug screen, as the shipped
// shell template builds them, over scripted ad networks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/input/input_injector.h"
#include "engine/platform/debug_console_service.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/level_loader.h"
#include "screens/back_key_handler.h"
#include "screens/button_debug.h"
#include "screens/popup_debug.h"
#include "screens/popup_ingame.h"
#include "screens/popup_menu.h"
#include "screens/popup_settings.h"
#include "screens/toggle_level.h"
#include "shell/data/bow_data.h"
#include "shell/data/user_cash.h"
#include "shell/data/user_data.h"
#include "tests/screens/menu_screens_fixture.h"
#include "toolkit/common/kobu_common_const.h"

namespace game::testing {
namespace {

// Full paths for Click, which looks them up from the canvas object's own name down.
constexpr const char* kPlay = "GameCanvas/PopupMenu/BtnPlay";
constexpr const char* kBack = "GameCanvas/PopupIngame/BtnBack";
constexpr const char* kSkip = "GameCanvas/PopupIngame/BtnSkip";

// The strip repeats every five levels: the current step is (count - 1) % 5 and the fill reaches
// the middle of that step, (step + 0.5) / 5. Count 7 gives step 1 and 0.3, the same picture as
// count 2.
TEST_F(MenuScreensTest, TheMenuShowsTheCountAndItsStepOfTheFiveStepStrip) {
  struct Case {
    int count;
    std::array<const char*, 5> steps;
    float fill;
  };
  const char* d = "step_done";
  const char* p = "step_current";
  const char* t = "step_todo";
  const Case cases[] = {
      {1, {p, t, t, t, t}, 0.1f},  {2, {d, p, t, t, t}, 0.3f}, {3, {d, d, p, t, t}, 0.5f},
      {4, {d, d, d, p, t}, 0.7f},  {5, {d, d, d, d, p}, 0.9f}, {6, {p, t, t, t, t}, 0.1f},
      {7, {d, p, t, t, t}, 0.3f},  {8, {d, d, p, t, t}, 0.5f}, {9, {d, d, d, p, t}, 0.7f},
      {10, {d, d, d, d, p}, 0.9f},
  };
  Launch();
  PopupMenu& menu = Screen<PopupMenu>(Controller().popupMenu);
  // Stops the test here if the template has another number of steps, since the loop below indexes
  // the list by the five expected sprites.
  ASSERT_EQ(menu.ListProgress.size(), 5u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    UserData::SetCountLevel(c.count);
    // Showing the menu again is what makes it read the new count; the same screen object is used
    // for all ten cases.
    Controller().ShowPopupMenu();
    TickFor(0.05);
    EXPECT_EQ(menu.txtLevel->text(), "Level " + std::to_string(c.count));
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(menu.ListProgress[i]->sprite(), c.steps[i]) << "step " << i;
    }
    EXPECT_NEAR(menu.progressFill->fillAmount(), c.fill, 1e-5);
    EXPECT_FALSE(Controller().clickArrow) << "the bow is inert under the menu";
  }
}

TEST_F(MenuScreensTest, PlayStartsTheLevelOnceAfterTheHomeInterstitialHoweverOftenItIsTapped) {
  Launch();
  GameData::Instance().inter_home = true;
  FakeAdmob().interstitialReady = true;
  // The count (4) differs from the selected level (1), so the event checks below can tell which of
  // them feeds level_name and which feeds level_id.
  UserData::SetCountLevel(4);

  ASSERT_TRUE(Click(kPlay));
  // The second tap lands while the ad is still pending. The button takes it, but the call list
  // must still hold a single ShowInterstitial.
  EXPECT_TRUE(Click(kPlay)) << "the menu is still up under the ad";
  TickFor(0.1);
  EXPECT_EQ(
      std::count(FakeAdmob().calls.begin(), FakeAdmob().calls.end(), "ShowInterstitial:home_play"),
      1);
  EXPECT_TRUE(Firebase("level_start").empty()) << "the level waits for the ad";
  EXPECT_TRUE(Controller().popupMenu->activeSelf());

  // The fake network keeps the facade's close callback; calling it plays the part of the player
  // closing the ad. Until then no time passing starts the level.
  FakeAdmob().pendingClosed();
  TickFor(0.2);
  const auto starts = Firebase("level_start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(Text(starts[0], "level_name"), "level_4");
  EXPECT_EQ(Text(starts[0], "level_id"), "level_1");
  EXPECT_TRUE(Controller().popupIngame->activeSelf());
  EXPECT_FALSE(Controller().popupMenu->activeSelf());
  EXPECT_TRUE(Controller().clickArrow) << "the bow takes input shortly after Play";

  // Without inter_home no ad is asked for.
  Controller().ShowPopupMenu();
  GameData::Instance().inter_home = false;
  // Drops the calls of the first half, so an empty list afterwards means that this tap asked the
  // network for nothing.
  FakeAdmob().calls.clear();
  ASSERT_TRUE(Click(kPlay));
  EXPECT_TRUE(FakeAdmob().calls.empty());
  // The log still holds the first start, hence two. No frame is ticked in between: without an ad
  // the level starts within the click itself.
  EXPECT_EQ(Firebase("level_start").size(), 2u);
}

// Selected level 2, count 4 and 300 cash are all different from one another and from a first
// launch's level, so a reset or an advance of any of them shows up at the end.
TEST_F(MenuScreensTest, BackGivesTheLevelUpReloadsItUnderTheMenuAndChangesNoProgress) {
  Launch([] {
    UserData::SetSelectedLevel(2);
    UserData::SetCountLevel(4);
    UserData::SetCash(300);
  });
  PlayLevel();

  ASSERT_TRUE(Click(kBack));
  const auto undo = Firebase("undo_click");
  ASSERT_EQ(undo.size(), 1u);
  EXPECT_EQ(Text(undo[0], "level_name"), "level_4");
  const auto ends = Firebase("level_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(Text(ends[0], "result"), "0") << "lost";
  EXPECT_EQ(Text(ends[0], "level_id"), "level_2");
  EXPECT_EQ(Text(ends[0], "level_name"), "level_4");
  EXPECT_TRUE(Controller().popupMenu->activeSelf());
  EXPECT_FALSE(Controller().popupIngame->activeSelf());

  // The reloaded level has the same scene name, so WaitForScene would pass at once on the old one.
  // A different loader instance is the sign that the scene was really loaded again. The old
  // pointer is only compared, never followed.
  const LevelLoader* before = LevelLoader::instance();
  ASSERT_TRUE(
      TickUntil([&] { return LevelLoader::instance() && LevelLoader::instance() != before; }));
  EXPECT_EQ(ActiveScene(), "Test_B") << "the same level, afresh";
  EXPECT_EQ(UserData::SelectedLevel(), 2);
  EXPECT_EQ(UserData::CountLevel(), 4);
  EXPECT_EQ(UserData::Cash(), 300);
}

// Each case is a launch of its own, ended by Quit, because the event counts below expect exactly
// one skip_click per case.
TEST_F(MenuScreensTest, SkipMovesOnOnceAndOnlyForAWatchedVideo) {
  struct Case {
    const char* name;
    int selected;
    std::vector<bool> answers;  // what the network answers, in order
    bool skipped;
    int nextSelected;
    const char* nextScene;
  };
  const Case cases[] = {
      {"a cancelled video leaves the level running", 2, {false}, false, 2, "Test_B"},
      {"a watched video skips", 2, {true}, true, 3, "Test_C"},
      {"a network answering twice skips once", 1, {true, true}, true, 2, "Test_B"},
      {"past the last level play goes on at the repeat start", 3, {true}, true, 1, "Test_A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch([&] {
      UserData::SetSelectedLevel(c.selected);
      UserData::SetCountLevel(7);
    });
    PlayLevel();
    FakeAdmob().rewardedReady = true;

    ASSERT_TRUE(Click(kSkip));
    ASSERT_EQ(Firebase("skip_click").size(), 1u);
    EXPECT_EQ(Text(Firebase("skip_click")[0], "level_name"), "level_7");
    ASSERT_TRUE(FakeAdmob().pendingCompleted) << "the video is up";
    EXPECT_EQ(Firebase("skip_get").size(), 0u);
    // Answers are delivered one after another with no frame between them. In the {true, true} case
    // the first moves level 1 to 2, and the second must not move it on to 3 or log another
    // skip_get.
    for (bool answer : c.answers) FakeAdmob().pendingCompleted(answer);
    TickFor(0.1);

    // The count rises by one at most, even for the network that answers twice.
    EXPECT_EQ(UserData::CountLevel(), c.skipped ? 8 : 7);
    EXPECT_EQ(UserData::SelectedLevel(), c.nextSelected);
    const auto gets = Firebase("skip_get");
    const auto ends = Firebase("level_end");
    if (c.skipped) {
      ASSERT_EQ(gets.size(), 1u);
      EXPECT_EQ(Text(gets[0], "level_name"), "level_7") << "the count before the skip";
      ASSERT_EQ(ends.size(), 1u);
      EXPECT_EQ(Text(ends[0], "result"), "1") << "a skip ends the level as won";
      // By now the stored selection has already moved on, so the event has to carry the level that
      // was being played: level_3 in the wrapping case, not level_1.
      EXPECT_EQ(Text(ends[0], "level_id"), "level_" + std::to_string(c.selected))
          << "named after the level skipped";
      EXPECT_TRUE(Controller().popupMenu->activeSelf());
      EXPECT_TRUE(WaitForScene(c.nextScene));
    } else {
      EXPECT_TRUE(gets.empty());
      EXPECT_TRUE(ends.empty());
      EXPECT_TRUE(Controller().popupIngame->activeSelf()) << "still playing";
      // No load was started, so the scene is compared directly without waiting.
      EXPECT_EQ(ActiveScene(), c.nextScene);
    }
    Quit();
  }
}

// Two ways of finishing the same level meet here. The win takes both the selected level and the
// count from 1 to 2; if the late reward were counted as well, they would read 3.
TEST_F(MenuScreensTest, SkipAfterTheLevelWasWonAdvancesNothingMore) {
  Launch();
  PlayLevel();
  FakeAdmob().rewardedReady = true;
  ASSERT_TRUE(Click(kSkip));
  // The last target falls while the video is up: the win advances the counters.
  LevelLoader::instance()->ChecKWin(EmojiName::Love, {CharacterType::char_man_1});
  // Love on char_man_1 is the fixture's only target, so that one hit completes the level. Without
  // this check the test could pass without a win having happened.
  ASSERT_TRUE(LevelLoader::instance()->isCompleted);
  FakeAdmob().pendingCompleted(true);
  EXPECT_EQ(UserData::SelectedLevel(), 2);
  EXPECT_EQ(UserData::CountLevel(), 2);
  EXPECT_TRUE(Firebase("skip_get").empty());
}

TEST_F(MenuScreensTest, SettingsSwitchesAreStoredShownAndKeptAcrossARestart) {
  Launch();
  ASSERT_TRUE(Click("GameCanvas/PopupMenu/BtnSetting"));
  TickFor(0.5);
  PopupSettings& settings = Screen<PopupSettings>(Controller().popupSetting);
  ASSERT_TRUE(settings.gameObject().activeInHierarchy());
  // Joins the switch's own sprite and the icon's into one string, so a single comparison catches
  // either of them lagging behind the stored value.
  const auto look = [](const engine::Ref<engine::ui::Button>& button,
                       const engine::Ref<engine::ui::Image>& icon) {
    return button->GetComponent<engine::ui::Image>()->sprite() + "|" + icon->sprite();
  };
  EXPECT_EQ(look(settings.btnSound, settings.imgSound), "switch_on|icon_sound_on");

  // Only two of the three switches are flipped. Music stays on as the control, which would expose
  // a button wired to the wrong setting.
  settings.btnSound->Click();
  settings.btnVibrate->Click();
  EXPECT_FALSE(UserData::soundOn());
  EXPECT_TRUE(UserData::musicOn());
  EXPECT_FALSE(UserData::vibrateOn());
  EXPECT_EQ(look(settings.btnSound, settings.imgSound), "switch_off|icon_sound_off");
  EXPECT_EQ(look(settings.btnMusic, settings.imgMusic), "switch_on|icon_music_on");
  EXPECT_EQ(look(settings.btnVibrate, settings.imgVibrate), "switch_off|icon_vibrate_off");

  settings.btnClose->Click();
  TickFor(0.5);
  EXPECT_FALSE(settings.gameObject().activeSelf()) << "closed after its exit";

  // Quit ends the shell, so `settings` must not be used past this point and the screen is fetched
  // again. The second Launch stores nothing itself: what it shows can only come from the data
  // folder.
  Quit();
  Launch();
  PopupSettings& again = Screen<PopupSettings>(Controller().popupSetting);
  Controller().popupSetting->SetActive(true);
  TickFor(0.5);
  EXPECT_EQ(look(again.btnSound, again.imgSound), "switch_off|icon_sound_off");
  EXPECT_EQ(look(again.btnMusic, again.imgMusic), "switch_on|icon_music_on");
  EXPECT_EQ(look(again.btnVibrate, again.imgVibrate), "switch_off|icon_vibrate_off");
  // Flips music after the restart, showing that the switches work from restored values and not
  // just from the defaults.
  again.btnMusic->Click();
  EXPECT_FALSE(UserData::musicOn());
}

// The close button is pressed twice while the ad is pending. Only one ad may be requested, and the
// screen stays up until the close callback runs, however many frames pass.
TEST_F(MenuScreensTest, ClosingTheSettingsWaitsForItsInterstitialWhenTheConfigAsksForOne) {
  Launch();
  GameData::Instance().inter_close_popup = true;
  FakeAdmob().interstitialReady = true;
  Controller().popupSetting->SetActive(true);
  TickFor(0.5);
  PopupSettings& settings = Screen<PopupSettings>(Controller().popupSetting);
  settings.btnClose->Click();
  settings.btnClose->Click();
  TickFor(0.5);
  EXPECT_EQ(std::count(FakeAdmob().calls.begin(), FakeAdmob().calls.end(),
                       "ShowInterstitial:close_popup_settings"),
            1);
  EXPECT_TRUE(settings.gameObject().activeSelf()) << "up until the ad closes";
  FakeAdmob().pendingClosed();
  TickFor(0.5);
  EXPECT_FALSE(settings.gameObject().activeSelf());
}

// The refused texts come first and must leave level, count and scene alone; "4" is the nearest
// miss above the three levels. A taken level sets both the selection and the count, so the
// starting count of 9 has to be replaced.
TEST_F(MenuScreensTest, ADebugLevelIsPlayedFromTheMenuAndAnythingElseChangesNothing) {
  struct Case {
    const char* typed;
    bool taken;
  };
  // Three levels in the game config; the field keeps digits and a leading minus only.
  const Case cases[] = {{"abc", false}, {"", false},     {"0", false}, {"-2", false},
                        {"4", false},   {"9999", false}, {"3", true},  {"2", true}};
  Launch([] { UserData::SetCountLevel(9); });
  // Fetched once for all cases: the shell is kept across scene loads, so the reference stays valid
  // while levels change under it.
  PopupDebug& debug = Screen<PopupDebug>(ShellObject("PopupDebug"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    const int selectedBefore = UserData::SelectedLevel();
    const int countBefore = UserData::CountLevel();
    const std::string sceneBefore = ActiveScene();
    debug.gameObject().SetActive(true);
    TickFor(0.5);
    debug.inputField->SetText(c.typed);
    debug.btnSelectedLevel->Click();
    TickFor(0.1);
    if (!c.taken) {
      EXPECT_EQ(UserData::SelectedLevel(), selectedBefore);
      EXPECT_EQ(UserData::CountLevel(), countBefore);
      EXPECT_EQ(ActiveScene(), sceneBefore);
      EXPECT_TRUE(debug.gameObject().activeSelf()) << "the screen stays for another try";
      // A refused text leaves the screen open, so it is closed by hand for the next case to open
      // it afresh.
      debug.gameObject().SetActive(false);
      continue;
    }
    const int level = std::stoi(c.typed);
    EXPECT_EQ(UserData::SelectedLevel(), level);
    EXPECT_EQ(UserData::CountLevel(), level);
    // Levels count from 1 and the list from 0, so level 3 is "Test_C". Going from 3 to 2 changes
    // the scene each time, so the wait cannot pass on a level that was already there.
    EXPECT_TRUE(WaitForScene(kLevels[level - 1]));
    EXPECT_TRUE(Controller().popupMenu->activeSelf());
    EXPECT_FALSE(debug.gameObject().activeSelf());
  }
}

// Calls the parser directly, since the field filters what can be typed. Outer spaces and leading
// zeros are accepted, while a sign, a fraction or trailing letters refuse the whole text.
// 99999999999 does not fit a 32-bit int and must come back empty, not wrapped into some valid
// level.
TEST_F(MenuScreensTest, ADebugLevelIsAWholeDecimalNumberOfAGameLevel) {
  // Three levels; texts the field would not hold are refused as well.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"1", 1},
      {"3", 3},
      {" 2 ", 2},
      {"02", 2},
      {"2x", std::nullopt},
      {"+1", std::nullopt},
      {"1.0", std::nullopt},
      {"4", std::nullopt},
      {"0", std::nullopt},
      {"-1", std::nullopt},
      {"99999999999", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [typed, level] : cases) {
    EXPECT_EQ(PopupDebug::ParseLevel(typed), level) << "'" << typed << "'";
  }
}

// The highlight follows the toggle both ways, while the level field is filled when the toggle goes
// on. No frames are ticked after SetIsOn, so both must happen within the call.
TEST_F(MenuScreensTest, ALevelPickIsHighlightedWhileOnAndFillsTheLevelField) {
  Launch();
  engine::GameObject& screen = *ShellObject("PopupDebug");
  screen.SetActive(true);
  TickFor(0.5);
  ToggleLevel& pick = *ShellObject("PopupDebug/Content/ToggleLevel3")->GetComponent<ToggleLevel>();
  EXPECT_FALSE(pick.BackGround->activeSelf());
  pick.toggle->SetIsOn(true);
  EXPECT_TRUE(pick.BackGround->activeSelf());
  EXPECT_EQ(screen.GetComponent<PopupDebug>()->inputField->text(), "3");
  pick.toggle->SetIsOn(false);
  EXPECT_FALSE(pick.BackGround->activeSelf());
}

TEST_F(MenuScreensTest, TheDebugCheatsDoWhatTheySay) {
  Launch();
  ASSERT_TRUE(Click("GameCanvas/PopupMenu/ButtonDebug"));
  TickFor(0.5);
  PopupDebug& debug = Screen<PopupDebug>(ShellObject("PopupDebug"));
  ASSERT_TRUE(debug.gameObject().activeInHierarchy()) << "the debug button opens it";

  // The cheat has to reach two places: the stored flag and the running ad service.
  debug.btnNoAds->Click();
  EXPECT_TRUE(UserData::debug_mode());
  EXPECT_TRUE(Ads().debugMode);

  engine::ui::CanvasGroup& gameUI = *debug.canvasGroupInGameUI;
  EXPECT_EQ(&gameUI.gameObject(), Controller().popupIngame.get()) << "it hides the HUD";
  // Only a fully hidden HUD is shown again; any other alpha goes to 0. The 0.4 case sets this
  // apart from a plain 1 - alpha, which would give 0.6.
  for (const auto& [before, after] : {std::pair{1.f, 0.f}, {0.f, 1.f}, {0.4f, 0.f}}) {
    gameUI.SetAlpha(before);
    debug.btnHideUI->Click();
    EXPECT_EQ(gameUI.alpha(), after) << "from " << before;
  }

  const int cash = UserData::Cash();
  debug.btnDebugCash->Click();
  EXPECT_EQ(UserData::Cash(), cash + PopupDebug::kDebugCash);

  engine::DebugConsoleService& console = engine::DebugConsoleService::Current();
  // The console's state at the start is not assumed, only that one click flips it. The second
  // click also puts it back as it was found.
  const bool shown = console.IsVisible();
  debug.btnDebugView->Click();
  EXPECT_NE(console.IsVisible(), shown);
  debug.btnDebugView->Click();
  EXPECT_EQ(console.IsVisible(), shown);

  debug.btnUnlockAll->Click();
  // Bow ids run from 1 to the size of the table, inclusive. More than one bow is required, so that
  // the loop checks more than a single id.
  const int bows = static_cast<int>(BowData::Instance().bowInfors.size());
  ASSERT_GT(bows, 1);
  for (int id = 1; id <= bows; ++id) EXPECT_TRUE(UserData::IsBowUnlocked(id)) << "bow " << id;
}

TEST_F(MenuScreensTest, TheDebugButtonIsGoneInBuildsWithoutInGameDebugging) {
  // Set after the toolkit's start, which applies the common settings.
  Launch([] { KobuToolKit::KobuCommonConst::DisableInGameDebug = true; });
  // activeSelf is the button's own flag, so false means that the button itself was switched off,
  // not that a parent hides it.
  EXPECT_FALSE(ShellObject("PopupMenu/ButtonDebug")->activeSelf());
}

// One key has several meanings depending on what is up, so undo_click is the measure: none after
// the three presses over the menu, one after the press in a level, and still one after the press
// that follows a win.
TEST_F(MenuScreensTest, TheBackKeyClosesTheScreenOnTopOrGoesBackInALevel) {
  Launch();
  engine::InputInjector keys;
  // Half a second of frames lets the key be handled and a closing screen finish its exit before
  // the checks.
  const auto pressBack = [&] {
    keys.KeyPress(engine::Key::Escape);
    TickFor(0.5);
  };
  // Settings over the menu: the key closes the settings, then the menu stays.
  Controller().popupSetting->SetActive(true);
  TickFor(0.5);
  pressBack();
  EXPECT_FALSE(Controller().popupSetting->activeSelf());
  EXPECT_TRUE(Controller().popupMenu->activeSelf());
  // The shop over the menu closes the same way.
  ASSERT_TRUE(Click("GameCanvas/PopupMenu/BtnShop"));
  TickFor(0.5);
  ASSERT_TRUE(Controller().popupShop->activeInHierarchy());
  pressBack();
  EXPECT_FALSE(Controller().popupShop->activeInHierarchy());
  pressBack();
  EXPECT_TRUE(Controller().popupMenu->activeSelf()) << "nothing to close on the bare menu";
  EXPECT_TRUE(Firebase("undo_click").empty());

  // In a level it is the HUD's Back; after a win it is refused like the button.
  PlayLevel();
  pressBack();
  EXPECT_EQ(Firebase("undo_click").size(), 1u);
  EXPECT_TRUE(Controller().popupMenu->activeSelf());
  // Back reloads the level, so a loader must exist again before the second PlayLevel, and the win
  // below needs one to act on.
  ASSERT_TRUE(TickUntil([] { return LevelLoader::instance() != nullptr; }));
  TickFor(0.2);
  PlayLevel();
  // Hits the level's only target, which wins it, so the next press comes when the HUD's Back no
  // longer applies.
  LevelLoader::instance()->ChecKWin(EmojiName::Love, {CharacterType::char_man_1});
  pressBack();
  EXPECT_EQ(Firebase("undo_click").size(), 1u);
}

}  // namespace
}  // namespace game::testing
