// Registering the custom keys, merging them with the editor's, and the typed getters.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tests/toolkit/remote_config/store_fixture.h"
#include "toolkit/remote_config/firebase_settings.h"

namespace KobuToolKit::testing {
namespace {

// Follows custom keys from registration to typed reading. Code registers defaults with SetDefault,
// Initialize merges them with the entries of the Firebase settings asset, InitializeRemote
// publishes the merged list as the service's defaults, and fetched values are then written into
// the same entries that the getters read. The tests keep to that order and write their assets and
// remote document before the launch. The last test leaves the store out and exports the default
// list from the asset itself.
class CustomKeysTest : public StoreFixture {};

TEST_F(CustomKeysTest, SetDefaultWritesEachKindInItsTextFormAndTheFirstRegistrationWins) {
  StartLaunch();
  KobuRemoteConfig& s = MakeStore();
  s.SetDefault("text", "order");
  s.SetDefault("int", -3);
  // The value does not fit in 32 bits, so it has to go through the 64-bit form.
  s.SetDefault("long", std::int64_t{9000000000});
  s.SetDefault("on", true);
  s.SetDefault("off", false);
  s.SetDefault("float", 1.5f);
  // A whole float is written without a decimal part, which is why the text below is 4 and not 4.0.
  s.SetDefault("whole_float", 4.0f);
  s.SetDefault("int", 7);
  // A refused registration returns false and changes nothing: the key keeps its True. An empty key
  // is refused as well.
  EXPECT_FALSE(s.SetRuntimeCustomConfig("on", "False"));
  EXPECT_FALSE(s.SetRuntimeCustomConfig("", "x"));
  s.Initialize();

  EXPECT_EQ(s.GetStringCustomConfig("text"), "order");
  EXPECT_EQ(s.GetStringCustomConfig("int"), "-3");
  EXPECT_EQ(s.GetStringCustomConfig("long"), "9000000000");
  EXPECT_EQ(s.GetStringCustomConfig("on"), "True");
  EXPECT_EQ(s.GetStringCustomConfig("off"), "False");
  EXPECT_EQ(s.GetStringCustomConfig("float"), "1.5");
  EXPECT_EQ(s.GetStringCustomConfig("whole_float"), "4");
  EXPECT_EQ(s.GetIntCustomConfig("int"), -3);
  EXPECT_TRUE(s.GetBoolCustomConfig("on"));
  EXPECT_FLOAT_EQ(s.GetFloatCustomConfig("float"), 1.5f);
}

TEST_F(CustomKeysTest, RuntimeRegistrationsComeFirstAndOverrideEditorEntriesOfTheSameKey) {
  // The asset's False for inter_win must lose to the True registered in code, and of the two
  // editor_only rows the first must win.
  WriteAsset("FirebaseSettingsData", std::string("{") + kFirebaseSettingsMembers + R"(,
      "CustomRemoteConfigs": [{"key": "inter_win", "value": "False"},
                              {"key": "editor_only", "value": "e"},
                              {"key": "", "value": "blank row"},
                              {"key": "editor_only", "value": "second"}]})");
  StartLaunch();
  KobuRemoteConfig& s = MakeStore();
  s.SetDefault("inter_win", true);
  s.Initialize();
  // The defaults reach the service only with this step, so the ServiceText checks below depend on
  // it.
  s.InitializeRemote();

  EXPECT_TRUE(s.GetBoolCustomConfig("inter_win"));
  EXPECT_EQ(s.GetStringCustomConfig("editor_only"), "e");
  // The published defaults are the merged ones.
  EXPECT_EQ(ServiceText("inter_win"), "True");
  EXPECT_EQ(ServiceText("editor_only"), "e");
  EXPECT_TRUE(s.NotificationPermissionsAndroid) << "copied from the Firebase settings";
}

TEST_F(CustomKeysTest, RemoteValuesAreWrittenIntoTheSharedEntries) {
  WriteAsset("FirebaseSettingsData", std::string("{") + kFirebaseSettingsMembers + R"(,
      "CustomRemoteConfigs": [{"key": "editor_key", "value": "from editor"}]})");
  // The value of order_level is itself JSON carried as text, so its quotes are escaped here and
  // come back plain from the getter.
  SetDocument(R"({"editor_key": "from server", "order_level": "[\"Level_2\"]"})");
  LaunchStore([](KobuRemoteConfig& s) { s.SetDefault("order_level", "[]"); });

  EXPECT_EQ(store->GetStringCustomConfig("order_level"), R"(["Level_2"])");
  EXPECT_EQ(store->GetStringCustomConfig("editor_key"), "from server");
  // Loads the asset again by name after the launch; it is the cached one whose entries the store
  // shares, so the fetched value shows in it.
  const auto* asset = engine::Resources::Load<FirebaseSettings>(FirebaseSettings::kAssetName);
  ASSERT_NE(asset, nullptr);
  ASSERT_EQ(asset->CustomRemoteConfigs.size(), 1u);
  EXPECT_EQ(asset->CustomRemoteConfigs[0]->value, "from server")
      << "the editor's entry is the very entry the store updated";
}

// The typed getters read text as the runtime parses it; anything else is an error for the
// caller, logged.
TEST_F(CustomKeysTest, TypedGettersConvertOrRaiseForTheCaller) {
  using Expected = std::variant<std::int64_t, double, bool>;
  // The int and long getters share the 64-bit alternative, and float and double share the double
  // one, so one field can hold each kind of result.
  struct Case {
    const char* value;
    const char* getter;                // int, long, double, float, bool
    std::optional<Expected> expected;  // none: the getter raises
  };
  // Spaces around the value and a leading plus are accepted, and the words for bool in any case.
  // 2147483648 is one more than an int can hold, so it is refused as int but read as long. A
  // decimal part in an int, a decimal comma, hexadecimal and 1 or yes for a bool are refused.
  const std::vector<Case> cases = {
      {" 42 ", "int", std::int64_t{42}},
      {"+7", "int", std::int64_t{7}},
      {"-2147483648", "int", std::int64_t{-2147483648LL}},
      {"2147483648", "int", std::nullopt},
      {"2147483648", "long", std::int64_t{2147483648LL}},
      {"4.0", "int", std::nullopt},
      {"ten", "int", std::nullopt},
      {"", "int", std::nullopt},
      {"1e3", "double", 1000.0},
      {" -0.25 ", "float", -0.25},
      {"1,5", "double", std::nullopt},
      {"0x10", "double", std::nullopt},
      {"True", "bool", true},
      {" false ", "bool", false},
      {"TRUE", "bool", true},
      {"1", "bool", std::nullopt},
      {"yes", "bool", std::nullopt},
  };
  StartLaunch();
  KobuRemoteConfig& s = MakeStore();
  // Each case gets a key of its own, k0, k1 and so on, because a second registration of the same
  // key would be ignored.
  for (std::size_t i = 0; i < cases.size(); ++i)
    s.SetDefault("k" + std::to_string(i), cases[i].value);
  s.Initialize();

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::string key = "k" + std::to_string(i);
    const std::string getter = c.getter;
    SCOPED_TRACE(std::string("'") + c.value + "' as " + getter);
    const std::function<Expected()> read = [&]() -> Expected {
      // Variants are equal only if they hold the same alternative, so an int result is widened to
      // 64 bits before it is compared; the float getter below is widened to double for the same
      // reason.
      if (getter == "int") return std::int64_t{s.GetIntCustomConfig(key)};
      if (getter == "long") return s.GetLongCustomConfig(key);
      if (getter == "double") return s.GetDoubleCustomConfig(key);
      if (getter == "float") return double{s.GetFloatCustomConfig(key)};
      return s.GetBoolCustomConfig(key);
    };
    // Clears messages of earlier cases, so the one looked for below comes from this read.
    engine::Log::ClearRecent();
    if (c.expected) {
      EXPECT_EQ(read(), *c.expected);
    } else {
      EXPECT_THROW(read(), CustomRemoteConfigError);
      EXPECT_TRUE(engine::Log::Contains("does not hold"));
    }
  }
  // A key that is absent gives zero, false or no text, and does not raise; only a value that is
  // present but unreadable does.
  EXPECT_EQ(s.GetIntCustomConfig("absent"), 0);
  EXPECT_EQ(s.GetLongCustomConfig("absent"), 0);
  EXPECT_EQ(s.GetDoubleCustomConfig("absent"), 0.0);
  EXPECT_FALSE(s.GetBoolCustomConfig("absent"));
  EXPECT_EQ(s.GetStringCustomConfig("absent"), std::nullopt);
}

TEST_F(CustomKeysTest, WithoutTheAdSettingsAssetNoCustomKeyIsMergedButTheStoreStillSettles) {
  // The custom keys are merged only when the ad settings are there, so neither the registered True
  // nor the fetched False finds an entry.
  RemoveAsset("AdSettingsData");
  SetDocument(R"({"inter_win": "False"})");
  LaunchStore([](KobuRemoteConfig& s) { s.SetDefault("inter_win", true); });

  EXPECT_TRUE(engine::Log::Contains("Kobu Ads Plugin is not properly configured"));
  EXPECT_EQ(store->GetStringCustomConfig("inter_win"), std::nullopt);
  // This false is the answer for an absent key, not the remote value, as the missing text just
  // above shows.
  EXPECT_FALSE(store->GetBoolCustomConfig("inter_win"));
  // The launch must still report its end exactly once, or code waiting for the settings would
  // never go on.
  EXPECT_EQ(settlements, 1);
  EXPECT_TRUE(store->IsFetchSuccess());
}

TEST_F(CustomKeysTest, TheEditorExportListsCopiesOfTheCustomEntriesThenTheToolkitKeys) {
  WriteAsset("FirebaseSettingsData", std::string("{") + kFirebaseSettingsMembers + R"(,
      "CustomRemoteConfigs": [{"key": "inter_win", "value": "True"}]})");
  // The values differ from one another so that each can be recognised in the export: False at
  // index 27 and 45 at index 29.
  WriteAsset("CommonSettingsData", R"({"EnableCheckNetworkReachability": false,
      "EnableCheckInternetConnection": true, "IntervalCheckConnection": 45})");
  WriteAsset("RateGameData", R"({"displayConditions": {"minStarsToSend": 5}})");
  const auto* asset = engine::Resources::Load<FirebaseSettings>(FirebaseSettings::kAssetName);
  ASSERT_NE(asset, nullptr);
  const CustomRemoteConfigList exported = asset->GetDefaultRemoteConfig();

  std::vector<std::string> keys;
  for (const auto& entry : exported) keys.push_back(entry->key);
  // Both the order and the exact spelling are compared, including the uneven spelling of some
  // keys. The checks by index further down rely on this order.
  EXPECT_EQ(keys, (std::vector<std::string>{"inter_win",
                                            "interval_appopen_from_start",
                                            "interval_between_appopen",
                                            "interval_between_appopen_interstitial",
                                            "interval_between_appopen_rewarded",
                                            "interval_interstitial_from_start",
                                            "interval_between_interstitial",
                                            "interval_between_interstitial_appopen",
                                            "interval_between_interstitial_rewarded",
                                            "max_retry_load_ad",
                                            "wait_addition_retry_load_ad",
                                            "enable_show_loading_ads",
                                            "time_show_loading_ads",
                                            "banner_type",
                                            "banner_position",
                                            "use_collapsible_banner",
                                            "interval_collapsible_banner_from_start",
                                            "hide_banner_when_show_appopen",
                                            "hide_banner_when_show_interstitial",
                                            "hide_banner_when_show_rewarded",
                                            "interval_beetween_collasible_banner",
                                            "mrec_position",
                                            "admob_key",
                                            "applovin_key",
                                            "ads_order",
                                            "notification_permissions_android",
                                            "rate_order",
                                            "enable_network_reachable",
                                            "enable_internet_connection",
                                            "interval_check_internet_connection"}));
  // Had the entries been shared, a change to the exported list would alter the asset's own.
  EXPECT_NE(exported[0].get(), asset->CustomRemoteConfigs[0].get()) << "copies, not shared";
  EXPECT_EQ(exported[10]->value, "2.5");
  EXPECT_EQ(exported[22]->value, R"({"banner_id": "asset-banner"})");
  // The conditions are written as compact JSON with just the member the asset gave: the space
  // after the colon is gone, and no defaults are filled in.
  EXPECT_EQ(exported[26]->value, R"({"minStarsToSend":5})");
  // A bool from the settings takes the same text form as one registered in code, with a capital
  // letter.
  EXPECT_EQ(exported[27]->value, "False");
  EXPECT_EQ(exported[29]->value, "45");
}

}  // namespace
}  // namespace KobuToolKit::testing
