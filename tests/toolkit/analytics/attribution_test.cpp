// The attribution wrappers: which events reach Adjust (only names with a token), ad revenue
// by source, tokens kept out of every log, and Facebook's start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "sdk/adjust/adjust.h"
#include "sdk/firebase/app.h"
#include "tests/toolkit/analytics/boot_fixture.h"
#include "tests/toolkit/analytics/event_checks.h"
#include "toolkit/analytics/kobu_adjust.h"
#include "toolkit/analytics/kobu_facebook.h"
#include "toolkit/analytics/share_picture.h"

namespace KobuToolKit::testing {
namespace {

// Checks what the Adjust and Facebook wrappers pass to their sandbox SDKs and what they write to
// the logs. Most tests write a settings asset, launch, clear the launch's events and then compare
// the entries recorded for one service. The asset, environment variable, launch link and planned
// SDK answers have to be in place before the launch or call that reads them. The app token and
// event tokens are recognisable texts, so a leak can be found by searching the logs.
constexpr const char* kAppToken = "abcdefghijkl";

// The text in members is appended straight after the event list, so anything but an empty string
// has to begin with a comma to keep the JSON valid. loading_start is listed with an empty token,
// which has to count as having none.
std::string AdjustAsset(const std::string& members) {
  return std::string(R"({"enableAdjust": true, "startManually": false, "appToken": ")") +
         kAppToken + R"(", "environment": "Production", "logLevel": "Warn",
      "CustomAdjustEvents": [{"eventName": "campaign_first_open", "adjustToken": "tok001"},
                             {"eventName": "level_end", "adjustToken": "tok002"},
                             {"eventName": "ad_paid", "adjustToken": "tok003"},
                             {"eventName": "ad_inter_loaded", "adjustToken": "tok004"},
                             {"eventName": "loading_start", "adjustToken": ""}])" +
         members + "}";
}

class AttributionTest : public BootFixture {
 protected:
  // The launch as the boot starts it: Adjust, then Firebase, then Facebook.
  void LaunchAll() {
    StartLaunch();
    KobuAdjust::Instance()->Initialize();
    Boot();
    KobuFacebook::Instance()->Initialize();
    // Waits for the remote config so that its late results do not mix with a test's own events. A
    // failed assertion here leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(TickUntil([] { return KobuFirebase::RemoteConfig()->IsFetchDone(); }));
    TickFor(0.1);
  }
  // The kind defaults to plain events. Ad revenue, deep links and forget-me requests are recorded
  // under their own kinds and do not show up in that list.
  std::vector<sdk::EventLogEntry> Adjust(std::string_view kind = sdk::kKindEvent) const {
    return events->Entries(sdk::kServiceAdjust, kind);
  }
};

TEST_F(AttributionTest, OnlyEventsWithATokenReachAdjustAndTheTokensAreNeverWritten) {
  WriteAsset("AdjustSettingsData", AdjustAsset(""));
  LaunchAll();

  // Start-up is recorded once, and the app token appears in it only as the word "set".
  const auto init = events->Entries(sdk::kServiceAdjust, sdk::kKindInit);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(*init[0].Param("app_token"), sdk::EventValue(std::string("set")));
  EXPECT_EQ(*init[0].Param("environment"), sdk::EventValue(std::string("production")));
  // Of the opening events only the first open has a token; it has no parameters.
  ExpectEntries(Adjust(), {{"campaign_first_open", {}}});

  events->Clear();
  AdEventData ad;
  ad.AdPlatForm = "Admob";
  ad.AdAction = "loaded";
  ad.AdUnitName = "unit";
  Hub().ADSEvent(AdsTrackingEvent::ad_inter, ad);
  // The copy for Adjust differs from Firebase's: empty texts such as the placement, source and
  // note are left out, and numbers are sent as text, so a duration of 0 arrives as "0".
  ExpectEntries(Adjust(),
                {{"ad_inter_loaded",
                  {T("ad_platform", "Admob"), T("ad_unit_name", "unit"), T("ad_duration", "0"),
                   T("ad_first", "TRUE"), T("internet_status", "TRUE"), T("ad_distance", "0")}}});
  EXPECT_EQ(events->Entries(sdk::kServiceFirebase, sdk::kKindEvent).size(), 1u);

  // Both the SDK event log and the engine's own log are searched. The event tokens all begin with
  // tok00, so one search finds any of them.
  for (const sdk::EventLogEntry& e : events->entries()) {
    const std::string line = sdk::EventLog::FormatLine(e);
    EXPECT_EQ(line.find(kAppToken), std::string::npos) << line;
    EXPECT_EQ(line.find("tok00"), std::string::npos) << line;
  }
  for (const engine::LogEntry& line : engine::Log::Recent()) {
    EXPECT_EQ(line.text.find(kAppToken), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("tok00"), std::string::npos) << line.text;
  }
}

TEST_F(AttributionTest, TheLevelEndCopyCarriesTheStartAmountsAsText) {
  WriteAsset("AdjustSettingsData", AdjustAsset(""));
  LaunchAll();
  events->Clear();
  Tracker().LogLevelStart(2, LevelTrackingMode::easy, 100, -1);
  Tracker().resourceIn(50);
  Tracker().LogLevelEnd(LevelTrackingResult::win);

  const auto adjust = Adjust();
  // level_start has no token in the asset, so of the two level events only the end reaches Adjust.
  ASSERT_EQ(adjust.size(), 1u);
  EXPECT_EQ(*adjust[0].Param("resource_amount"), sdk::EventValue(std::string("100")));
  EXPECT_EQ(*adjust[0].Param("resource_in"), sdk::EventValue(std::string("50")));
  EXPECT_EQ(*adjust[0].Param("revenue_in_level"), sdk::EventValue(std::string("0")));
  const auto firebase = events->Entries(sdk::kServiceFirebase, sdk::kKindEvent);
  // The two services are told different amounts. Adjust gets the starting 100 as text with the 50
  // gained beside it, while Firebase gets the resulting 150 as an integer.
  EXPECT_EQ(*firebase.back().Param("resource_amount"), sdk::EventValue(std::int64_t{150}));
}

TEST_F(AttributionTest, AdRevenueIsReportedBySourceAndThePaidEventNeedsFirebase) {
  WriteAsset("AdjustSettingsData", AdjustAsset(""));
  LaunchAll();
  events->Clear();
  KobuAdjust& partner = *KobuAdjust::Instance();
  // AppLovin revenue is reported under applovin_max_sdk and the other two under admob_sdk,
  // including a platform that is neither. An empty ad unit is left out instead of being sent as an
  // empty text.
  partner.LogRevenue("AppLovin", "APPLOVIN_EXCHANGE", "Interstitial", 0.02, "USD", "max-unit");
  partner.LogRevenue("Admob", "admob", "Banner", 0.001, "EUR", "");
  partner.LogRevenue("Pangle", "u", "Rewarded", 0.5, "USD", "x");
  ExpectEntries(
      Adjust(sdk::kKindAdRevenue),
      {{"applovin_max_sdk",
        {D("revenue", 0.02), T("currency", "USD"), T("ad_revenue_network", "APPLOVIN_EXCHANGE"),
         T("ad_revenue_unit", "max-unit"), T("ad_revenue_placement", "Interstitial")}},
       {"admob_sdk",
        {D("revenue", 0.001), T("currency", "EUR"), T("ad_revenue_network", "admob"),
         T("ad_revenue_placement", "Banner")}},
       {"admob_sdk",
        {D("revenue", 0.5), T("currency", "USD"), T("ad_revenue_network", "u"),
         T("ad_revenue_unit", "x"), T("ad_revenue_placement", "Rewarded")}}});

  // A paid impression reaches Adjust as ad_paid with only the amount and currency. It is the sole
  // plain event since the clear, so the revenue reports above added none.
  Hub().LogAdImpression("AppLovin", "Rewarded", "m", "u", 0.04, 40000, "USD");
  ExpectEntries(Adjust(), {{"ad_paid", {D("revenue", 0.04), T("currency", "USD")}}});

  events->Clear();
  // With the flag down, the impression is dropped for Adjust as well, even though Adjust itself is
  // running.
  Hub().IsFirebaseInitialized = false;
  Hub().LogAdImpression("AppLovin", "Rewarded", "m", "u", 0.04, 40000, "USD");
  EXPECT_TRUE(events->entries().empty()) << "no Firebase, no paid event anywhere";
}

TEST_F(AttributionTest, AdjustStaysQuietWhenOffMissingOrStartedByHand) {
  struct Case {
    const char* name;
    std::string asset;  // empty: no asset
    const char* logged;
  };
  // A null message means that no log line is checked for that case. The third asset is made by
  // swapping the 22 characters of the startManually member, found by its position in an identical
  // copy of the text.
  const std::vector<Case> cases = {
      {"disabled", R"({"enableAdjust": false, "startManually": false, "appToken": "abcdefghijkl",
                      "CustomAdjustEvents": [{"eventName": "campaign_first_open", "adjustToken": "tok001"}]})",
       nullptr},
      {"missing", "", "Not Found Mod Setting"},
      {"started by hand",
       AdjustAsset("").replace(AdjustAsset("").find("\"startManually\": false"), 22,
                               "\"startManually\": true"),
       "set to start manually"},
      {"shipped without a token", R"({"enableAdjust": true, "startManually": false, "appToken": "",
          "CustomAdjustEvents": [{"eventName": "campaign_first_open", "adjustToken": ""}]})",
       "no app token is set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before has left its asset in place, so the missing one has to be removed
    // explicitly.
    if (c.asset.empty()) {
      RemoveAsset("AdjustSettingsData");
    } else {
      WriteAsset("AdjustSettingsData", c.asset);
    }
    // Wiping the saved data makes each case a first launch again, so campaign_first_open, the
    // event these assets list, is due each time.
    WipeData();
    LaunchAll();
    EXPECT_FALSE(adjust->started());
    // No entry of any kind is allowed, so even a start-up record would fail.
    EXPECT_TRUE(events->Entries(sdk::kServiceAdjust).empty());
    if (c.logged) {
      EXPECT_TRUE(engine::Log::Contains(c.logged));
    }
  }
}

TEST_F(AttributionTest, TheAppTokenMayComeFromTheEnvironment) {
  WriteAsset("AdjustSettingsData",
             R"({"enableAdjust": true, "startManually": false, "appToken": ""})");
  ::setenv(KobuAdjust::kAppTokenVariable, "mnopqrstuvwx", 1);
  // The variable has to be set before this call, since the wrapper reads it while starting, and is
  // removed right afterwards so that later tests do not inherit it.
  LaunchAll();
  ::unsetenv(KobuAdjust::kAppTokenVariable);
  ASSERT_TRUE(adjust->started());
  EXPECT_EQ(adjust->config()->appToken, "mnopqrstuvwx");
  // The log may say where the token came from, but must not contain the token.
  EXPECT_TRUE(engine::Log::Contains("app token set (from the environment)"));
  EXPECT_FALSE(engine::Log::Contains("mnopqrstuvwx"));
}

TEST_F(AttributionTest, FacebookIsInitialisedActivatedAndPausesTheGameWhileItCoversIt) {
  LaunchAll();
  EXPECT_TRUE(facebook->initialized());
  EXPECT_EQ(events->Entries(sdk::kServiceFacebook, sdk::kKindInit).size(), 1u);
  EXPECT_EQ(events->Entries(sdk::kServiceFacebook, "activate_app").size(), 1u);

  // When Facebook covers the game, time stops. When it reports the game as shown again, time has
  // to return to 1, and up to two seconds are allowed for that.
  facebook->SetGameShown(false);
  TickFor(0.1);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  facebook->SetGameShown(true);
  TickUntil([] { return engine::Time::timeScale() == 1.f; }, std::chrono::seconds(2));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);

  events->Clear();
  KobuFacebook::Instance()->LogEvent("share", "where", "menu");
  ExpectEntries(events->Entries(sdk::kServiceFacebook, sdk::kKindEvent),
                {{"share", {T("where", "menu")}}});
}

TEST_F(AttributionTest, AFailedFacebookStartIsLoggedAndTheLaunchGoesOn) {
  StartLaunch();
  // The failure has to be arranged before Initialize, so this test starts the launch by hand
  // instead of using LaunchAll.
  facebook->SetInitSucceeds(false);
  KobuFacebook::Instance()->Initialize();
  TickFor(0.2);
  EXPECT_FALSE(facebook->initialized());
  EXPECT_TRUE(engine::Log::Contains("Failed to Initialize the Facebook SDK"));
  // Activation follows a successful start only, so after a failure none is recorded.
  EXPECT_TRUE(events->Entries(sdk::kServiceFacebook, "activate_app").empty());
}

TEST_F(AttributionTest, TheLaunchLinkReachesAdjustOnceItRunsAndABadLinkNever) {
  WriteAsset("AdjustSettingsData", AdjustAsset(""));
  // The link is handed over before Adjust is running and has to be kept until it is. The recorded
  // url has lost everything from the question mark on.
  KobuAdjust::SetLaunchDeeplink("archery://level/3?adj_t=abc123");
  LaunchAll();
  ExpectEntries(Adjust("deeplink"), {{"open", {T("url", "archery://level/3")}}});

  events->Clear();
  // Refused in turn: a text without a scheme, a space inside, a line break that could fake a
  // second log line, and an empty text.
  for (const char* bad : {"no scheme at all", "archery://a b", "archery://x\nforged", ""}) {
    KobuAdjust::ProcessDeeplink(bad);
  }
  // The scheme adds four characters to a text already at the limit, so this link is otherwise well
  // formed but four characters too long.
  KobuAdjust::ProcessDeeplink(std::string(KobuAdjust::kMaxDeeplinkLength, 'a').insert(0, "x://"));
  EXPECT_TRUE(Adjust("deeplink").empty());
  // A valid link is still accepted after the refused ones, and the count of one shows that none of
  // those got through.
  KobuAdjust::ProcessDeeplink("https://example.com/open");
  EXPECT_EQ(Adjust("deeplink").size(), 1u);

  // The pass-throughs only hand over: the stand-in records them.
  KobuAdjust::GdprForgetMe();
  KobuAdjust::TrackMeasurementConsent(false);
  EXPECT_EQ(Adjust("forget_me").size(), 1u);
  EXPECT_EQ(adjust->measurementConsent(), false);
  EXPECT_EQ(KobuAdjust::GetIdfa(), std::nullopt);
  EXPECT_TRUE(engine::Log::Contains("IDFA is supported on iOS only"));

  // A later launch without a link hands nothing over.
  EndLaunch();
  // The first launch used the link up, so it must not be opened a second time.
  LaunchAll();
  EXPECT_TRUE(Adjust("deeplink").empty());
}

TEST_F(AttributionTest, FacebookSharesAndTheirResultsAreLogged) {
  LaunchAll();
  struct Case {
    sdk::facebook::Sandbox::ShareAnswer answer;
    const char* logged;
  };
  for (const Case& c :
       {Case{sdk::facebook::Sandbox::ShareAnswer::Success, "Share Success!"},
        Case{sdk::facebook::Sandbox::ShareAnswer::Error, "Share Failed: Offline"}}) {
    facebook->SetShareAnswer(c.answer, "Offline");
    // Old lines are cleared so that the message found below comes from this share and not from the
    // one before.
    engine::Log::ClearRecent();
    KobuFacebook::Instance()->ShareLink("https://example.com/archery", "Archery", "Play", "");
    // The answer arrives through the game loop, so a few frames have to pass before its log line
    // can be expected.
    TickFor(0.05);
    EXPECT_TRUE(engine::Log::Contains(c.logged)) << c.logged;
  }

  struct Post {
    sdk::facebook::Sandbox::PostAnswer answer;
    const char* logged;
  };
  // Two pixels by one at three bytes each, six bytes in all: one red and one blue.
  SharePicture picture{2, 1, {255, 0, 0, 0, 0, 255}};
  for (const Post& p : {Post{sdk::facebook::Sandbox::PostAnswer::Success, "Success Response:"},
                        Post{sdk::facebook::Sandbox::PostAnswer::Error, "Error Response:"},
                        Post{sdk::facebook::Sandbox::PostAnswer::Cancelled, "Cancelled Response:"},
                        Post{sdk::facebook::Sandbox::PostAnswer::Empty, "Empty Response"},
                        Post{sdk::facebook::Sandbox::PostAnswer::Null, "Null Response"}}) {
    facebook->SetPostAnswer(p.answer, "Rate limited");
    engine::Log::ClearRecent();
    KobuFacebook::Instance()->ShareCustomImage(picture);
    TickFor(0.05);
    EXPECT_TRUE(engine::Log::Contains(p.logged)) << p.logged;
  }
  const auto posts = events->Entries(sdk::kServiceFacebook, "graph");
  // All five posts are recorded, whatever the answer, since the answer comes after the sending.
  ASSERT_EQ(posts.size(), 5u);
  EXPECT_EQ(*posts[0].Param("file_name"), sdk::EventValue(std::string("image.png")));
  EXPECT_EQ(*posts[0].Param("field"), sdk::EventValue(std::string("image")));

  events->Clear();
  // Two by two pixels need 12 bytes and only 3 are given, so the picture is refused before
  // anything is posted.
  KobuFacebook::Instance()->ShareCustomImage(SharePicture{2, 2, {1, 2, 3}});
  EXPECT_TRUE(events->Entries(sdk::kServiceFacebook, "graph").empty()) << "malformed: not sent";
}

TEST_F(AttributionTest, AScreenshotIsTheWholeScreenAsAPngPostedAtTheEndOfTheFrame) {
  LaunchAll();
  facebook->SetPostAnswer(sdk::facebook::Sandbox::PostAnswer::Success);
  events->Clear();
  // Replaces the reading of the real screen with a fixed picture of 3 by 2 pixels, which takes 18
  // bytes.
  KobuFacebook::Instance()->screenReader = [] {
    SharePicture shot{3, 2, std::vector<std::uint8_t>(18, 0)};
    shot.rgb[0] = 200;  // the top left pixel's red
    return shot;
  };
  // The call only schedules the capture, so nothing is posted until frames run.
  KobuFacebook::Instance()->ShareScreenshot();
  EXPECT_TRUE(events->Entries(sdk::kServiceFacebook, "graph").empty())
      << "not before the frame ends";
  TickFor(0.05);
  const auto posts = events->Entries(sdk::kServiceFacebook, "graph");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(*posts[0].Param("file_name"), sdk::EventValue(std::string("screenshot.png")));
  const std::vector<std::uint8_t>& png = facebook->lastPostedBytes();
  // The PNG signature takes 8 bytes and the header chunk 25, so more than 33 means that something
  // follows them. It also keeps the indexing below inside the data.
  ASSERT_GT(png.size(), 33u);
  const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  // IHDR: width 3, height 2, 8-bit RGB.
  EXPECT_EQ(png[19], 3);
  // Width and height are stored as four bytes each with the highest first, so bytes 19 and 23 hold
  // the low ends, 3 and 2. They also show that the two were not swapped.
  EXPECT_EQ(png[23], 2);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);
}

}  // namespace
}  // namespace KobuToolKit::testing
