// What the store publishes as defaults and how it reads the service's values back: the ad
// settings and connectivity values as defaults, remote values into the typed fields, bad
// remote input refused key by key, values of an earlier launch.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/toolkit/remote_config/store_fixture.h"
#include "toolkit/remote_config/ad_key.h"

namespace KobuToolKit::testing {
namespace {

// Runs a KobuRemoteConfig store against a loopback server and checks both sides of it: the texts
// the Firebase service holds once the store has published its defaults, and the store's typed
// fields once a fetch has settled. The two tests of published defaults drive StartLaunch,
// MakeStore, Initialize and InitializeRemote themselves and look before any frame is ticked. The
// others set the server's document first and then call LaunchStore, which ticks until the store
// settles. Launches within one test share the data folder, so values activated by one can be seen
// by the next.
class RemoteValuesTest : public StoreFixture {};

using Texts = std::map<std::string, std::string>;

// Asks the service rather than the store, so the exact text form of each default is compared.
// EXPECT lets one run report every key that differs.
void ExpectServiceTexts(const Texts& expected) {
  for (const auto& [key, text] : expected) {
    EXPECT_EQ(sdk::firebase::RemoteConfig::DefaultInstance().GetValue(key).StringValue(), text)
        << key;
  }
}

TEST_F(RemoteValuesTest, TheAdSettingsAndConnectivitySettingsArePublishedAsDefaults) {
  // Set before the launch because the store publishes these statics as defaults. The fixture
  // resets them to false, false and 0, so the "True" and "30" expected below can only come from
  // here.
  KobuCommonConfig::EnableNetworkReachable = true;
  KobuCommonConfig::EnableInternetConnection = false;
  KobuCommonConfig::IntervalCheckInternetConnection = 30;
  StartLaunch();
  KobuRemoteConfig& s = MakeStore();
  s.Initialize();
  // No frame is ticked after this call, so the defaults have to be readable from the service as
  // soon as it returns.
  s.InitializeRemote();

  // Bools are published as "True" and "False", and enums by member name: the asset's
  // bannerPosition 0 comes out as "Top". Keys must match letter for letter,
  // interval_beetween_collasible_banner included, because the server's document uses the same
  // spelling.
  ExpectServiceTexts({
      {"interval_appopen_from_start", "11"},
      {"interval_between_appopen", "12"},
      {"interval_between_appopen_interstitial", "13"},
      {"interval_between_appopen_rewarded", "14"},
      {"interval_interstitial_from_start", "21"},
      {"interval_between_interstitial", "22"},
      {"interval_between_interstitial_rewarded", "23"},
      {"interval_between_interstitial_appopen", "24"},
      {"max_retry_load_ad", "4"},
      {"wait_addition_retry_load_ad", "2.5"},
      {"enable_show_loading_ads", "True"},
      {"enable_custom_show_loading", "False"},
      {"time_show_loading_ads", "1.5"},
      {"banner_type", "SmartBanner"},
      {"banner_position", "Top"},
      {"use_collapsible_banner", "True"},
      {"interval_collapsible_banner_from_start", "40"},
      {"hide_banner_when_show_appopen", "True"},
      {"hide_banner_when_show_interstitial", "False"},
      {"hide_banner_when_show_rewarded", "True"},
      {"interval_beetween_collasible_banner", "30"},
      {"mrec_position", "TopLeft"},
      // The ad-unit records and orders are published empty, whatever the asset holds.
      {"admob_key", ""},
      {"applovin_key", ""},
      {"ads_order", ""},
      {"rate_order", ""},
      {"notification_permissions_android", "True"},
      {"enable_network_reachable", "True"},
      {"enable_internet_connection", "False"},
      {"interval_check_internet_connection", "30"},
  });
  EXPECT_TRUE(engine::Log::Contains("Import default data"));
  EXPECT_TRUE(engine::Log::Contains("Set Real Time remote"));
}

TEST_F(RemoteValuesTest, WithoutTheAdSettingsAssetTheAdKeysArePublishedAsZerosAndFalse) {
  // The fixture's constructor has already written this asset, so it must go before the launch
  // loads it.
  RemoveAsset("AdSettingsData");
  StartLaunch();
  KobuRemoteConfig& s = MakeStore();
  s.Initialize();
  s.InitializeRemote();

  // Without the asset, numbers fall to 0 and bools to False, but the three enum keys still carry a
  // member name. These names differ from the SmartBanner, Top and TopLeft that the asset would
  // give.
  ExpectServiceTexts({
      {"interval_between_interstitial", "0"},
      {"max_retry_load_ad", "0"},
      {"time_show_loading_ads", "0"},
      {"enable_show_loading_ads", "False"},
      {"use_collapsible_banner", "False"},
      {"banner_type", "Adaptive"},
      {"banner_position", "Bottom"},
      {"mrec_position", "BottomCenter"},
  });
}

// The store carries remote values as read; the mediation applies an interval only when it is
// greater than 0. So a server that does not set an interval gives the asset's value, and one
// that sets 0 or less gives that value with IsFetchSuccess, for the mediation to pass over.
TEST_F(RemoteValuesTest, UnsetRemoteIntervalsReadAsTheAssetsAndNonPositiveOnesAreCarriedAsGiven) {
  // Both texts parse as integers, so they count as valid remote values and replace the asset's 22
  // and 11.
  SetDocument(R"({"interval_between_interstitial": "0", "interval_appopen_from_start": "-5"})");
  LaunchStore();

  EXPECT_TRUE(store->IsFetchSuccess());
  EXPECT_FLOAT_EQ(store->IntervalBetweenInterstitial, 0);
  EXPECT_FLOAT_EQ(store->IntervalAppOpenFromStart, -5);
  // The asset's number takes a round trip: the store publishes 21 as a default, the service
  // answers with it because the server left the key out, and the store reads it into the field.
  EXPECT_FLOAT_EQ(store->IntervalInterstitialFromStart, 21) << "not on the server: the asset's";
  EXPECT_FLOAT_EQ(store->IntervalBetweenAppOpenRewarded, 14);
  EXPECT_EQ(store->MaxRetryLoadAd, 4);
}

TEST_F(RemoteValuesTest, AFetchedDocumentFillsEveryTypedField) {
  // The values mix JSON strings with a bare number and a bare bool, and the bools use several
  // spellings, since all of these must be readable. The ad-unit records are JSON inside a JSON
  // string, hence the escaped quotes. The unknown member "extra" must not cause the record to be
  // refused, although it holds a number.
  SetDocument(R"({
    "admob_key": "{\"banner_id\": \"b-1\", \"rewarded_id\": \"r-1\", \"extra\": 3}",
    "applovin_key": "{\"mrec_id\": \"m-1\"}",
    "ads_order": "{\"OrderBanner\": [\"Admob\"]}",
    "rate_order": "{\"minStarsToSend\": 5}",
    "notification_permissions_android": "false",
    "interval_between_interstitial": "45",
    "max_retry_load_ad": 6,
    "wait_addition_retry_load_ad": "3",
    "enable_show_loading_ads": "no",
    "enable_custom_show_loading": "on",
    "time_show_loading_ads": "2",
    "banner_type": "Banner",
    "banner_position": "Top",
    "use_collapsible_banner": false,
    "interval_collapsible_banner_from_start": "90",
    "hide_banner_when_show_interstitial": "TRUE",
    "interval_beetween_collasible_banner": "12",
    "mrec_position": "Centered",
    "enable_network_reachable": "1",
    "enable_internet_connection": "0",
    "interval_check_internet_connection": "15"})");
  LaunchStore();

  ASSERT_TRUE(store->IsFetchSuccess());
  // ASSERT stops the test here if the record is missing, since the next lines dereference it.
  ASSERT_TRUE(store->AdmobKey);
  EXPECT_EQ(store->AdmobKey->banner_id, "b-1");
  EXPECT_EQ(store->AdmobKey->rewarded_id, "r-1");
  // A member the record leaves out reads as an empty string, which ResolveAdUnits takes as no
  // override.
  EXPECT_EQ(store->AdmobKey->interstitial_id, "");
  ASSERT_TRUE(store->ApplovinKey);
  EXPECT_EQ(store->ApplovinKey->mrec_id, "m-1");
  // The two order keys are handed on as raw JSON text, so even the spacing has to survive.
  EXPECT_EQ(store->AdOrderJson, R"({"OrderBanner": ["Admob"]})");
  EXPECT_EQ(store->RateOrderJson, R"({"minStarsToSend": 5})");
  EXPECT_FALSE(store->NotificationPermissionsAndroid);
  EXPECT_FLOAT_EQ(store->IntervalBetweenInterstitial, 45);
  EXPECT_EQ(store->MaxRetryLoadAd, 6);
  EXPECT_FLOAT_EQ(store->WaitAdditionRetryLoadAd, 3);
  EXPECT_FALSE(store->EnableShowLoadingAds);
  EXPECT_TRUE(store->EnableCustomLoadingShow);
  EXPECT_FLOAT_EQ(store->TimeShowLoadingAds, 2);
  EXPECT_EQ(store->BannerType, "Banner");
  EXPECT_EQ(store->BannerPosition, "Top");
  EXPECT_FALSE(store->UseCollapsibleBanner);
  EXPECT_FLOAT_EQ(store->IntervalCollapsibleBannerFromStart, 90);
  EXPECT_TRUE(store->HideBannerWhenShowInterstitial);
  EXPECT_FLOAT_EQ(store->IntervalBetweenCollapsibleBanner, 12);
  EXPECT_EQ(store->MrecPosition, "Centered");
  // The connectivity values land in statics, not in the store. They would outlive this test if the
  // fixture did not reset them.
  EXPECT_TRUE(KobuCommonConfig::EnableNetworkReachable);
  EXPECT_FALSE(KobuCommonConfig::EnableInternetConnection);
  EXPECT_EQ(KobuCommonConfig::IntervalCheckInternetConnection, 15);
  EXPECT_EQ(settlements, 1);
}

// Bad remote input never stops the launch and never half-applies: the bad value is logged
// and its field keeps what it held, every other key is still read, and a record is taken
// whole or not at all.
TEST_F(RemoteValuesTest, BadRemoteValuesAreLoggedAndLeaveTheirDefaultsStanding) {
  // One bad document, a fragment of the log line it must cause, and a check of the fields. Where
  // the document also holds a good value, the check shows that the bad one stopped only itself.
  struct Case {
    const char* name;
    const char* document;
    const char* logged;
    std::function<void(const KobuRemoteConfig&)> check;
  };
  // The last case uses 4294967297, which is 2^32 + 1: cutting it to 32 bits would give a
  // believable 1, so the reader has to check the range first.
  const std::vector<Case> cases = {
      {"malformed admob_key", R"({"admob_key": "{\"banner_id\": ", "mrec_position": "TopRight"})",
       "'admob_key' is not an ad-unit record",
       [](const KobuRemoteConfig& s) {
         // The record's text breaks off after the colon, so it does not parse and the optional
         // stays empty.
         EXPECT_FALSE(s.AdmobKey);
         EXPECT_EQ(s.MrecPosition, "TopRight") << "later keys are still read";
       }},
      {"applovin_key not an object", R"({"applovin_key": "[\"m-1\"]", "admob_key": "{}"})",
       "'applovin_key' is not an ad-unit record",
       [](const KobuRemoteConfig& s) {
         // The text is valid JSON but an array, and only an object counts as a record.
         EXPECT_FALSE(s.ApplovinKey);
         ASSERT_TRUE(s.AdmobKey) << "an empty object is a record without overrides";
         EXPECT_EQ(*s.AdmobKey, AdKey{});
       }},
      {"applovin_key with a number member",
       R"({"applovin_key": "{\"banner_id\": \"b\", \"mrec_id\": 5}"})",
       "'applovin_key' is not an ad-unit record",
       [](const KobuRemoteConfig& s) { EXPECT_FALSE(s.ApplovinKey) << "no partial record"; }},
      {"bool key holding a word",
       R"({"use_collapsible_banner": "maybe", "hide_banner_when_show_rewarded": "0"})",
       "'use_collapsible_banner' cannot be read as a bool",
       [](const KobuRemoteConfig& s) {
         EXPECT_TRUE(s.UseCollapsibleBanner) << "the field's own default";
         EXPECT_FALSE(s.HideBannerWhenShowRewarded);
       }},
      {"number key holding text", R"({"max_retry_load_ad": "ten", "time_show_loading_ads": "4"})",
       "'max_retry_load_ad' cannot be read as a 32-bit integer",
       [](const KobuRemoteConfig& s) {
         // The field keeps its own initial 0, not the asset's 4. That 4 was published as a
         // default, but the server's "ten" takes its place in the service, so the store never sees
         // it.
         EXPECT_EQ(s.MaxRetryLoadAd, 0);
         EXPECT_FLOAT_EQ(s.TimeShowLoadingAds, 4);
       }},
      {"interval with a fraction", R"({"interval_between_interstitial": "2.5"})",
       "'interval_between_interstitial' cannot be read as an integer",
       [](const KobuRemoteConfig& s) {
         // The field is compared as a float, yet its key is read as a whole number: "2.5" is
         // refused rather than cut to 2. The neighbouring key is not on the server and still gets
         // the asset's 24.
         EXPECT_FLOAT_EQ(s.IntervalBetweenInterstitial, 0);
         EXPECT_FLOAT_EQ(s.IntervalBetweenInterstitialAppOpen, 24);
       }},
      {"retry count beyond 32 bits", R"({"max_retry_load_ad": "4294967297"})",
       "'max_retry_load_ad' cannot be read as a 32-bit integer",
       [](const KobuRemoteConfig& s) { EXPECT_EQ(s.MaxRetryLoadAd, 0) << "not wrapped to 1"; }},
  };
  // Each pass is a full launch with a new store, so fields start from their own initial values and
  // settlements from 0. A value refused in one case cannot be hidden by a field filled in the case
  // before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDocument(c.document);
    LaunchStore();
    EXPECT_TRUE(store->IsFetchSuccess());
    EXPECT_EQ(settlements, 1);
    EXPECT_TRUE(engine::Log::Contains(c.logged));
    // A failed ASSERT inside a check returns from that lambda only, so the remaining cases still
    // run.
    c.check(*store);
  }
}

// Custom keys are judged when they are read, so the launch settles normally and only the caller
// asking for the bad key gets the exception. The bool reader is stricter here than for the typed
// fields: "1" is refused, while enable_network_reachable accepts it.
TEST_F(RemoteValuesTest, ACustomBoolOrNumberKeyWithAnUnreadableValueRaisesOnlyForItsReader) {
  SetDocument(R"({"inter_home": "1", "rate_aoa_inter": "ten", "inter_win": "False"})");
  // LaunchStore runs this callback before Initialize, so the custom defaults are registered by the
  // time the store publishes.
  LaunchStore([](KobuRemoteConfig& s) {
    s.SetDefault("inter_home", true);
    s.SetDefault("rate_aoa_inter", 30);
    s.SetDefault("inter_win", true);
  });

  EXPECT_THROW(store->GetBoolCustomConfig("inter_home"), CustomRemoteConfigError);
  EXPECT_THROW(store->GetIntCustomConfig("rate_aoa_inter"), CustomRemoteConfigError);
  EXPECT_FALSE(store->GetBoolCustomConfig("inter_win"));
}

// The JSON escapes decode to real line breaks, which could make one logged value look like two log
// lines. The getter must return the text unchanged, while the log shows a question mark in place
// of the break.
TEST_F(RemoteValuesTest, RemoteTextsCannotForgeLogLines) {
  SetDocument(R"({"order_level": "x\n[error] forged line", "banner_type": "y\r\nz"})");
  LaunchStore([](KobuRemoteConfig& s) { s.SetDefault("order_level", "[]"); });
  EXPECT_EQ(store->GetStringCustomConfig("order_level"), "x\n[error] forged line");
  EXPECT_TRUE(engine::Log::Contains("x?[error] forged line"));
  // Scanning every recent line also covers banner_type, whose value holds a carriage return as
  // well as a newline.
  for (const engine::LogEntry& line : engine::Log::Recent()) {
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find('\r'), std::string::npos) << line.text;
  }
}

TEST_F(RemoteValuesTest, ADocumentThatIsNotJsonFailsTheFetchAndEveryDefaultStands) {
  SetDocument("<html>503 Service Unavailable</html>");
  LaunchStore([](KobuRemoteConfig& s) { s.SetDefault("inter_win", true); });

  EXPECT_FALSE(store->IsFetchSuccess());
  // A failed fetch still settles the launch, and does so once, so anything waiting on OnFetchDone
  // is released.
  EXPECT_EQ(settlements, 1);
  EXPECT_TRUE(engine::Log::Contains("Fetch encountered an error."));
  EXPECT_TRUE(engine::Log::Contains("Fetch failed for unknown reason"));
  // The custom getter falls back to its registered default, whereas the typed field below stays at
  // its own 0 and does not take the asset's 22.
  EXPECT_TRUE(store->GetBoolCustomConfig("inter_win"));
  EXPECT_FLOAT_EQ(store->IntervalBetweenInterstitial, 0) << "not read after a failed fetch";
  EXPECT_FALSE(store->AdmobKey);
}

// A slow activation settles the launch on the values activated by the launch before; the
// activation then re-reads into the same store, where an empty ad key keeps its record.
TEST_F(RemoteValuesTest, ASlowActivationSettlesOnTheEarlierLaunchsValuesThenRereads) {
  SetDocument(R"({"admob_key": "{\"banner_id\": \"first\"}", "inter_win": "False",
                  "interval_between_interstitial": "33"})");
  // The registered default is true and the first document says "False", so reading false in the
  // second launch proves that the value came from the earlier activation.
  const auto defaults = [](KobuRemoteConfig& s) { s.SetDefault("inter_win", true); };
  LaunchStore(defaults);
  ASSERT_TRUE(store->IsFetchSuccess());

  SetDocument(R"({"admob_key": "", "inter_win": "True", "interval_between_interstitial": "44"})");
  // This launch makes a new store, so the record "first" has to come from the data folder and not
  // from memory. Activation takes 3 seconds, long enough for the store to settle without it.
  LaunchStore(defaults, /*activationSeconds=*/3);
  EXPECT_FALSE(store->IsFetchSuccess()) << "settled by the grace timer, before activation";
  ASSERT_TRUE(store->AdmobKey);
  EXPECT_EQ(store->AdmobKey->banner_id, "first");
  EXPECT_FALSE(store->GetBoolCustomConfig("inter_win"));
  EXPECT_FLOAT_EQ(store->IntervalBetweenInterstitial, 33);

  // The store is already settled, so the wait is for the success flag, which turns true once the
  // activation is through.
  ASSERT_TRUE(TickUntil([&] { return store->IsFetchSuccess(); }));
  EXPECT_TRUE(store->GetBoolCustomConfig("inter_win"));
  EXPECT_FLOAT_EQ(store->IntervalBetweenInterstitial, 44);
  ASSERT_TRUE(store->AdmobKey) << "an empty admob_key leaves the record as it was";
  EXPECT_EQ(store->AdmobKey->banner_id, "first");
  // The re-read changes fields but does not raise OnFetchDone a second time.
  EXPECT_EQ(settlements, 1);
}

}  // namespace
}  // namespace KobuToolKit::testing
