// The rate prompt: when it may appear (levels, sessions, already rated), what each answer
// does (a high rating stores it and opens the store page, a low one or not-now answers
// NotNow and leaves the prompt free to come back), the native kind, and remote conditions
// that are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/platform/browser.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_objects.h"
#include "engine/ui/ui_registration.h"
#include "sdk/common/event_log.h"
#include "tests/support/test_world.h"
#include "toolkit/analytics/kobu_analytics.h"
#include "toolkit/common/save_values.h"
#include "toolkit/rate/api_rate_game.h"
#include "toolkit/rate/popup_rate_example.h"
#include "toolkit/rate/rate_game_hooks.h"
#include "toolkit/rate/rate_game_manager.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace KobuToolKit {
namespace {

namespace fs = std::filesystem;

// Drives the rate prompt from the public calls down to stored values, logged events and launched
// addresses. The fixture copies the shipped templates, writes the settings asset, and lets
// StartRun and EndRun imitate launches of the app that share one preference folder. Tests ask for
// the prompt through APIRateGame, find it through RateGameManager, press its buttons, and then
// compare callbacks, preferences, the event log and the collected launcher arguments. Settings are
// written before the run that is to use them.
constexpr const char* kPopupPath = "RateCanvas/PopupRate";

// The members are pasted into the displayConditions object as they are, so they must be JSON
// members separated by commas, without braces of their own.
std::string Conditions(const std::string& members) {
  return R"({"ratePopupCanvas": "RateGameData/RateCanvas",
             "popupGameObject": "RateGameData/PopupRate",
             "applicationIdentifier": "com.example.archery",
             "displayConditions": {)" +
         members + "}}";
}

// One run of the app on the shipped rate templates and a data folder that outlives runs.
class RatePromptTest : public ::testing::Test {
 protected:
  RatePromptTest() {
    const char* shipped = std::getenv("ARCHERY_ASSETS_DIR");
    // An ASSERT cannot be used in a constructor because it returns, so the check is an EXPECT and
    // the copy below is guarded separately against null.
    EXPECT_NE(shipped, nullptr) << "CTest sets ARCHERY_ASSETS_DIR";
    if (shipped) {
      fs::create_directories(assets_.path() / "resources");
      fs::copy(fs::path(shipped) / "resources" / "RateGameData",
               assets_.path() / "resources" / "RateGameData", fs::copy_options::recursive);
    }
    engine::SetAssetsDir(assets_.path());
    engine::RegisterEngineComponents();
    engine::ui::RegisterUIComponents();
    WriteAsset(Conditions(R"("useLevelCount": true, "firstLevelShowRate": 3,
                             "numberLevelBetweenShowRate": 5, "minStarsToSend": 4)"));
    // Collects the arguments instead of starting anything, and reports success. It captures this,
    // so it has to be removed before the fixture goes away.
    engine::Browser::SetLauncher(
        [this](const std::string&, const std::vector<std::string>& arguments) {
          opened.insert(opened.end(), arguments.begin(), arguments.end());
          return true;
        });
    StartRun();
  }
  ~RatePromptTest() override {
    // The run ends first, while the assets folder and the launcher its objects may use are still
    // in place.
    EndRun();
    engine::Browser::SetLauncher({});
    engine::Resources::ClearCache();
    engine::SetAssetsDir({});
  }

  void WriteAsset(const std::string& text) {
    fs::create_directories(assets_.path() / "resources");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(assets_.path() / "resources" / "RateGameData.json") << text;
    // Without this a copy loaded earlier would be served in place of the new text.
    engine::Resources::ClearCache();
  }

  // A new process: its own world, the same stored values.
  void StartRun() {
    // Ending the previous run here makes StartRun a restart; on the first call there is no world
    // and EndRun returns at once.
    EndRun();
    world = std::make_unique<engine::testing::TestWorld>();
    // The folder belongs to the fixture, not to the run, so sessions, levels and ratings carry
    // over. The opened list is not reset by a new run either; a test that needs it empty clears it
    // itself.
    prefs.Open(data_.path());
    prefsScope.Open(prefs);
    events = std::make_unique<engine::ScopedService<sdk::EventLog>>();
    engine::GameObject& hubHost = engine::GameObject::Create("KobuFirebase");
    hub = hubHost.AddComponent<KobuAnalytics>();
    hub->EnableAnalytics = true;
    hub->IsFirebaseInitialized = true;
    // A fixed count of 7 that matches no level condition or star count used in the rating test, so
    // it can be recognised when it turns up under levelRated.
    RateGameHooks::Current().playedLevelCount = [] { return 7; };
  }
  void EndRun() {
    // The world doubles as the mark of an open run, which makes a second call do nothing.
    if (!world) return;
    // The world goes first, so its objects are torn down while the event log and the preferences
    // are still available to them.
    world.reset();
    events.reset();
    prefsScope.Close();
    prefs.Close();
  }

  // The popup on screen, or null.
  static PopupRateExample* Popup() { return RateGameManager::Instance()->popup(); }

  // Taps a child of the popup through the pointer, as a finger would.
  void TapPopup(const std::string& child) {
    // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
    ASSERT_TRUE(engine::ui::Tap(std::string(kPopupPath) + "/" + child)) << child;
    // A few frames let the effects of the tap finish before the caller looks at them.
    world->Frames(3);
  }

  // Returns copies in log order. A result indexed inside an expression lives only until that
  // expression ends, so no reference into it should be kept.
  std::vector<sdk::EventLogEntry> Firebase(std::string_view name) const {
    std::vector<sdk::EventLogEntry> out;
    for (const sdk::EventLogEntry& e : events->Entries(sdk::kServiceFirebase, sdk::kKindEvent)) {
      if (e.name == name) out.push_back(e);
    }
    return out;
  }

  std::unique_ptr<engine::testing::TestWorld> world;
  engine::PreferenceStore prefs;
  engine::ServiceScope<engine::PreferenceStore> prefsScope;
  std::unique_ptr<engine::ScopedService<sdk::EventLog>> events;
  // Owned by its host object in the world, so it is valid only until the run ends and is set anew
  // by StartRun.
  KobuAnalytics* hub = nullptr;
  std::vector<std::string> opened;

 private:
  engine::testing::TempDir assets_;
  engine::testing::TempDir data_;
};

TEST_F(RatePromptTest, FirstThreeBetweenFiveShowsAtLevelsThreeAndEightOnly) {
  // Asking is not showing: the question stores nothing.
  EXPECT_TRUE(APIRateGame::CanShowRate(3));
  EXPECT_TRUE(APIRateGame::CanShowRate(3));
  EXPECT_EQ(SaveValues::GetLastLevelShowRate(), 0);

  std::vector<int> shownAt;
  // With nothing stored, level 3 is the first to show and is stored. The next needs a gap of 5, so
  // 3 + 5 = 8 shows, and the one after would be 13, past the end of the loop.
  for (int level = 1; level <= 12; ++level) {
    int closed = 0;
    APIRateGame::ShowRatePopup([&closed] { ++closed; }, level);
    if (PopupRateExample* popup = Popup()) {
      shownAt.push_back(level);
      EXPECT_EQ(SaveValues::GetLastLevelShowRate(), level) << "stored when shown";
      popup->NotNowButton();
      EXPECT_EQ(closed, 1);
      // The frame lets the closed popup go before the next level looks for one.
      world->Frames(1);
    }
  }
  EXPECT_EQ(shownAt, (std::vector<int>{3, 8}));
  EXPECT_EQ(Firebase("rate_show").size(), 2u);
  EXPECT_EQ(SaveValues::GetNumberOfSessions(), 1) << "one process touched the prompt";
}

TEST_F(RatePromptTest, LevelAndSessionConditionsFromNothingStored) {
  struct Case {
    const char* name;
    const char* conditions;
    int runs;  // processes that touched the prompt, this one included
    std::vector<std::pair<int, bool>> levels;
  };
  // In the first case nothing is stored, so the gap counts from 0: level 4 is too early, and level
  // 5 shows although the first level is set to 10. The last two differ only in runs, 2 or 3
  // against a minimum of 3.
  const std::vector<Case> cases = {
      {"below the first level once the gap is reached",
       R"("useLevelCount": true,
          "firstLevelShowRate": 10, "numberLevelBetweenShowRate": 5)",
       1,
       {{4, false}, {5, true}}},
      {"levels not counted", R"("useLevelCount": false, "firstLevelShowRate": 10)", 1, {{1, true}}},
      {"two sessions of three",
       R"("useSessionsCount": true, "minSessiosnCount": 3)",
       2,
       {{1, false}}},
      {"three sessions of three",
       R"("useSessionsCount": true, "minSessiosnCount": 3)",
       3,
       {{1, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAsset(Conditions(c.conditions));
    for (int run = 0; run < c.runs; ++run) {
      StartRun();
      // Asking for the instance is what counts a session. The run started by the fixture's
      // constructor never asks, so it adds nothing and c.runs is the exact count.
      ASSERT_NE(RateGameManager::Instance(), nullptr);
    }
    for (const auto& [level, shows] : c.levels) {
      APIRateGame::ShowRatePopup({}, level);
      EXPECT_EQ(Popup() != nullptr, shows) << "level " << level;
      if (PopupRateExample* popup = Popup()) popup->NotNowButton();
      world->Frames(1);
    }
    // The cases share one preference folder, so the sessions and the last shown level are removed
    // to let the next case start from nothing.
    for (const std::string key : {"NrOfSessions", "GetLastLevelShowRate"}) {
      engine::PlayerPrefs::DeleteKey(key);
    }
  }
}

TEST_F(RatePromptTest, FourStarsAreSubmittedStoredAndOpenTheStorePage) {
  // The toolkit's own layer sits at 30000; the prompt goes above it.
  engine::GameObject& other = engine::ui::CreateUIObject("KobuCommonCanvas");
  // A canvas at 30000 already exists when the prompt opens, so the prompt has to take 30001.
  other.AddComponent<engine::ui::Canvas>()->SetSortingOrder(30000);
  std::optional<std::pair<RateOptions, std::string>> outcome;
  APIRateGame::ForceShowRatePopupWithCallback(
      [&outcome](RateOptions result, std::string message) { outcome.emplace(result, message); });
  world->Frames(1);
  PopupRateExample* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->rateLayer->GetComponent<engine::ui::Canvas>()->sortingOrder(), 30001);
  ASSERT_EQ(Firebase("rate_show").size(), 1u);
  EXPECT_EQ(*Firebase("rate_show")[0].Param("rate_position"), sdk::EventValue("rate_prompt"));
  EXPECT_FALSE(popup->btnRate->interactable()) << "no rating before a star is chosen";

  TapPopup("Panel/Stars/Star4");
  EXPECT_EQ(popup->ratedStar, 4);
  std::vector<std::string> sprites;
  for (const auto& star : popup->listButtons) {
    sprites.push_back(star->gameObject().GetComponent<engine::ui::Image>()->sprite());
  }
  // The sprites follow the chosen number: the first four are lit and the fifth is off.
  EXPECT_EQ(sprites, (std::vector<std::string>{"star", "star", "star", "star", "star_off"}));
  TapPopup("Panel/BtnRate");

  ASSERT_EQ(Firebase("rate_submit").size(), 1u);
  // The star count is logged as text, not as a number.
  EXPECT_EQ(*Firebase("rate_submit")[0].Param("rate_star"), sdk::EventValue("4"));
  // Four stars meet the minimum of 4 in the asset, so the store page opens, and its address
  // carries the asset's applicationIdentifier.
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.example.archery"}));
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->first, RateOptions::Rated);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("levelRated"), 7) << "the played-level count";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("isKobuRated"), 1);
  EXPECT_EQ(Popup(), nullptr);
  // The manager has let go of the popup and the object has also left the scene.
  EXPECT_EQ(engine::ui::FindByPath(kPopupPath), nullptr);
  // Level 100 meets both the first level and the gap, so only the stored rating can be the reason
  // for the refusal.
  EXPECT_FALSE(APIRateGame::CanShowRate(100)) << "never asked again";

  StartRun();
  APIRateGame::ShowRatePopup({}, 100);
  EXPECT_EQ(Popup(), nullptr) << "not in a later run either";
}

TEST_F(RatePromptTest, LowRatingsNotNowAndTheNativeKindAnswerNotNowAndStoreNothing) {
  struct Case {
    const char* name;
    const char* conditions;
    int stars;  // 0: the not-now button
    const char* logged;
  };
  // None of these conditions counts levels or sessions, so the prompt may show without a level.
  // Rate type 1 brings up no popup of the toolkit and is answered without a tap.
  const std::vector<Case> cases = {
      {"three stars of four", R"("minStarsToSend": 4)", 3, "SHOW LOCAL RATE"},
      {"not now", R"("minStarsToSend": 4)", 0, "SHOW LOCAL RATE"},
      {"native", R"("rateType": 1)", 0, "SHOW NATIVE RATE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAsset(Conditions(c.conditions));
    StartRun();
    engine::Log::ClearRecent();
    std::vector<RateOptions> heard;
    int closed = 0;
    APIRateGame::ShowRatePopupWithCallback(
        [&heard](RateOptions result, const std::string&) { heard.push_back(result); });
    // A second request straight after the first, with the other kind of callback. Both must be
    // answered exactly once, so the later request may not displace the earlier callback.
    APIRateGame::ShowRatePopup([&closed] { ++closed; });
    world->Frames(1);
    EXPECT_TRUE(engine::Log::Contains(c.logged));
    // The native kind has no popup to tap, so its case goes straight to the common checks.
    if (Popup()) {
      if (c.stars > 0) {
        // A star has to be tapped first, because the rate button cannot be used before one is
        // chosen.
        TapPopup("Panel/Stars/Star" + std::to_string(c.stars));
        TapPopup("Panel/BtnRate");
        EXPECT_EQ(*Firebase("rate_submit").at(0).Param("rate_star"),
                  sdk::EventValue(std::to_string(c.stars)));
      } else {
        TapPopup("Panel/BtnClose");
        // Reading with at() makes a missing event fail the test by an exception instead of reading
        // past the end.
        EXPECT_EQ(*Firebase("rate_notnow").at(0).Param("rate_position"),
                  sdk::EventValue("rate_prompt"));
      }
      EXPECT_EQ(Popup(), nullptr);
    }
    EXPECT_EQ(heard, (std::vector<RateOptions>{RateOptions::NotNow}));
    EXPECT_EQ(closed, 1);
    // The list is never cleared in this test, so being empty here covers the earlier cases too.
    EXPECT_TRUE(opened.empty());
    // HasKey is stricter than reading a 0: the key must not have been written at all.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("isKobuRated"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("levelRated"));
    EXPECT_TRUE(APIRateGame::CanShowRate(1)) << "the prompt may come back";
  }
}

TEST_F(RatePromptTest, ARemoteRateOrderReplacesTheAssetsConditionsOnlyWhenItIsSound) {
  struct Case {
    const char* name;
    const char* remote;
    int firstLevel;  // the conditions in force after the first use
  };
  // The asset's own first level is 3, so a 3 in the last column also marks the orders that must be
  // refused. Star minimums end at 5 and counts may not be negative.
  const std::vector<Case> cases = {
      {"sound", R"({"useLevelCount": true, "firstLevelShowRate": 6, "minStarsToSend": 5})", 6},
      {"not JSON", R"({"useLevelCount": true,)", 3},
      {"not an object", R"([1, 2])", 3},
      {"a count as text", R"({"firstLevelShowRate": "6"})", 3},
      {"a negative count", R"({"numberLevelBetweenShowRate": -1})", 3},
      {"six stars", R"({"minStarsToSend": 6})", 3},
      {"an unknown rate type", R"({"rateType": 7})", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    engine::GameObject& storeHost = engine::GameObject::Create("KobuRemoteConfigHost");
    // The remote text is in place before the manager is first asked for in this run, since that
    // first use settles the conditions.
    storeHost.AddComponent<KobuRemoteConfig>()->RateOrderJson = c.remote;
    engine::Log::ClearRecent();
    const RateGameManager& manager = *RateGameManager::Instance();
    // This call comes before the conditions are compared, so that the settings have been loaded by
    // then.
    ASSERT_NE(RateGameManager::Instance()->RateGameSettings(), nullptr);
    EXPECT_EQ(manager.DisplayConditions.firstLevelShowRate, c.firstLevel);
    EXPECT_EQ(engine::Log::Contains("the remote rate_order is refused"), c.firstLevel == 3);
    if (c.firstLevel == 3) {
      // Nothing from a refused order may leak in: after a remote gap of -1 the asset's 5 still
      // stands, and after a minimum of 6 stars its 4 does.
      EXPECT_EQ(manager.DisplayConditions.numberLevelBetweenShowRate, 5) << "the asset's, whole";
      EXPECT_EQ(manager.DisplayConditions.minStarsToSend, 4);
    }
  }
}

TEST_F(RatePromptTest, OnlyAWellFormedPackageIdBecomesAStorePage) {
  // An id needs at least two parts joined by dots, none empty and none starting with a digit.
  // Letters, digits and underscores pass, while characters such as & and / refuse the whole id, so
  // no extra query or path can reach the address.
  const std::pair<const char*, const char*> cases[] = {
      {"com.example.archery", "market://details?id=com.example.archery"},
      {"com.example_2.game", "market://details?id=com.example_2.game"},
      {"", ""},
      {"archery", ""},
      {"com..archery", ""},
      {"com.1archery", ""},
      {"com.example.archery&referrer=x", ""},
      {"com.example/../archery", ""},
  };
  for (const auto& [id, url] : cases) {
    SCOPED_TRACE(id);
    WriteAsset(R"({"ratePopupCanvas": "RateGameData/RateCanvas",
                   "popupGameObject": "RateGameData/PopupRate", "applicationIdentifier": ")" +
               std::string(id) + "\"}");
    StartRun();
    EXPECT_EQ(RateGameManager::Instance()->StorePageUrl(), url);
    // The list outlives a run, so the previous id's page has to be dropped before counting.
    opened.clear();
    // With an empty address this call must launch nothing, which the count of 0 checks.
    RateGameManager::Instance()->OpenUrl();
    EXPECT_EQ(opened.size(), std::string(url).empty() ? 0u : 1u);
  }
}

TEST_F(RatePromptTest, WithoutItsAssetThePromptWarnsAndDoesNothing) {
  fs::remove(fs::path(engine::AssetsDir()) / "resources" / "RateGameData.json");
  // Removing the file is not enough, because a copy loaded earlier could still be in the cache.
  engine::Resources::ClearCache();
  StartRun();
  int closed = 0;
  // The forced call skips the display conditions, yet it needs the asset just as the ordinary one
  // does.
  APIRateGame::ForceShowRatePopup([&closed] { ++closed; });
  APIRateGame::ShowRatePopup([&closed] { ++closed; }, 3);
  world->Frames(1);
  EXPECT_TRUE(engine::Log::Contains("Rate Popup is not setup"));
  EXPECT_EQ(Popup(), nullptr);
  // Neither callback runs without the asset, so a caller must not wait for one before going on.
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(APIRateGame::CanShowRate(3));
  // The order goes up by one and stops at 32767, the largest signed 16-bit value, instead of
  // wrapping round.
  EXPECT_EQ(RateGameManager::IncreaseSortingOrder(32766), 32767);
  EXPECT_EQ(RateGameManager::IncreaseSortingOrder(32767), 32767);
}

}  // namespace
}  // namespace KobuToolKit
