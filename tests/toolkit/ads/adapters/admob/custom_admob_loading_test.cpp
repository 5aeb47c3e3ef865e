// CustomAdmob's start-up and loading as the AdMob sandbox recorded it: the configuration,
// the ids, the request extras, which formats load when, the retry schedule, offline gating
// and the reload on regained focus.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "tests/toolkit/ads/adapters/admob/admob_fixture.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace KobuToolKit::testing {
namespace {

namespace ma = sdk::mobile_ads;

// Checks the whole start-up sequence by its log: configuration has to come before initialize, and
// the first loads only after initialized.
TEST_F(AdmobTest, StartUpConfiguresTheSdkOnceThenLoadsAppOpenInterstitialAndRewarded) {
  Start();
  const auto& config = sdk.requestConfiguration();
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->maxAdContentRating, ma::MaxAdContentRating::Unspecified);
  EXPECT_EQ(config->tagForChildDirectedTreatment, ma::TagForChildDirectedTreatment::Unspecified);
  EXPECT_EQ(config->tagForUnderAgeOfConsent, ma::TagForUnderAgeOfConsent::Unspecified);
  EXPECT_EQ(config->testDeviceIds, std::vector<std::string>{""})
      << "one entry, empty while enableTestAllDevices is off";
  EXPECT_TRUE(sdk.raiseAdEventsOnMainThread());
  EXPECT_TRUE(sdk.appPauseOnBackground());
  // Start returns as soon as sdkReady holds, so the list ends with the three requests and contains
  // none of their answers. Banner is missing because start-up doesn't request one.
  EXPECT_EQ(SdkNames(),
            (std::vector<std::string>{"request_configuration", "app_pause_on_background",
                                      "raise_ad_events_on_main_thread", "initialize", "initialized",
                                      "app_open_load", "interstitial_load", "rewarded_load"}));
  EXPECT_EQ(manager.Handlers(),
            (std::vector<std::string>{"HandleAppOpenCallLoad", "HandleAppOpenRequest",
                                      "HandleInterstitialCallLoad", "HandleInterstitialRequest",
                                      "HandleRewardedCallLoad", "HandleRewardedRequest"}));
  // Platforms puts an iOS entry with its own interstitial id first, so seeing kInter shows that
  // the entry was chosen by platform and not by position.
  EXPECT_EQ(Text(Sdk("interstitial_load").front(), "unit"), kInter) << "the Android entry's id";
  EXPECT_EQ(manager.Last("HandleInterstitialCallLoad")->data.AdSource, "")
      << "call_load carries no ad source";
  ASSERT_EQ(manager.nativeConsents.size(), 1u);
  EXPECT_EQ(manager.nativeConsents[0], (NativeConsent{"0", "0", "false"}));

  // A second start only refreshes the copied settings.
  manager.maxRetryLoadAd = 3;
  const std::size_t lines = SdkCount();
  // Different consent and child settings are passed on purpose: even so, the SDK isn't initialized
  // again and no new line reaches its log.
  admob->InitializeAds(UserConsent::Deny, UserConsent::Deny, Platforms(true));
  EXPECT_EQ(sdk.initializeCalls(), 1);
  EXPECT_EQ(SdkCount(), lines);
  EXPECT_EQ(admob->InterstitialId(), kInter);
}

TEST_F(AdmobTest, ConsentAndChildDirectionReachEveryRequestAsExtrasInOrder) {
  // One row holds the inputs and the extras they should produce. Denied consent gives npa "1" and
  // denied ccpa gives rdp "1", while Unset and Accept both give "0". Child direction sets the
  // families flag and also lowers the content rating to G.
  struct Row {
    UserConsent consent, ccpa;
    bool children;
    const char *npa, *families, *rdp;
    ma::MaxAdContentRating rating;
  };
  const Row table[] = {
      {UserConsent::Unset, UserConsent::Unset, false, "0", "false", "0",
       ma::MaxAdContentRating::Unspecified},
      {UserConsent::Deny, UserConsent::Accept, false, "1", "false", "0",
       ma::MaxAdContentRating::Unspecified},
      {UserConsent::Accept, UserConsent::Deny, true, "0", "true", "1", ma::MaxAdContentRating::G},
  };
  for (const Row& row : table) {
    // A fresh adapter per row: InitializeAds reads the ids and the consent once.
    engine::GameObject& host = engine::GameObject::Create("Host");
    auto* adapter = static_cast<CustomAdmob*>(CustomAdmob::Create(host, manager));
    // The log runs on across rows, so the count taken here proves below that this row's adapter
    // made a request of its own.
    const std::size_t from = Sdk("rewarded_load").size();
    adapter->InitializeAds(row.consent, row.ccpa, Platforms(row.children));
    ASSERT_TRUE(tw.RunUntil([&] { return adapter->sdkReady(); }, 5));
    EXPECT_EQ(sdk.requestConfiguration()->maxAdContentRating, row.rating);
    // A named copy is needed, because Sdk returns by value and params below refers into its last
    // entry.
    const auto loads = Sdk("rewarded_load");
    ASSERT_GT(loads.size(), from);
    const sdk::EventParams& params = loads.back().params;
    // Three extras follow the first parameter, and their order is checked by index as well as by
    // name.
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[1].name, "npa");
    EXPECT_EQ(params[2].name, "is_designed_for_families");
    EXPECT_EQ(params[3].name, "rdp");
    EXPECT_EQ(params[1].value, sdk::EventValue(row.npa));
    EXPECT_EQ(params[2].value, sdk::EventValue(row.families));
    EXPECT_EQ(params[3].value, sdk::EventValue(row.rdp));
    EXPECT_EQ(Sdk("app_open_load").back().params.size(), 1u) << "app-open requests have no extras";
    engine::Destroy(host);
    tw.Frames(1);
  }

  // A changed choice reaches the next request and the native controllers.
  Start();
  admob->UpdateConsent(UserConsent::Deny, UserConsent::Deny);
  // The new choice is published to the native side at once, without waiting for a request.
  EXPECT_EQ(manager.nativeConsents.back(), (NativeConsent{"1", "1", "false"}));
  // The banner wasn't requested at start-up, so this is the first request made after the change
  // and has to carry the new extras.
  admob->ShowBanner({});
  const auto banner = Sdk("banner_load").back();
  EXPECT_EQ(Text(banner, "npa"), "1");
  EXPECT_EQ(Text(banner, "rdp"), "1");
}

TEST_F(AdmobTest, ARemoteAdKeyReplacesOnlyItsNonEmptyMembers) {
  // The store has to exist and hold its key before Start, because the adapter reads its ids once,
  // in InitializeAds.
  engine::GameObject& storeHost = engine::GameObject::Create("KobuRemoteConfig");
  auto* store = storeHost.AddComponent<KobuRemoteConfig>();
  ASSERT_EQ(KobuRemoteConfig::Instance(), store);
  // Only two members are filled; the app-open and banner ids must still come from the Android
  // entry.
  AdKey key;
  key.interstitial_id = "remote-inter";
  key.rewarded_id = "remote-rewarded";
  store->AdmobKey = key;
  Start();
  EXPECT_EQ(admob->InterstitialId(), "remote-inter");
  EXPECT_EQ(admob->RewardedId(), "remote-rewarded");
  EXPECT_EQ(admob->AppOpenId(), kAppOpen);
  EXPECT_EQ(admob->bannerAdUnitId(), kBanner) << "an empty banner_id keeps the asset's";
  EXPECT_EQ(Text(Sdk("interstitial_load").back(), "unit"), "remote-inter");
}

TEST_F(AdmobTest, WithoutAnAndroidEntryTheNetworkDoesNotStart) {
  PlatformSettings ios;
  ios.platform = SupportedPlatforms::iOS;
  ios.idInterstitial.id = "ios";
  // InitializeAds is called directly because Start asserts that the SDK becomes ready, which never
  // happens here.
  admob->InitializeAds(UserConsent::Unset, UserConsent::Unset, {ios});
  tw.Advance(1);
  EXPECT_FALSE(admob->initializedAds());
  EXPECT_EQ(sdk.initializeCalls(), 0);
  EXPECT_TRUE(manager.steps.empty());
}

TEST_F(AdmobTest, AFailedLoadIsRetriedAfterTwoFourEightSecondsPlusTheWaitUpToTheLimit) {
  // A single object applies to every load of the format, so all eight requests fail; the tests
  // below use an array to script the loads one by one.
  Profile(R"({"Interstitial": {"fill": false, "after": 0, "error": "No fill.", "code": 3}})");
  manager.maxRetryLoadAd = 7;
  manager.waitAdditionRetryLoadAd = 0.5f;
  Start();
  // The seven waits add up to 193.5 s. The rest of the 400 s leaves ample room for an eighth retry
  // to show up if the limit didn't hold.
  tw.Advance(400);
  const auto loads = Sdk("interstitial_load");
  ASSERT_EQ(loads.size(), 8u) << "the first load and seven retries";
  // The waits are 2, 4, 8, 16, 32, 64 and 64 s, each with the 0.5 s addition.
  const double waits[] = {2.5, 4.5, 8.5, 16.5, 32.5, 64.5, 64.5};
  for (std::size_t i = 0; i < 7; ++i) {
    // The failure arrives on the next frame and the retry is scheduled in that frame.
    EXPECT_NEAR(loads[i + 1].t - loads[i].t, waits[i] + 1.0 / 60, 1.5 / 60) << "retry " << i + 1;
  }
  EXPECT_EQ(admob->retryCounter(SupportedAdTypes::Interstitial), 7);
  EXPECT_EQ(manager.Count("HandleInterstitialLoadFailed"), 8);
  EXPECT_EQ(manager.Last("HandleInterstitialLoadFailed")->data.AdErrorMessage, "No fill.");
  // Eight rounds of call, request and failure: a retry reports its call and request again, just
  // like a first load.
  EXPECT_EQ(
      manager.Handlers(0, "Interstitial"),
      (std::vector<std::string>{"HandleInterstitialCallLoad",   "HandleInterstitialRequest",
                                "HandleInterstitialLoadFailed", "HandleInterstitialCallLoad",
                                "HandleInterstitialRequest",    "HandleInterstitialLoadFailed",
                                "HandleInterstitialCallLoad",   "HandleInterstitialRequest",
                                "HandleInterstitialLoadFailed", "HandleInterstitialCallLoad",
                                "HandleInterstitialRequest",    "HandleInterstitialLoadFailed",
                                "HandleInterstitialCallLoad",   "HandleInterstitialRequest",
                                "HandleInterstitialLoadFailed", "HandleInterstitialCallLoad",
                                "HandleInterstitialRequest",    "HandleInterstitialLoadFailed",
                                "HandleInterstitialCallLoad",   "HandleInterstitialRequest",
                                "HandleInterstitialLoadFailed", "HandleInterstitialCallLoad",
                                "HandleInterstitialRequest",    "HandleInterstitialLoadFailed"}));
}

TEST_F(AdmobTest, ASuccessResetsTheCounterAndCancelsARetryStillWaiting) {
  // With a limit of 1 the first failure both schedules a retry (in 2 s) and spends the
  // retries, so regained focus loads at once while that retry is still waiting.
  Profile(
      R"({"Rewarded": [{"fill": false, "after": 0}, {"after": 0}, {"fill": false, "after": 0}]})");
  manager.maxRetryLoadAd = 1;
  Start();
  ASSERT_TRUE(tw.RunUntil([&] { return manager.Count("HandleRewardedLoadFailed") == 1; }, 2));
  tw.Frames(1);
  EXPECT_EQ(admob->retryCounter(SupportedAdTypes::Rewarded), 1);
  tw.world().SetApplicationFocus(true);
  ASSERT_TRUE(tw.RunUntil([&] { return admob->IsRewardVideoAvailable(); }, 2));
  EXPECT_EQ(admob->retryCounter(SupportedAdTypes::Rewarded), 0);
  // Ten seconds reach well past the 2 s retry, so a retry that wasn't cancelled would appear as a
  // third request.
  tw.Advance(10);
  EXPECT_EQ(Sdk("rewarded_load").size(), 2u) << "the waiting retry would have thrown the fill away";
  EXPECT_TRUE(admob->IsRewardVideoAvailable());
}

TEST_F(AdmobTest, OfflineNothingLoadsAndTheFirstOnlineFrameLoadsInterstitialRewardedAppOpen) {
  SetOnline(false);
  // Start still succeeds: the SDK initializes offline, and only the loads are held back.
  Start();
  tw.Advance(3);
  EXPECT_TRUE(manager.steps.empty()) << "no call_load while offline";
  EXPECT_TRUE(Sdk("interstitial_load").empty());
  // Marks the end of the log so that only lines written after the reconnect are compared.
  const std::size_t from = SdkCount();
  SetOnline(true);
  tw.Frames(1);
  // The order differs from start-up, where app-open is requested first; here it comes last.
  EXPECT_EQ(SdkNames(from),
            (std::vector<std::string>{"interstitial_load", "rewarded_load", "app_open_load"}));
}

TEST_F(AdmobTest, GoingOfflineResetsTheCountersAndARetryDueOfflineWaitsForTheConnection) {
  // The start-up load and the first retry fail, which leaves the 4 s retry waiting. The third
  // load, made after the reconnect, is filled.
  Profile(R"({"Interstitial": [{"fill": false, "after": 0}, {"fill": false, "after": 0},
                               {"after": 0}]})");
  Start();
  ASSERT_TRUE(tw.RunUntil([&] { return Sdk("interstitial_load").size() == 2; }, 5));
  // The condition above holds as soon as the second request is logged. Its failure arrives a frame
  // later, and only then does the counter reach 2.
  tw.Frames(2);
  EXPECT_EQ(admob->retryCounter(SupportedAdTypes::Interstitial), 2);
  SetOnline(false);
  tw.Frames(1);
  // The reset happens on the first offline frame, while the retry is still waiting.
  EXPECT_EQ(admob->retryCounter(SupportedAdTypes::Interstitial), 0);
  tw.Advance(10);  // the 4 s retry came due offline
  EXPECT_EQ(Sdk("interstitial_load").size(), 2u);
  SetOnline(true);
  tw.Frames(1);
  // Exactly one load follows the reconnect, although both the overdue retry and the return of the
  // connection call for one.
  EXPECT_EQ(Sdk("interstitial_load").size(), 3u);
  ASSERT_TRUE(tw.RunUntil([&] { return admob->IsInterstitialAvailable(); }, 2));
}

TEST_F(AdmobTest, RegainedFocusReloadsAFormatWhoseRetriesAreSpent) {
  Profile(R"({"Interstitial": {"fill": false, "after": 0}})");
  manager.maxRetryLoadAd = 1;
  Start();
  // The single retry is due about 2 s after the failure, so 20 s is enough to see that no second
  // one follows.
  tw.Advance(20);
  EXPECT_EQ(Sdk("interstitial_load").size(), 2u) << "the first load and one retry";
  tw.world().SetApplicationFocus(false);
  tw.world().SetApplicationFocus(true);
  // One frame is enough: the reload on focus doesn't go through the retry wait.
  tw.Frames(1);
  EXPECT_EQ(Sdk("interstitial_load").size(), 3u);
  EXPECT_EQ(Sdk("rewarded_load").size(), 1u) << "an available format is not reloaded";
  // The counter already stands at the limit of 1, so the failed reload may not schedule another
  // attempt, and the count has to stay at 3.
  tw.Advance(100);
  EXPECT_EQ(Sdk("interstitial_load").size(), 3u) << "the focus reload's failure schedules nothing";
}

TEST_F(AdmobTest, ManualFormatsLoadOnTheGoAheadOnceEvenWhenItCameBeforeTheSdk) {
  // Manual loading needs both the mode and the flag of the format. Rewarded has no flag set here
  // and therefore still loads at start-up.
  manager.loadAdsType = LoadAdsType::Manual;
  manager.interLoadManual = true;
  manager.appOpenLoadManual = true;
  Start();
  EXPECT_TRUE(Sdk("interstitial_load").empty());
  EXPECT_TRUE(Sdk("app_open_load").empty());
  EXPECT_EQ(Sdk("rewarded_load").size(), 1u);
  manager.GiveManualGoAhead();
  // No frame runs between the go-ahead and this check, so both requests have to be made inside the
  // call itself and be the last two lines of the log.
  EXPECT_EQ(SdkNames(SdkCount() - 2),
            (std::vector<std::string>{"app_open_load", "interstitial_load"}));
  manager.GiveManualGoAhead();
  EXPECT_EQ(Sdk("interstitial_load").size(), 1u) << "the manual load runs once";

  // An adapter whose SDK is ready only after the go-ahead still loads its manual formats.
  engine::GameObject& host = engine::GameObject::Create("Late");
  auto* late = static_cast<CustomAdmob*>(CustomAdmob::Create(host, manager));
  // No go-ahead is given after this point; the adapter has to learn from the manager that it
  // already came.
  late->InitializeAds(UserConsent::Unset, UserConsent::Unset, Platforms());
  ASSERT_TRUE(tw.RunUntil([&] { return late->sdkReady(); }, 5));
  // One request came from the fixture's adapter and one from the late adapter.
  EXPECT_EQ(Sdk("interstitial_load").size(), 2u);
  EXPECT_EQ(Sdk("app_open_load").size(), 2u);
}

TEST_F(AdmobTest, AnAppOpenAdIsAvailableForFourHoursByTheLocalClock) {
  // The cast relies on the fixture having installed a FixedCalendarClock; with another calendar it
  // would be invalid.
  auto* clock = static_cast<engine::FixedCalendarClock*>(&tw.world().calendar());
  Start();
  ASSERT_TRUE(tw.RunUntil([&] { return admob->IsAppOpenAvailable(); }, 2));
  const std::time_t loadedAt = clock->Now();
  // The limit is exclusive: 14,399 s after loading the ad still counts as available, at 14,400 s
  // it doesn't.
  clock->SetNow(loadedAt + 4 * 3600 - 1);
  EXPECT_TRUE(admob->IsAppOpenAvailable());
  clock->SetNow(loadedAt + 4 * 3600);
  EXPECT_FALSE(admob->IsAppOpenAvailable()) << "expired, though the SDK still holds the ad";
  const std::size_t loads = Sdk("app_open_load").size();
  // Showing an expired ad does nothing at all: it neither reaches the SDK nor requests a
  // replacement, even after three more seconds.
  admob->ShowAppOpenAd();
  tw.Advance(3);
  EXPECT_TRUE(Sdk("app_open_show").empty());
  EXPECT_EQ(Sdk("app_open_load").size(), loads) << "an expired ad waits for the next load";
}

}  // namespace
}  // namespace KobuToolKit::testing
