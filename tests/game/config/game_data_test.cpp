/*
 * Checks how the game's tuning values go from the packaged asset into the remote config store and
 * come back, replaced where the remote answer is usable. The fixture replays this as a launch,
 * with local files answering for the network. The order is fixed: defaults are registered before
 * the store is initialized, and values are read back after the fetch is done. Clearing the
 * resource cache at the start of a launch makes the config load anew, so changes from one launch
 * do not reach the next. The tests cover refused values, level orders, a repeated pass and the
 * random app open draw.
 */
#include "game/config/game_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/platform/player_prefs.h"
#include "game/config/custom_remote_config_key.h"
#include "sdk/firebase/remote_config.h"
#include "sdk/firebase/sandbox.h"
#include "tests/support/test_world.h"
#include "toolkit/common/kobu_common_config.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace game {
namespace {

using KobuToolKit::KobuRemoteConfig;
using namespace std::chrono_literals;

// The same five names as a parsed list here and as the exact text below. The tests compare both
// forms, so the two have to change together, and with them the asset that the fixture writes.
const std::vector<std::string> kShippedOrder = {"Level_1", "Level_2", "Level_3", "Level_4",
                                                "Level_5"};
const std::string kShippedText = R"(["Level_1","Level_2","Level_3","Level_4","Level_5"])";

TEST(ShippedGameData, NamesEveryLevelAsTheDefaultOrderDoesAndPlaysOnWithinThem) {
  engine::SetAssetsDir({});
  // The cache is emptied before the load and again at the end, so a config left by another test is
  // not read here and this one is not left for the next.
  engine::Resources::ClearCache();
  const GameData* shipped = engine::Resources::Load<GameData>(GameData::kAssetName);
  ASSERT_NE(shipped, nullptr) << "the packaged GameData asset is missing or malformed";
  EXPECT_EQ(shipped->totalLevel, 20);
  // Play goes on from level_repeat_start once the levels run out, so it has to name an existing
  // level, from 1 to totalLevel.
  EXPECT_GE(shipped->level_repeat_start, 1);
  EXPECT_LE(shipped->level_repeat_start, shipped->totalLevel);
  EXPECT_GE(shipped->rate_aoa_inter, 0);
  EXPECT_LE(shipped->rate_aoa_inter, 100);
  // Works on a copy, because the loaded object is shared through the cache. GetDefaultLevelConfig
  // rewrites the copy's text and list, and equality then shows that the asset holds the same names
  // the code would generate.
  GameData rebuilt = *shipped;
  rebuilt.GetDefaultLevelConfig();
  EXPECT_EQ(shipped->LevelConfig, rebuilt.LevelConfig);
  EXPECT_EQ(shipped->ListLevelConfigs, rebuilt.ListLevelConfigs);
  ASSERT_EQ(rebuilt.ListLevelConfigs.size(), 20u);
  EXPECT_EQ(rebuilt.ListLevelConfigs.front(), "Level_1");
  EXPECT_EQ(rebuilt.ListLevelConfigs.back(), "Level_20");
  engine::Resources::ClearCache();
}

// One launch after another on the same install: a fresh assets folder with a small game
// config (five levels, values unlike the type's defaults) and the level scenes it names,
// the remote document and the connectivity probe as files, and the Firebase stand-in
// reading them. Each launch has its own world, store and config instance.
class GameDataTest : public ::testing::Test {
 protected:
  GameDataTest() {
    engine::SetAssetsDir(assets_.path());
    Write("resources/GameData.json", R"({
      "inter_home": true, "inter_win": false, "inter_close_popup": false, "rate_aoa_inter": 25,
      "enable_native_inter": true, "enable_native_collap": false, "enable_mrec_ads": true,
      "level_repeat_start": 2, "totalLevel": 5,
      "LevelConfig": "[\"Level_1\",\"Level_2\",\"Level_3\",\"Level_4\",\"Level_5\"]",
      "ListLevelConfigs": ["Level_1", "Level_2", "Level_3", "Level_4", "Level_5"]})");
    // The content may be empty, but the file has to be there for the store to build its custom
    // keys.
    Write("resources/AdSettingsData.json", "{}");
    // Only the five shipped names get a scene, so an order that names Level_9 or Level_404 points
    // to nothing.
    for (const std::string& name : kShippedOrder)
      Write("scenes/" + name + ".json", "{\"objects\": []}");
    Write("probe.html", "<html></html>");
    // Points the connectivity check at a local file, so the result does not depend on the
    // machine's network.
    KobuToolKit::KobuCommonConfig::OverrideDomainsCheckInternet({FileUrl("probe.html")});
    SetDocument("{}");
  }
  // The launch is ended first, while the assets folder and the probe are still in place. The
  // global settings are then put back for the tests that follow.
  ~GameDataTest() override {
    EndLaunch();
    KobuToolKit::KobuCommonConfig::OverrideDomainsCheckInternet({});
    engine::Resources::ClearCache();
    engine::SetAssetsDir({});
  }

  // Creates missing folders and replaces what the file held before, which lets a test change the
  // remote document between two launches.
  void Write(const std::string& relative, const std::string& text) {
    const auto path = assets_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  std::string FileUrl(const std::string& relative) const {
    return "file://" + (assets_.path() / relative).string();
  }
  // What the remote service answers with this launch: a JSON object of key -> text.
  void SetDocument(const std::string& json) { Write("remote.json", json); }

  // Closes an earlier launch first, so a test may launch again and again. The world comes before
  // the store, which is a component in it, and the preferences and the Firebase service are in
  // place before the store is created. The data folder stays the same, as it would on one install.
  void StartLaunch() {
    EndLaunch();
    engine::Resources::ClearCache();
    world_ = std::make_unique<engine::testing::TestWorld>();
    prefs_.Open(data_.path());
    prefsScope_.Open(prefs_);
    firebase_ = std::make_unique<engine::ScopedService<sdk::firebase::Sandbox>>(
        sdk::firebase::SandboxSettings{{}, FileUrl("remote.json")});
    store_ = engine::GameObject::Create("KobuRemoteConfig").AddComponent<KobuRemoteConfig>();
  }
  // Undoes StartLaunch. The store pointer is dropped before the world that holds its object, and
  // the service and preferences go after the world, so they are still there during its teardown.
  // Without an open launch it does nothing, which lets StartLaunch and the destructor call it at
  // any time.
  void EndLaunch() {
    if (!world_) return;
    store_ = nullptr;
    world_.reset();
    firebase_.reset();
    prefsScope_.Close();
    prefs_.Close();
  }

  // The boot's part: defaults before the store starts, the values back once it settled.
  GameData& Launch() {
    StartLaunch();
    GameData& data = GameData::Instance();
    data.SetDefaultConfigs(*store_);
    store_->Initialize();
    store_->InitializeRemote();
    // The limit is real time, not the world's, so a store that never settles fails the test after
    // 10 seconds instead of hanging it. Each pass ticks the world once and then gives other
    // threads a millisecond.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!store_->IsFetchDone() && std::chrono::steady_clock::now() < end) {
      world_->world().Tick();
      std::this_thread::sleep_for(1ms);
    }
    // An ASSERT would not compile here, since it returns without a value and this function returns
    // a reference.
    EXPECT_TRUE(store_->IsFetchDone()) << "the remote store never settled";
    data.UpdateConfigsFromRemote(*store_);
    return data;
  }

  // A launch whose store settles with nothing fetched: the custom values are the defaults
  // the config registered.
  bool OfflineDraw(int rate) {
    // A copy keeps the changed rate and the result of the draw out of the cached config. It also
    // lets each call apply its values, which one config does only once.
    GameData data = *engine::Resources::Load<GameData>(GameData::kAssetName);
    data.rate_aoa_inter = rate;
    auto* store = engine::GameObject::Create("KobuRemoteConfig").AddComponent<KobuRemoteConfig>();
    data.SetDefaultConfigs(*store);
    store->Initialize();
    data.UpdateConfigsFromRemote(*store);
    // Hundreds of calls share one world, so each call also gets rid of the store it made.
    engine::Destroy(store->gameObject());
    EXPECT_EQ(data.randomSelector.percentageItemsDict().size(), 2u);
    return data.AoaRateIvailable;
  }

  // The two folders are declared first and so destroyed last, after the members that use files in
  // them.
  engine::testing::TempDir assets_;
  engine::testing::TempDir data_;
  std::unique_ptr<engine::testing::TestWorld> world_;
  engine::PreferenceStore prefs_;
  engine::ServiceScope<engine::PreferenceStore> prefsScope_;
  std::unique_ptr<engine::ScopedService<sdk::firebase::Sandbox>> firebase_;
  // Not owned: the component belongs to its object in the world, so the pointer is good only
  // between StartLaunch and EndLaunch.
  KobuRemoteConfig* store_ = nullptr;
};

TEST_F(GameDataTest, SetDefaultConfigsRegistersTheAssetValuesInTheirOrderAndTextForms) {
  StartLaunch();
  store_->EnableDebug = true;
  GameData::Instance().SetDefaultConfigs(*store_);
  store_->Initialize();
  // Drops what was logged during setup, so the loop below reads only what InitializeRemote logs.
  engine::Log::ClearRecent();
  store_->InitializeRemote();

  // The store lists its merged custom keys, registration order first, as it publishes them.
  std::vector<std::string> published;
  for (const engine::LogEntry& line : engine::Log::Recent()) {
    const std::string prefix = "<color=white>Custom Remote Config ";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. The 8 characters then cut from the end are the closing color tag, so what is
    // left is a key, a space and a value, such as rate_aoa_inter 25.
    if (line.markup.rfind(prefix, 0) == 0) {
      published.push_back(
          line.markup.substr(prefix.size(), line.markup.size() - prefix.size() - 8));
    }
  }
  // Booleans go out as True and False with a capital, and numbers in plain digits. Comparing whole
  // vectors checks the registration order as well as the texts.
  const std::vector<std::string> expected = {
      "order_level " + kShippedText,
      "rate_aoa_inter 25",
      "inter_home True",
      "inter_win False",
      "enable_native_inter True",
      "enable_native_collap False",
      "enable_mrec_ads True",
      "inter_close_popup False",
      "level_repeat_start 2",
  };
  EXPECT_EQ(published, expected);
  for (const std::string& entry : expected) {
    const std::string key = entry.substr(0, entry.find(' '));
    EXPECT_EQ(sdk::firebase::RemoteConfig::DefaultInstance().GetValue(key).StringValue(),
              entry.substr(entry.find(' ') + 1))
        << key << " as the remote service's default";
  }
}

TEST_F(GameDataTest, RemoteValuesReplaceTheAssetValuesOnceTheStoreSettles) {
  // Each value differs from the asset's, so a key that was not read would show its old value. The
  // booleans come in three spellings, False, true and TRUE, and the case of the letters does not
  // matter.
  SetDocument(R"({"rate_aoa_inter": "100", "inter_home": "False", "inter_win": "true",
                  "inter_close_popup": "TRUE", "enable_native_inter": "False",
                  "enable_native_collap": "True", "enable_mrec_ads": "False",
                  "level_repeat_start": "4", "order_level": "[\"Level_3\",\"Level_1\",\"Level_2\"]"})");
  GameData& data = Launch();
  ASSERT_TRUE(store_->IsFetchSuccess());
  EXPECT_EQ(data.rate_aoa_inter, 100);
  // A weight of 100 leaves 0 for the other outcome, so this draw is certain.
  EXPECT_TRUE(data.AoaRateIvailable);
  EXPECT_FALSE(data.inter_home);
  EXPECT_TRUE(data.inter_win);
  EXPECT_TRUE(data.inter_close_popup);
  EXPECT_FALSE(data.enable_native_inter);
  EXPECT_TRUE(data.enable_native_collap);
  EXPECT_FALSE(data.enable_mrec_ads);
  EXPECT_EQ(data.level_repeat_start, 4);
  EXPECT_EQ(data.ListLevelConfigs, (std::vector<std::string>{"Level_3", "Level_1", "Level_2"}));
  EXPECT_EQ(data.LevelConfig, R"(["Level_3","Level_1","Level_2"])");
  EXPECT_EQ(data.totalLevel, 5) << "not remotely tuned";
}

TEST_F(GameDataTest, ALevelNamesItsSceneAndALevelWithoutAnEntryFallsBack) {
  SetDocument(R"({"order_level": "[\"Level_3\",\"Level_1\",\"Level_2\"]"})");
  GameData& data = Launch();
  struct Case {
    int selected;
    const char* scene;
    bool logged;
  };
  // Levels count from 1 and the list from 0, so level 3 reads entry 2 of the remote order, which
  // is Level_2. Numbers below 1 have no entry in any order and end at Level_1.
  const Case cases[] = {
      {1, "Level_3", false}, {3, "Level_2", false},
      {4, "Level_4", true},  // the remote order is shorter: the shipped order has it
      {9, "Level_1", true},  // a stored level from a longer game: no order has it
      {0, "Level_1", true},  {-3, "Level_1", true},
  };
  for (const Case& c : cases) {
    // Cleared for each case, because a fallback message from an earlier one would pass for a new
    // one.
    engine::Log::ClearRecent();
    EXPECT_EQ(data.GetLevelName(c.selected), c.scene) << "level " << c.selected;
    EXPECT_EQ(engine::Log::Contains("GameData"), c.logged) << "level " << c.selected;
  }
}

TEST_F(GameDataTest, ARemoteValueThatCannotBeUsedKeepsTheAssetValueAndTheOthersAreStillRead) {
  struct Case {
    const char* member;  // the unusable remote value
    std::function<bool(const GameData&)> kept;
  };
  // The limits show in the values: 150 is above the highest rate of 100, and a repeat start has to
  // lie from 1 to totalLevel, which is 5 here, so 0 and 6 are just outside. Neither 1 nor no is
  // accepted as a boolean.
  const Case cases[] = {
      {R"("rate_aoa_inter": "ten")", [](const GameData& d) { return d.rate_aoa_inter == 25; }},
      {R"("rate_aoa_inter": "150")", [](const GameData& d) { return d.rate_aoa_inter == 25; }},
      {R"("rate_aoa_inter": "-2147483648")",
       [](const GameData& d) { return d.rate_aoa_inter == 25; }},
      {R"("level_repeat_start": "0")", [](const GameData& d) { return d.level_repeat_start == 2; }},
      {R"("level_repeat_start": "6")", [](const GameData& d) { return d.level_repeat_start == 2; }},
      {R"("level_repeat_start": "two")",
       [](const GameData& d) { return d.level_repeat_start == 2; }},
      {R"("inter_win": "1")", [](const GameData& d) { return !d.inter_win; }},
      {R"("enable_mrec_ads": "no")", [](const GameData& d) { return d.enable_mrec_ads; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    SetDocument(std::string("{") + c.member + R"(, "inter_home": "False"})");
    GameData& data = Launch();
    EXPECT_TRUE(c.kept(data));
    EXPECT_TRUE(engine::Log::Contains("keeps its asset value"));
    EXPECT_FALSE(data.inter_home) << "the other keys are still read";
    EXPECT_EQ(data.randomSelector.percentageItemsDict().size(), 2u) << "the draw still happens";
  }
}

TEST_F(GameDataTest, WithoutTheStoresCustomKeysEveryAssetValueStays) {
  // Without the ad settings the store builds no custom list and its typed getters answer
  // 0 and false for every key; taken as values they would switch every interstitial off
  // and make play repeat from level 0.
  std::filesystem::remove(assets_.path() / "resources/AdSettingsData.json");
  // Both values would be usable by themselves, as 3 lies within 1 to 5, so it is the missing key
  // list alone that keeps them out.
  SetDocument(R"({"inter_home": "False", "level_repeat_start": "3"})");
  GameData& data = Launch();
  EXPECT_TRUE(data.inter_home);
  EXPECT_FALSE(data.inter_win);
  EXPECT_EQ(data.rate_aoa_inter, 25);
  EXPECT_EQ(data.level_repeat_start, 2);
  EXPECT_EQ(data.ListLevelConfigs, kShippedOrder);
  EXPECT_TRUE(engine::Log::Contains("has no value for 'level_repeat_start'"));
}

TEST_F(GameDataTest, AnUnusableLevelOrderLeavesTheShippedOrderInForceAndIsLogged) {
  // The quotes are escaped because each text goes inside a JSON string. One bad entry refuses the
  // whole order, even next to a good one such as Level_1. A name has to be plain:
  // ../scenes/Level_1 would lead to an existing scene file and is still refused. In the last text
  // the outer parse leaves an escape that the inner parse turns into a NUL character.
  const char* const orders[] = {
      "not json at all",
      R"({\"levels\": [\"Level_1\"]})",
      R"(\"Level_1\")",
      R"([1, 2])",
      R"([\"Level_1\", null])",
      R"([])",
      R"([\"Level_9\"])",
      R"([\"Level_1\", \"Level_404\"])",
      R"([\"../x\"])",
      R"([\"/etc/x\"])",
      R"([\"../scenes/Level_1\"])",
      R"([\"scenes/Level_1\"])",
      R"([\"Level_1.json\"])",
      R"([\"Level_1\\u0000\"])",
  };
  for (const char* order : orders) {
    SCOPED_TRACE(order);
    SetDocument(std::string(R"({"order_level": ")") + order + "\"}");
    GameData& data = Launch();
    EXPECT_EQ(data.ListLevelConfigs, kShippedOrder);
    EXPECT_EQ(data.LevelConfig, kShippedText);
    EXPECT_TRUE(engine::Log::Contains("the remote level order is refused"));
    EXPECT_EQ(data.GetLevelName(5), "Level_5");
  }
}

TEST_F(GameDataTest, AnEmptyLevelOrderEmptiesTheTextAndKeepsTheList) {
  // An empty answer is not handled as a refused order. It replaces the text but not the list, so
  // the two fields differ afterwards and the list still names the levels.
  SetDocument(R"({"order_level": ""})");
  GameData& data = Launch();
  EXPECT_EQ(data.LevelConfig, "");
  EXPECT_EQ(data.ListLevelConfigs, kShippedOrder);
  EXPECT_FALSE(engine::Log::Contains("the remote level order is refused"));
}

TEST_F(GameDataTest, TheRemoteValuesApplyOncePerLaunch) {
  SetDocument(R"({"rate_aoa_inter": "100", "inter_home": "False"})");
  GameData& data = Launch();
  ASSERT_TRUE(data.AoaRateIvailable);
  // The remote document says False, so a second pass that applied it again would turn this back.
  data.inter_home = true;  // as if something else had set it since
  data.UpdateConfigsFromRemote(*store_);
  EXPECT_TRUE(data.inter_home) << "a second pass changes nothing";
  EXPECT_TRUE(data.AoaRateIvailable);
  const auto& items = data.randomSelector.percentageItemsDict();
  ASSERT_EQ(items.size(), 2u);
  // Outcome 0 carries the remote weight and outcome 1 the rest, 100 - 100 = 0. The size of 2 also
  // shows that the second pass added no items.
  EXPECT_EQ(items[0], (std::pair<int, int>{0, 100}));
  EXPECT_EQ(items[1], (std::pair<int, int>{1, 0}));
  EXPECT_TRUE(engine::Log::Contains("already applied"));
}

TEST_F(GameDataTest, TheAppOpenChanceFollowsTheRemoteWeightAcrossLaunches) {
  // Provides only the world and the services; each draw below brings its own store and its own
  // copy of the config.
  StartLaunch();
  constexpr int kLaunches = 300;
  for (int i = 0; i < kLaunches; ++i) ASSERT_FALSE(OfflineDraw(0)) << "launch " << i;
  for (int i = 0; i < kLaunches; ++i) ASSERT_TRUE(OfflineDraw(100)) << "launch " << i;
  int appOpen = 0;
  for (int i = 0; i < kLaunches; ++i) appOpen += OfflineDraw(50) ? 1 : 0;
  // 50 of 99 draws: about 151 of 300; the bounds are over six standard deviations wide.
  EXPECT_GT(appOpen, 100);
  EXPECT_LT(appOpen, 200);
}

}  // namespace
}  // namespace game
