// The manager's start-up: adapters from the factory table, the consent step, the adapters'
// start with the stored consent, the networks left out, the consent store.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"
#include "tests/toolkit/ads/mediation/ads_fixture.h"

namespace KobuToolKit::testing {
namespace {

// The tests share one sequence: prepare assets and stored consent, start the manager, then look at
// what each fake adapter was given. Initialize creates the adapters, takes the consent step, and
// starts the adapters when that step ends. Anything that should influence the start must therefore
// be in place before StartAds.
class StartupTest : public AdsFixture {};

// Keeps the order of the list, so the comparisons below check the order of the networks as well as
// their presence.
std::vector<SupportedAdvertisers> Networks(const std::vector<Advertiser>& list) {
  std::vector<SupportedAdvertisers> out;
  for (const Advertiser& a : list) out.push_back(a.advertiser);
  return out;
}

using enum SupportedAdvertisers;

// The two keys are given different values, 1 for Accept and 2 for Deny, so that swapped consents
// would show up. The networks must have started by the time StartAds returns, before the test runs
// a frame.
TEST_F(StartupTest, AStoredChoiceSkipsTheFormAndStartsEveryNetworkOnceAtOnce) {
  StartLaunch();
  engine::PlayerPrefs::SetInt("UserConsent", 1);
  engine::PlayerPrefs::SetInt("CcpaConsent", 2);
  Advertisements& ads = StartAds();

  EXPECT_EQ(FakeAdmob().consentWindowCalls, 0);
  for (FakeAds* fake : {&FakeAdmob(), &FakeMax()}) {
    ASSERT_EQ(fake->initializeCalls.size(), 1u) << "started in the frame of Initialize";
    EXPECT_EQ(fake->initializeCalls[0].consent, UserConsent::Accept);
    EXPECT_EQ(fake->initializeCalls[0].ccpa, UserConsent::Deny);
    ASSERT_EQ(fake->initializeCalls[0].platforms.size(), 1u);
  }
  EXPECT_EQ(FakeAdmob().initializeCalls[0].platforms[0].idInterstitial.id, "admob-inter");
  EXPECT_EQ(Networks(ads.GetAllAdvertisers()), (std::vector{Admob, AppLovin}));
  EXPECT_EQ(Networks(ads.GetInterstitialAdvertisers()), (std::vector{Admob, AppLovin}));
  EXPECT_EQ(Networks(ads.GetMrecAdvertisers()), (std::vector{AppLovin}));
  EXPECT_EQ(Networks(ads.nativeAdvertisers), (std::vector{Admob}));

  ads.Initialize();
  // Frames are run so that a second start put off to a later frame would be counted too.
  world->Frames(2);
  EXPECT_EQ(FakeAdmob().initializeCalls.size(), 1u) << "a second Initialize does nothing";
  EXPECT_EQ(fakes->made, 2);
}

// With nothing stored, AdMob's form is opened and its end starts both networks. The form may
// report its end more than once, so the manager has to take the first report and ignore the rest.
TEST_F(StartupTest, WithoutAChoiceAdmobsFormRunsAndItsEndIsTakenOnce) {
  Advertisements& ads = StartAds();
  EXPECT_EQ(FakeAdmob().consentWindowCalls, 1);
  EXPECT_TRUE(ads.isGDPRAvailable);
  EXPECT_EQ(FakeMax().consentWindowCalls, 0) << "only AdMob's form is ever asked for";
  ASSERT_EQ(FakeAdmob().initializeCalls.size(), 1u);
  // A form that calls back again later starts nothing twice.
  FakeAdmob().FinishConsentForm(2);
  world->Frames(2);
  EXPECT_EQ(FakeAdmob().initializeCalls.size(), 1u);
  EXPECT_EQ(FakeMax().initializeCalls.size(), 1u);
}

TEST_F(StartupTest, AFormLeftOpenHoldsTheStartAndASecondInitializeDoesNotAskAgain) {
  StartLaunch();
  // Built by hand instead of through StartAds, because the script that keeps the form open must be
  // in place before the manager creates its adapters.
  fakes = std::make_unique<FakeAdsNetworks>();
  // No callbacks means that the fake's form opens but does not report an end until
  // FinishConsentForm is called.
  fakes->script = [](FakeAds& fake) { fake.consentFormCallbacks = 0; };
  Advertisements& ads = *Advertisements::Instance();
  ads.Initialize();
  world->Frames(3);
  EXPECT_TRUE(FakeAdmob().initializeCalls.empty()) << "the networks wait for the form";
  EXPECT_TRUE(FakeMax().initializeCalls.empty());

  // Initialize during the open form must neither open a second one nor start the networks past it.
  ads.Initialize();
  EXPECT_EQ(FakeAdmob().consentWindowCalls, 1);

  FakeAdmob().FinishConsentForm(2);
  EXPECT_EQ(FakeAdmob().initializeCalls.size(), 1u);
  EXPECT_EQ(FakeMax().initializeCalls.size(), 1u);
}

// Two ways to skip the form: no connection, or a consent flag that is off for AdMob. In the second
// case AppLovin has its flag on and is still not asked. The networks start either way, with the
// consent passed on as Unset, and the auto-pass message is logged for the offline case alone.
TEST_F(StartupTest, OfflineOrWithoutAConsentNetworkTheStepPassesAtOnce) {
  struct Case {
    const char* name;
    bool offline;
    bool admobConsent;
  };
  for (const Case& c : {Case{"offline", true, true}, Case{"no consent network", false, false}}) {
    SCOPED_TRACE(c.name);
    engine::Log::ClearRecent();
    WriteAds({{"advertiserSettings",
               {{{"advertiser", "Admob"},
                 {"useSDK", true},
                 {"useGDPR", c.admobConsent},
                 {"platformSettings", {{{"platform", "Android"}}}}},
                {{"advertiser", "AppLovin"},
                 {"useSDK", true},
                 {"useGDPR", true},
                 {"platformSettings", {{{"platform", "Android"}}}}}}}});
    StartLaunch();
    // After the launch and before StartAds, so the manager is already offline when it reaches the
    // consent step.
    if (c.offline) GoOffline();
    StartAds();
    EXPECT_EQ(FakeAdmob().consentWindowCalls, 0);
    EXPECT_EQ(FakeMax().consentWindowCalls, 0);
    ASSERT_EQ(FakeAdmob().initializeCalls.size(), 1u);
    EXPECT_EQ(FakeAdmob().initializeCalls[0].consent, UserConsent::Unset);
    EXPECT_EQ(FakeMax().initializeCalls.size(), 1u);
    EXPECT_EQ(engine::Log::Contains("GDPR was consent and auto pass"), c.offline);
    // Undoes the case by hand, since both run within one test: the fakes go, the connection
    // returns and the reachability check is switched off, or the second case would pass for being
    // offline.
    fakes.reset();
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
    KobuCommonConfig::EnableNetworkReachable = false;
  }
}

// A network needs three things to be set up: mediation settings, an Android platform entry and a
// factory. Each case takes one of them from AppLovin and expects its own message, while AdMob
// starts as usual.
TEST_F(StartupTest, ANetworkThatCannotBePairedIsLeftOutAndTheOtherStarts) {
  struct Case {
    const char* name;
    nlohmann::json patch;
    std::vector<SupportedAdvertisers> factories;
    const char* logged;
  };
  const nlohmann::json onlyAdmobMediation = AdsAssetJson()["mediationSettings"][0];
  const Case cases[] = {
      {"no mediation settings",
       {{"mediationSettings", {onlyAdmobMediation}}},
       {Admob, AppLovin},
       "AppLovin is switched on but has no mediation settings"},
      {"no Android entry",
       {{"advertiserSettings",
         {AdsAssetJson()["advertiserSettings"][0],
          {{"advertiser", "AppLovin"},
           {"useSDK", true},
           {"platformSettings", {{{"platform", "iOS"}}}}}}}},
       {Admob, AppLovin},
       "AppLovin is switched on but has no Android platform entry"},
      {"no adapter built in", {}, {Admob}, "no adapter is built in for AppLovin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::ClearRecent();
    WriteAds(c.patch);
    StartLaunch();
    engine::PlayerPrefs::SetInt("UserConsent", 1);
    Advertisements& ads = StartAds(c.factories);
    EXPECT_TRUE(engine::Log::Contains(c.logged));
    EXPECT_EQ(Networks(ads.GetAllAdvertisers()), (std::vector{Admob}));
    EXPECT_EQ(FakeAdmob().initializeCalls.size(), 1u);
    // The network is dropped before its adapter is created, not merely left unstarted.
    EXPECT_EQ(fakes->AppLovin(), nullptr);
    fakes.reset();
  }
}

// Start-up without settings ends in a log line and empty lists, and asking the order for a network
// then gives null, which callers have to expect.
TEST_F(StartupTest, WithoutTheSettingsAssetNoNetworkIsSetUp) {
  RemoveAsset("AdSettingsData");
  Advertisements& ads = StartAds();
  EXPECT_TRUE(engine::Log::Contains("===> Kobu Ads Plugin is not properly configured."));
  EXPECT_EQ(fakes->made, 0);
  EXPECT_TRUE(ads.GetAllAdvertisers().empty());
  EXPECT_EQ(ads.UseOrder(ads.GetInterstitialAdvertisers(), SupportedAdTypes::Interstitial),
            nullptr);
}

// A stored 7 is read as Unset, yet it counts as set because that check looks at whether something
// is stored, not at its value. Reading does not repair the entry.
TEST_F(StartupTest, TheConsentStoreReadsOnlyItsThreeValuesAndPushesChangesOnceStarted) {
  StartLaunch();
  EXPECT_EQ(Advertisements::GetUserConsent(), UserConsent::Unset);
  EXPECT_FALSE(Advertisements::UserConsentWasSet());
  engine::PlayerPrefs::SetInt("UserConsent", 7);
  EXPECT_EQ(Advertisements::GetUserConsent(), UserConsent::Unset) << "out of range";
  EXPECT_TRUE(Advertisements::UserConsentWasSet());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UserConsent"), 7) << "the stored value is left as it is";

  Advertisements& ads = StartAds();
  ASSERT_EQ(FakeAdmob().initializeCalls.size(), 1u);
  EXPECT_EQ(FakeAdmob().initializeCalls[0].consent, UserConsent::Unset);
  ads.SetUserConsent(false);
  ads.SetCCPAConsent(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UserConsent"), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CcpaConsent"), 1);
  for (FakeAds* fake : {&FakeAdmob(), &FakeMax()}) {
    ASSERT_EQ(fake->consentUpdates.size(), 2u);
    // Each setter pushes both consents, not just the one it changed, so the second update carries
    // the earlier Deny together with the new Accept.
    EXPECT_EQ(fake->consentUpdates[1], std::make_pair(UserConsent::Deny, UserConsent::Accept));
  }
}

// The go-ahead has to be remembered. AdMob is ready when it comes and loads at once, giving counts
// of 1 and 0; AppLovin becomes ready later and loads then, giving 1 and 1, without a second load
// for AdMob.
TEST_F(StartupTest, TheManualGoAheadReachesAdaptersReadyBeforeAndAfterIt) {
  StartLaunch();
  engine::PlayerPrefs::SetInt("UserConsent", 1);
  Advertisements& ads = StartAds();
  FakeAdmob().BecomeReady();
  ads.LoadAdsManual();
  EXPECT_EQ(FakeAdmob().manualLoads, 1);
  EXPECT_EQ(FakeMax().manualLoads, 0);
  FakeMax().BecomeReady();
  EXPECT_EQ(FakeMax().manualLoads, 1) << "an SDK ready after the go-ahead still loads";
  EXPECT_EQ(FakeAdmob().manualLoads, 1);
}

// The adapters are components on the manager's own object, compared here by address, so they share
// its lifetime. That object is persistent, and its name is part of what is checked.
TEST_F(StartupTest, TheHostIsThePersistentMobieAdsScriptsAndCarriesTheAdapters) {
  StartLaunch();
  engine::PlayerPrefs::SetInt("UserConsent", 1);
  Advertisements& ads = StartAds();
  EXPECT_EQ(ads.gameObject().name, "MobieAdsScripts");
  EXPECT_TRUE(ads.gameObject().IsPersistent());
  EXPECT_EQ(&FakeAdmob().gameObject(), &ads.gameObject());
  EXPECT_EQ(Advertisements::Instance(), &ads);
}

}  // namespace
}  // namespace KobuToolKit::testing
