// CustomAppLovin's start-up, consent, loads, retries and subscriptions, as the MAX sandbox
// recorded them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/toolkit/ads/adapters/applovin/applovin_fixture.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace KobuToolKit::testing {
namespace {

using sdk::max::FullscreenFormat;

// Runs the AppLovin adapter against the MAX sandbox and checks when and how often it asks for ads.
// InitializeAds starts the SDK; loads go out once that is ready or, for a manual format, once the
// manager's go-ahead has also come, and failures, focus or a regained connection bring further
// loads. The evidence is the sandbox's event log, the manager's recorded steps and the adapter's
// retry counters. The load-order and retry tests build a fresh sandbox, manager and world for each
// row, since start-up and retry state stays with the adapter.
TEST_F(AppLovinTest, InitializationStartsTheSdkOnceAndASecondCallOnlyRefreshesTheSettings) {
  manager.debug = true;
  manager.enableAppLovinMediationsDebug = true;
  Start();
  EXPECT_EQ(sdk.initializeCalls(), 1);
  EXPECT_TRUE(sdk.verboseLogging());
  EXPECT_TRUE(sdk.creativeDebuggerEnabled());
  EXPECT_EQ(sdk.mediationDebuggerShows(), 1);
  EXPECT_EQ(sdk.testDeviceIds(), (std::vector<std::string>{""}))
      << "one id, empty while enableTestAllDevices is off";
  EXPECT_EQ(adapter->InterstitialId(), kInter) << "the Android entry, not the iOS one";
  EXPECT_EQ(adapter->RewardedId(), kRewarded);
  EXPECT_EQ(adapter->AppOpenId(), kAppOpen);
  EXPECT_TRUE(engine::Log::Contains("MobieAdsScripts (CustomAppLovin) Start Initialization"));
  EXPECT_TRUE(engine::Log::Contains("Applovin Banner ID: max-banner"));

  // The second call: new retry limit, same ids, no new start.
  manager.maxRetryLoadAd = 1;
  std::vector<PlatformSettings> other = Platforms();
  other[1].idInterstitial.id = "another-inter";
  adapter->InitializeAds(UserConsent::Accept, UserConsent::Unset, other);
  EXPECT_EQ(sdk.initializeCalls(), 1);
  EXPECT_EQ(adapter->InterstitialId(), kInter);
  Profile(R"({"Interstitial": {"fill": false}})");
  tw.Advance(0.6);  // the first interstitial fills; show it to ask for a failing one
  adapter->ShowInterstitial([] {});
  tw.Advance(2.5);
  // With a limit of 1 the failed load is retried after 40 s and then no more. A second retry would
  // wait 80 s longer, 120 s in all, so 200 s is enough to expose one. The count is the start-up
  // load, the load after the show and its retry.
  tw.Advance(200);
  EXPECT_EQ(Sdk("load_interstitial").size(), 3u) << "after the show: one load and one retry";
}

TEST_F(AppLovinTest, WithoutAnAndroidEntryOrAnSdkTheNetworkDoesNotStart) {
  // Platforms()[0] is the iOS entry alone. With no Android entry the adapter must stop before it
  // starts the SDK or reports a load, so the manager's step list stays empty.
  adapter->InitializeAds(UserConsent::Unset, UserConsent::Unset, {Platforms()[0]});
  tw.Advance(1);
  EXPECT_EQ(sdk.initializeCalls(), 0);
  EXPECT_FALSE(adapter->IsInterstitialAvailable());
  EXPECT_TRUE(manager.steps.empty());

  // Now the settings are right but no MaxSdk service is registered. Queries such as
  // IsRewardVideoAvailable must still answer false, since game code may ask at any time.
  engine::Service<sdk::max::MaxSdk>::Withdraw(sdk);
  adapter->InitializeAds(UserConsent::Unset, UserConsent::Unset, Platforms());
  EXPECT_FALSE(adapter->initializedAds());
  EXPECT_FALSE(adapter->IsRewardVideoAvailable());
}

TEST_F(AppLovinTest, TheRemoteKeyReplacesEveryIdItGivesAndKeepsTheOthers) {
  engine::GameObject& storeHost = engine::GameObject::Create("KobuRemoteConfig");
  KobuRemoteConfig* store = storeHost.AddComponent<KobuRemoteConfig>();
  ASSERT_EQ(KobuRemoteConfig::Instance(), store);
  AdKey key;
  key.interstitial_id = "remote-inter";
  key.mrec_id = "remote-mrec";
  key.native_id = "remote-native";
  // Set before Start, because the ids are fixed when InitializeAds runs. Fields not set here, such
  // as the rewarded and banner ids, must not wipe out the ones from the platform settings.
  store->ApplovinKey = key;
  Start();
  EXPECT_EQ(adapter->InterstitialId(), "remote-inter");
  EXPECT_EQ(adapter->RewardedId(), kRewarded);
  EXPECT_EQ(Text(Sdk("create_mrec").at(0), "ad_unit"), "remote-mrec");
  adapter->ShowBanner([](bool) {});
  EXPECT_EQ(Text(Sdk("create_banner").at(0), "ad_unit"), kBanner)
      << "an empty banner_id keeps the asset's";
}

TEST_F(AppLovinTest, ConsentReachesTheSdkAsConsentGivenAndDoNotSell) {
  struct Case {
    UserConsent consent, ccpa;
    bool hasUserConsent, doNotSell;
  };
  // The two answers do not mix: only Deny for consent clears hasUserConsent, and only Deny for
  // ccpa sets doNotSell. Unset counts as accepted in both columns.
  const std::vector<Case> table = {
      {UserConsent::Unset, UserConsent::Unset, true, false},
      {UserConsent::Accept, UserConsent::Accept, true, false},
      {UserConsent::Deny, UserConsent::Unset, false, false},
      {UserConsent::Accept, UserConsent::Deny, true, true},
      {UserConsent::Deny, UserConsent::Deny, false, true},
  };
  for (const Case& c : table) {
    adapter->UpdateConsent(c.consent, c.ccpa);
    EXPECT_EQ(sdk.hasUserConsent(), c.hasUserConsent) << MemberName(c.consent);
    EXPECT_EQ(sdk.doNotSell(), c.doNotSell) << MemberName(c.ccpa);
  }
  // The state given last is the one the SDK's start-up applies, even when it changed while
  // the SDK was starting.
  Profile(R"({"ready_after": 1})");
  // The SDK needs 1 s to get ready, so the Deny below falls inside its start-up. Had the start-up
  // applied the arguments given here, the flags would end as true and false.
  adapter->InitializeAds(UserConsent::Accept, UserConsent::Accept, Platforms());
  adapter->UpdateConsent(UserConsent::Deny, UserConsent::Deny);
  ASSERT_TRUE(tw.RunUntil([&] { return adapter->sdkReady(); }, 5));
  EXPECT_EQ(sdk.hasUserConsent(), false);
  EXPECT_EQ(sdk.doNotSell(), true);
  EXPECT_EQ(Int(Sdk("set_has_user_consent").back(), "value"), 0);
}

TEST_F(AppLovinTest, EveryHandlerIsSubscribedOnceWhateverStartsAndRestartsTheFormats) {
  manager.loadAdsType = LoadAdsType::Manual;
  manager.interLoadManual = true;
  manager.mrecLoadManual = true;
  Start();
  // Handlers are attached when a format starts rather than when the SDK is ready: the manual
  // interstitial has none yet, while the rewarded format already has its one.
  EXPECT_EQ(sdk.interstitial.loaded.size(), 0u) << "a manual format waits for the go-ahead";
  EXPECT_EQ(sdk.rewarded.loaded.size(), 1u);
  // Each way to start a format runs twice: go-ahead, InitializeAds (after the one in Start) and
  // ShowBanner. A second subscription would deliver an event twice, and one impression would then
  // count as two paid reports.
  manager.GiveManualGoAhead();
  manager.GiveManualGoAhead();
  adapter->InitializeAds(UserConsent::Unset, UserConsent::Unset, Platforms());
  adapter->ShowBanner([](bool) {});
  adapter->ShowBanner([](bool) {});
  tw.Advance(1);

  struct Count {
    const char* name;
    std::size_t subscribers;
    std::size_t expected;
  };
  const auto& i = sdk.interstitial;
  const auto& r = sdk.rewarded;
  const auto& a = sdk.appOpen;
  const auto& b = sdk.banner;
  const auto& m = sdk.mrec;
  // size() is read as the table is built, so the table must come after the calls above. The one
  // zero is the interstitial reward event, which the adapter leaves unsubscribed.
  const std::vector<Count> table = {
      {"initialized", sdk.initialized.size(), 1},
      {"interstitial loaded", i.loaded.size(), 1},
      {"interstitial load failed", i.loadFailed.size(), 1},
      {"interstitial displayed", i.displayed.size(), 1},
      {"interstitial display failed", i.displayFailed.size(), 1},
      {"interstitial hidden", i.hidden.size(), 1},
      {"interstitial clicked", i.clicked.size(), 1},
      {"interstitial revenue", i.revenuePaid.size(), 1},
      {"interstitial reward", i.rewardReceived.size(), 0},
      {"rewarded loaded", r.loaded.size(), 1},
      {"rewarded load failed", r.loadFailed.size(), 1},
      {"rewarded displayed", r.displayed.size(), 1},
      {"rewarded display failed", r.displayFailed.size(), 1},
      {"rewarded hidden", r.hidden.size(), 1},
      {"rewarded clicked", r.clicked.size(), 1},
      {"rewarded revenue", r.revenuePaid.size(), 1},
      {"rewarded reward", r.rewardReceived.size(), 1},
      {"app open loaded", a.loaded.size(), 1},
      {"app open load failed", a.loadFailed.size(), 1},
      {"app open displayed", a.displayed.size(), 1},
      {"app open display failed", a.displayFailed.size(), 1},
      {"app open hidden", a.hidden.size(), 1},
      {"app open clicked", a.clicked.size(), 1},
      {"app open revenue", a.revenuePaid.size(), 1},
      {"banner loaded", b.loaded.size(), 1},
      {"banner load failed", b.loadFailed.size(), 1},
      {"banner clicked", b.clicked.size(), 1},
      {"banner revenue", b.revenuePaid.size(), 1},
      {"mrec loaded", m.loaded.size(), 1},
      {"mrec load failed", m.loadFailed.size(), 1},
      {"mrec clicked", m.clicked.size(), 1},
      {"mrec revenue", m.revenuePaid.size(), 1},
      {"mrec expanded", m.expanded.size(), 1},
      {"mrec collapsed", m.collapsed.size(), 1},
  };
  for (const Count& c : table) EXPECT_EQ(c.subscribers, c.expected) << c.name;
  EXPECT_EQ(Sdk("load_interstitial").size(), 1u) << "the go-ahead loads once";
}

TEST_F(AppLovinTest, AutomaticAndManualLoadsGoOutInTheirOrders) {
  struct Case {
    LoadAdsType type;
    bool aoaManual, interManual, rewardManual, mrecManual;
    std::vector<std::string> atReady;
    std::vector<std::string> atGoAhead;
  };
  // Automatic ignores the four manual flags. Under Manual a format loads at ready or at the
  // go-ahead by its own flag, and the two moments keep different orders: MREC comes last at ready
  // but first at the go-ahead, as the row with all flags set shows.
  const std::vector<Case> table = {
      {LoadAdsType::Automatic,
       true,
       true,
       true,
       true,
       {"load_app_open", "load_interstitial", "load_rewarded", "create_mrec"},
       {}},
      {LoadAdsType::Manual,
       false,
       false,
       false,
       false,
       {"load_app_open", "load_interstitial", "load_rewarded", "create_mrec"},
       {}},
      {LoadAdsType::Manual,
       true,
       true,
       true,
       true,
       {},
       {"create_mrec", "load_app_open", "load_interstitial", "load_rewarded"}},
      {LoadAdsType::Manual,
       false,
       true,
       false,
       true,
       {"load_app_open", "load_rewarded"},
       {"create_mrec", "load_interstitial"}},
  };
  for (const Case& c : table) {
    // The world goes first, before the manager its adapter reports to.
    engine::ScopedService<sdk::max::Sandbox, sdk::max::MaxSdk> fresh;
    RecordingAdsManager fm;
    engine::testing::TestWorld world{0.1};
    KobuCommon::Instance();
    SetOnline(true);
    fm.loadAdsType = c.type;
    fm.appOpenLoadManual = c.aoaManual;
    fm.interLoadManual = c.interManual;
    fm.rewardLoadManual = c.rewardManual;
    fm.mrecLoadManual = c.mrecManual;
    auto* lovin = static_cast<CustomAppLovin*>(
        CustomAppLovin::Create(engine::GameObject::Create("MobieAdsScripts"), fm));
    lovin->InitializeAds(UserConsent::Unset, UserConsent::Unset, Platforms());
    ASSERT_TRUE(world.RunUntil([&] { return lovin->sdkReady(); }, 5));
    auto loads = [&](std::size_t from) {
      std::vector<std::string> out;
      for (const std::string& name : SdkNames(from)) {
        if (name.rfind("load_", 0) == 0 || name == "create_mrec") out.push_back(name);
      }
      return out;
    };
    const std::size_t beforeReady = 0;
    EXPECT_EQ(loads(beforeReady), c.atReady) << static_cast<int>(c.type);
    const std::size_t mark = SdkCount();
    fm.GiveManualGoAhead();
    EXPECT_EQ(loads(mark), c.atGoAhead);
    world.Advance(1);
    // The fresh sandbox still writes to the fixture's log, so it is emptied here; the next row
    // reads from index 0 and would otherwise see these loads again.
    log.Clear();
  }
}

TEST_F(AppLovinTest, AGoAheadGivenBeforeTheSdkIsReadyIsStillHonouredOnce) {
  manager.loadAdsType = LoadAdsType::Manual;
  manager.interLoadManual = true;
  // Given before InitializeAds is even called, so the go-ahead has to be remembered over the 2 s
  // start-up. If it were only an event, the interstitial would never load.
  manager.GiveManualGoAhead();
  Profile(R"({"ready_after": 2})");
  Start();
  EXPECT_EQ(Sdk("load_interstitial").size(), 1u);
  manager.GiveManualGoAhead();
  EXPECT_EQ(Sdk("load_interstitial").size(), 1u);
}

// The waits between a failed load and the next, as the sandbox saw the loads.
std::vector<int> RetryWaits(const std::vector<sdk::EventLogEntry>& failures,
                            const std::vector<sdk::EventLogEntry>& loads) {
  std::vector<int> waits;
  // The first load follows no failure, so load i is paired with failure i - 1, and one load alone
  // gives no waits. Rounding removes frame steps: with 0.25 s frames a wait of 40.25 counts as 40.
  // The second bound stops the pairing when there are too few failures.
  for (std::size_t i = 1; i < loads.size() && i - 1 < failures.size(); ++i) {
    waits.push_back(static_cast<int>(std::lround(loads[i].rt - failures[i - 1].rt)));
  }
  return waits;
}

TEST_F(AppLovinTest, FailedLoadsRetryAfterDoublingWaitsUpToTheLimit) {
  struct Case {
    int maxRetry;
    float extraWait;
    std::vector<int> waits;
  };
  // The wait starts at 40 s and doubles up to 1280: the sixth is 40 * 32 = 1280, and the seventh
  // stays there instead of becoming 2560. The extra wait is added after the doubling, so the
  // second wait with 5 is 80 + 5 = 85, not 90.
  const std::vector<Case> table = {
      {3, 0, {40, 80, 160}},
      {3, 5, {45, 85, 165}},
      {8, 0, {40, 80, 160, 320, 640, 1280, 1280, 1280}},
      {0, 0, {}},
  };
  for (const Case& c : table) {
    engine::ScopedService<sdk::EventLog> runLog;
    engine::ScopedService<sdk::max::Sandbox, sdk::max::MaxSdk> fresh;
    std::string error;
    fresh.SetProfile(
        *sdk::AdNetworkProfile::Parse(nlohmann::json::parse(R"({"Interstitial": {"fill": false}})"),
                                      sdk::AdNetworkDefaults::AppLovin(), "", &error));
    RecordingAdsManager fm;
    // Long frames (still below the engine's longest game-time step) keep hours of retries quick.
    engine::testing::TestWorld world{0.25};
    KobuCommon::Instance();
    SetOnline(true);
    fm.maxRetryLoadAd = c.maxRetry;
    fm.waitAdditionRetryLoadAd = c.extraWait;
    auto* lovin = static_cast<CustomAppLovin*>(
        CustomAppLovin::Create(engine::GameObject::Create("MobieAdsScripts"), fm));
    lovin->InitializeAds(UserConsent::Unset, UserConsent::Unset, Platforms());
    // The longest row waits 40 + 80 + 160 + 320 + 640 + 3 * 1280 = 5080 s. The 1920 s left over
    // exceed the longest wait, so a ninth retry would also be seen.
    world.Advance(7000);
    auto named = [&](std::string_view name) {
      std::vector<sdk::EventLogEntry> out;
      for (const auto& e : runLog.Entries(sdk::max::kService)) {
        if (e.name == name) out.push_back(e);
      }
      return out;
    };
    const auto loads = named("load_interstitial");
    EXPECT_EQ(RetryWaits(named("on_interstitial_load_failed"), loads), c.waits) << c.maxRetry;
    EXPECT_EQ(lovin->RetryCounter(SupportedAdTypes::Interstitial), c.maxRetry);
    EXPECT_EQ(fm.Count("HandleInterstitialLoadFailed"), c.maxRetry + 1);

    // Focus brings one more try once the retries ran out; its failure schedules nothing.
    world.world().SetApplicationFocus(false);
    world.world().SetApplicationFocus(true);
    // Longer than the 1280 s cap, so a retry scheduled after the focus load would have come by
    // now.
    world.Advance(3000);
    EXPECT_EQ(named("load_interstitial").size(), loads.size() + 1) << c.maxRetry;
  }
}

TEST_F(AppLovinTest, FocusReloadsOnlyFormatsWhoseRetriesRanOut) {
  manager.maxRetryLoadAd = 2;
  Profile(R"({"Interstitial": {"fill": false}, "Rewarded": {"fill": false}})");
  Start();
  tw.Advance(1);  // first failures; retries wait 40 s
  const std::size_t inter = Sdk("load_interstitial").size();
  tw.world().SetApplicationFocus(true);
  EXPECT_EQ(Sdk("load_interstitial").size(), inter) << "retries still to come";
  EXPECT_EQ(Sdk("load_app_open").size(), 1u) << "a loaded app-open ad is not asked for again";
  tw.Advance(130);  // both retries failed
  tw.world().SetApplicationFocus(true);
  // Two retries, 40 s and 80 s after their failures, fit in the 130 s and use up the limit of 2;
  // the third extra load is the one from focus. With the first load that makes 4, the same as for
  // rewarded ads.
  EXPECT_EQ(Sdk("load_interstitial").size(), inter + 3);
  EXPECT_EQ(Sdk("load_rewarded").size(), 4u);
  EXPECT_EQ(Sdk("load_app_open").size(), 1u);
}

TEST_F(AppLovinTest, OfflineLoadsWaitForTheFirstOnlineFrameWithTheirCountersReset) {
  // The first two loads fail and the third, with an empty entry, takes the defaults and fills. The
  // offline spell falls between the first and the second.
  Profile(R"({"Interstitial": [{"fill": false}, {"fill": false}, {}]})");
  Start();
  tw.Advance(1);
  ASSERT_EQ(adapter->RetryCounter(SupportedAdTypes::Interstitial), 1);
  SetOnline(false);
  tw.Frames(1);
  EXPECT_EQ(adapter->RetryCounter(SupportedAdTypes::Interstitial), 0) << "offline resets it";
  const std::size_t calls = manager.Count("HandleInterstitialCallLoad");
  tw.Advance(60);  // the retry due at 40 s finds the device offline and waits
  EXPECT_EQ(manager.Count("HandleInterstitialCallLoad"), calls);
  EXPECT_EQ(Sdk("load_interstitial").size(), 1u);

  SetOnline(true);
  tw.Frames(1);
  EXPECT_EQ(Sdk("load_interstitial").size(), 2u) << "reloaded in the first online frame";
  tw.Advance(1);
  EXPECT_EQ(adapter->RetryCounter(SupportedAdTypes::Interstitial), 1);
  // A second failure in a row would normally wait 80 s. It is 40 here because going offline put
  // the counter back to 0, and this failure raised it to 1.
  EXPECT_FLOAT_EQ(adapter->RetryDelay(SupportedAdTypes::Interstitial), 40)
      << "from the start again";
  tw.Advance(41);
  EXPECT_TRUE(adapter->IsInterstitialAvailable());
  EXPECT_EQ(adapter->RetryCounter(SupportedAdTypes::Interstitial), 0);
}

TEST_F(AppLovinTest, LoadsReportCallLoadAndRequestWithoutSourceThenTheResultWithIt) {
  Profile(R"({"AppOpen": [{"fill": false, "error": "no ads today"}, {"source": "Mintegral"}]})");
  Start();
  tw.Advance(1);
  EXPECT_EQ(manager.Handlers(0, "AppOpen"),
            (std::vector<std::string>{"HandleAppOpenCallLoad", "HandleAppOpenRequest",
                                      "HandleAppOpenLoadFailed"}));
  const auto* failed = manager.Last("HandleAppOpenLoadFailed");
  EXPECT_EQ(failed->data.AdErrorMessage, "no ads today");
  EXPECT_EQ(failed->data.AdPlatForm, "AppLovin");
  EXPECT_EQ(failed->data.AdUnitName, kAppOpen);
  tw.Advance(41);
  // This is the retry's request, sent after the 40 s wait. The source is still empty because only
  // a result tells which network filled the ad.
  EXPECT_EQ(manager.Last("HandleAppOpenRequest")->data.AdSource, "");
  EXPECT_EQ(manager.Last("HandleAppOpenLoaded")->data.AdSource, "Mintegral");
  EXPECT_EQ(manager.Last("HandleAppOpenLoaded")->data.AdAction, "loaded");
  EXPECT_EQ(manager.Last("HandleInterstitialRequest")->data.AdAction, "request");
  EXPECT_EQ(manager.Last("HandleInterstitialCallLoad")->data.AdAction, "call_load");
}

}  // namespace
}  // namespace KobuToolKit::testing
