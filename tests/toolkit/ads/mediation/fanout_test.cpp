// The step handlers seen from the outside: hooks with completed records, the level record's
// counters, the milestone campaigns, the overlay and the end of a full-screen ad, and paid
// impressions reaching Firebase and Adjust.
#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "tests/toolkit/ads/mediation/ads_fixture.h"
#include "tests/toolkit/analytics/event_checks.h"
#include "toolkit/ads/adapters/ad_conventions.h"
#include "toolkit/ads/mediation/kobu_common_popup_loading.h"
#include "toolkit/common/kobu_data.h"

namespace KobuToolKit::testing {
namespace {

using Fmt = SupportedAdTypes;

// Drives the mediation manager through fake networks and observes what comes out on its other
// side: hooks, counters, overlay and analytics entries. Each test calls Launch first, then reports
// steps on FakeAdmob or FakeMax as a real adapter would, and checks the results directly after the
// report. The manager, the tracker and the event log are shared with the toolkit, so the order of
// setup and clearing matters.
class FanoutTest : public AdsFixture {
 protected:
  // Boots the toolkit, stores the consent choice before the manager initializes, and clears the
  // event log last, so that a test sees just the entries it causes itself.
  Advertisements& Launch() {
    LaunchToolkit();
    engine::PlayerPrefs::SetInt("UserConsent", 1);
    Advertisements& ads = StartAds();
    events->Clear();
    return ads;
  }
  std::vector<std::string> FirebaseNames() const { return EventNames(); }
  // Dereferences an optional, so it may be used only after LogLevelStart has created the level
  // record.
  static LevelEvent& Level() { return *Tracker().eventLevelPlay; }
};

// The step that counts differs by format: interstitials count when they open, rewarded and
// app-open ads when they close, banners and MRECs when they load, and native ads when the game
// hands over the showing.
TEST_F(FanoutTest, EachFormatsStepsCountForTheLevelBeingPlayedAndItsMilestones) {
  Advertisements& ads = Launch();
  // Before any level there is no record to count in; the campaign still counts.
  FakeAdmob().Report(Fmt::Rewarded, "closed");
  EXPECT_FALSE(Tracker().eventLevelPlay.has_value());
  EXPECT_EQ(KobuData::totalAdVideoView(), 1);

  Tracker().LogLevelStart(3, LevelTrackingMode::normal, 0, 0);
  // Removes the entries of the level start and of the first video view, leaving the campaign list
  // below to the steps that follow.
  events->Clear();
  for (int i = 0; i < 3; ++i) FakeAdmob().Report(Fmt::Interstitial, "open");
  FakeMax().Report(Fmt::Rewarded, "closed");
  FakeMax().Report(Fmt::AppOpen, "closed");
  FakeAdmob().Report(Fmt::Banner, "loaded");
  FakeMax().Report(Fmt::MREC, "loaded");
  FakeMax().Report(Fmt::MREC, "loaded");
  ads.HandNativeShowing();
  // Steps that count nothing.
  FakeAdmob().Report(Fmt::Interstitial, "closed");
  FakeAdmob().Report(Fmt::Rewarded, "open");

  EXPECT_EQ(Level().interShow, 3);
  EXPECT_EQ(Level().videoReward, 1);
  EXPECT_EQ(Level().aoaShow, 1);
  EXPECT_EQ(Level().bannerShow, 1);
  EXPECT_EQ(Level().mrecShow, 2);
  EXPECT_EQ(Level().nativeShow, 1);
  EXPECT_EQ(KobuData::totalAdInterView(), 3);
  // One more than the level's own count, because the view before the level started is in the
  // stored total but in no level record.
  EXPECT_EQ(KobuData::totalAdVideoView(), 2);
  // The first interstitial is the second view in total, so it raises just its own milestone. The
  // second makes the total 3, and the third makes the interstitial count 3. The later rewarded
  // view raises the video count to 2, which is no milestone.
  EXPECT_EQ(FirebaseNames(),
            (std::vector<std::string>{"campaign_ad_inter_view_1", "campaign_ad_total_view_3",
                                      "campaign_ad_inter_view_3"}))
      << "milestones at the listed counts (1, 3, 8, ...) of the stored counters; the video "
         "view before the level was the first total view";
}

// Each report goes to a different format and a different kind of step, with the networks mixed, so
// a handler that fills in another format's placement or network shows up as a wrong record.
TEST_F(FanoutTest, HooksGetTheRecordWithTheStoredPlacementOfTheirFormat) {
  Advertisements& ads = Launch();
  ads.positionShowInterstitial = "level_complete";
  ads.positionShowRewarded = "win_claim_x5_reward";
  ads.positionShowAppOpen = "loaing|||start_init_ads";
  ads.positionShowNativeAd = "native_home";
  std::vector<AdEventData> heard;
  // Stores a copy, since the hook passes the record by reference and the checks run after all the
  // reports.
  auto keep = [&heard](const AdEventData& d) { heard.push_back(d); };
  ads.OnInterLoaded.Connect(keep);
  ads.OnRewardedRecieve.Connect(keep);
  ads.OnAppOpenCallLoad.Connect(keep);
  ads.OnNativenRequest.Connect(keep);
  ads.OnBannerLoadFailed.Connect(keep);
  ads.OnMrecClicked.Connect(keep);

  FakeAdmob().Report(Fmt::Interstitial, "loaded");
  FakeMax().Report(Fmt::Rewarded, "receive");
  FakeAdmob().Report(Fmt::AppOpen, "call_load");
  FakeAdmob().Report(Fmt::Native, "request");
  FakeMax().Report(Fmt::Banner, "load_failed");
  FakeMax().Report(Fmt::MREC, "clicked");

  // Must be fatal: the arrays below hold six entries in the order of the reports and are indexed
  // by the position in heard.
  ASSERT_EQ(heard.size(), 6u);
  const char* placements[] = {
      "level_complete", "win_claim_x5_reward", "loaing|||start_init_ads", "native_home", "", ""};
  const char* actions[] = {"loaded", "receive", "call_load", "request", "load_failed", "clicked"};
  const char* networks[] = {"Admob", "AppLovin", "Admob", "Admob", "AppLovin", "AppLovin"};
  for (std::size_t i = 0; i < heard.size(); ++i) {
    SCOPED_TRACE(actions[i]);
    EXPECT_EQ(heard[i].AdPlacement, placements[i]) << "banner and MREC keep the adapter's own";
    EXPECT_EQ(heard[i].AdAction, actions[i]);
    EXPECT_EQ(heard[i].AdPlatForm, networks[i]);
    EXPECT_EQ(heard[i].AdSource, "fake-source");
  }
}

// Compares whole sequences, because the order in which the overlay, the banner and the game's
// hooks are served differs between formats. A change that makes the handlers uniform would break
// this test.
TEST_F(FanoutTest, AFullScreenAdsEndHidesTheOverlayBringsTheBannerBackAndRaisesOnAdHideInItsOrder) {
  Advertisements& ads = Launch();
  KobuCommonPopupLoading* overlay = Advertisements::PopupLoading();
  ASSERT_NE(overlay, nullptr) << "the shipped UI layer carries the overlay";
  std::vector<std::string> order;
  // Everything observed writes to the same vector, so the position of an entry shows when the
  // overlay was hidden relative to the hooks.
  overlay->actionHideCustomLoading = [&order] { order.push_back("overlay hidden"); };
  // Set once and expected in six of the seven rows, so the manager must run the routine without
  // clearing it.
  ads.delayedBannerRoutine = [&order] { order.push_back("banner routine"); };
  ads.OnAdHide.Connect(
      [&order](SupportedAdTypes t) { order.push_back("OnAdHide " + std::string(MemberName(t))); });
  ads.OnInterShowFailed.Connect(
      [&order](const AdEventData&) { order.push_back("OnInterShowFailed"); });
  ads.OnInterClosed.Connect([&order](const AdEventData&) { order.push_back("OnInterClosed"); });
  ads.OnInterOpen.Connect([&order](const AdEventData&) { order.push_back("OnInterOpen"); });
  ads.OnRewardedShowFailed.Connect(
      [&order](const AdEventData&) { order.push_back("OnRewardedShowFailed"); });
  ads.OnRewardedClosed.Connect(
      [&order](const AdEventData&) { order.push_back("OnRewardedClosed"); });
  ads.OnAppOpenShowFailed.Connect(
      [&order](const AdEventData&) { order.push_back("OnAppOpenShowFailed"); });
  ads.OnAppOpenClosed.Connect([&order](const AdEventData&) { order.push_back("OnAppOpenClosed"); });

  struct Case {
    SupportedAdTypes type;
    const char* action;
    std::vector<std::string> expected;
  };
  // After a failed display, the overlay is hidden last for an interstitial, between the two hooks
  // for a rewarded ad, and before both hooks for an app-open ad. The closed rows do not touch the
  // overlay. The open row hides it too, but neither runs the banner routine nor raises OnAdHide.
  const Case cases[] = {
      {Fmt::Interstitial, "open", {"OnInterOpen", "overlay hidden"}},
      {Fmt::Interstitial,
       "show_failed",
       {"banner routine", "OnInterShowFailed", "OnAdHide Interstitial", "overlay hidden"}},
      {Fmt::Interstitial, "closed", {"banner routine", "OnInterClosed", "OnAdHide Interstitial"}},
      {Fmt::Rewarded,
       "show_failed",
       {"banner routine", "OnRewardedShowFailed", "overlay hidden", "OnAdHide Rewarded"}},
      {Fmt::Rewarded, "closed", {"banner routine", "OnRewardedClosed", "OnAdHide Rewarded"}},
      // The game hears that an app-open ad is gone before it hears why.
      {Fmt::AppOpen,
       "show_failed",
       {"banner routine", "overlay hidden", "OnAdHide AppOpen", "OnAppOpenShowFailed"}},
      {Fmt::AppOpen, "closed", {"banner routine", "OnAppOpenClosed", "OnAdHide AppOpen"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(MemberName(c.type)) + " " + c.action);
    // The overlay is put up anew for each row, as a hide can be observed only while it is showing.
    overlay->ShowLoading(true, 20);
    ASSERT_TRUE(overlay->gameObject().activeSelf());
    // Clears after the overlay is up, so nothing left from the previous row or its final
    // HideLoading gets into this row's sequence.
    order.clear();
    FakeMax().Report(c.type, c.action);
    EXPECT_EQ(order, c.expected);
    // Derived from the expected sequence, so a row states in one place whether the overlay goes
    // away, and the object's real state is checked against it.
    const bool hides =
        std::find(c.expected.begin(), c.expected.end(), "overlay hidden") != c.expected.end();
    EXPECT_EQ(overlay->gameObject().activeSelf(), !hides);
    // Takes down the overlay for the rows that leave it up.
    overlay->HideLoading();
  }
}

// Sends five impressions, one per format with a paid hook and from both networks, and follows the
// same data to each receiver.
TEST_F(FanoutTest, PaidImpressionsOfBothNetworksReachTheHookTheLevelFirebaseAndAdjust) {
  Advertisements& ads = Launch();
  Tracker().LogLevelStart(1, LevelTrackingMode::normal, 0, 0);
  events->Clear();
  std::vector<std::string> paid;
  ads.OnPaid.Connect(
      [&paid](const std::string& network, const std::string& type, const AdPaidData& p) {
        paid.push_back(network + "/" + type + "/" + p.AdUnit);
      });
  std::vector<std::string> hooks;
  // Builds a listener that tags its entry with the hook's name. The name is captured by value
  // because the parameter is gone by the time the hook is raised.
  auto note = [&hooks](const char* name) {
    return [&hooks, name](const AdEventData& d) {
      hooks.push_back(name + std::string(" ") + d.AdPlatForm);
    };
  };
  ads.OnBannerPaid.Connect(note("OnBannerPaid"));
  ads.OnInterPaid.Connect(note("OnInterPaid"));
  ads.OnRewardedPaid.Connect(note("OnRewardedPaid"));
  ads.OnAppOpenPaid.Connect(note("OnAppOpenPaid"));
  ads.OnMrecPaid.Connect(note("OnMrecPaid"));

  // AdMob amounts are given in micros and AppLovin amounts in whole units: 1234567 stands for
  // 1.234567, while 0.002 is used as it is.
  FakeAdmob().Paid(Fmt::Interstitial,
                   AdmobPaidData(1234567, "USD", "Precise", "admob-inter", "admob"));
  FakeMax().Paid(Fmt::MREC, AppLovinPaidData(0.002, "exact", "max-mrec", "APPLOVIN_EXCHANGE"));
  FakeAdmob().Paid(Fmt::Banner, AdmobPaidData(1000, "USD", "Estimated", "admob-banner", "admob"));
  FakeMax().Paid(Fmt::Rewarded, AppLovinPaidData(0.01, "exact", "max-rewarded", "unity"));
  FakeAdmob().Paid(Fmt::AppOpen, AdmobPaidData(500, "EUR", "Precise", "admob-appopen", "admob"));

  EXPECT_EQ(paid,
            (std::vector<std::string>{"Admob/Interstitial/admob-inter", "AppLovin/MREC/max-mrec",
                                      "Admob/Banner/admob-banner", "AppLovin/Rewarded/max-rewarded",
                                      "Admob/AppOpen/admob-appopen"}));
  EXPECT_EQ(hooks, (std::vector<std::string>{"OnInterPaid Admob", "OnMrecPaid AppLovin",
                                             "OnBannerPaid Admob", "OnRewardedPaid AppLovin",
                                             "OnAppOpenPaid Admob"}))
      << "every format's paid hook is raised";
  // The level sums the converted values of all five impressions, 1.248067 in total; the 500 micros
  // of the last one add 0.0005.
  EXPECT_DOUBLE_EQ(Level().revenueInLevel, 1.234567 + 0.002 + 0.001 + 0.01 + 0.0005);

  const auto impressions = events->Entries(sdk::kServiceFirebase, sdk::kKindEvent);
  ASSERT_GE(impressions.size(), 2u);
  ExpectEntries(
      {impressions[0]},
      {{"ad_impression_admob",
        {T("ad_platform", "Admob"), T("ad_source", "admob"), T("ad_unit_name", "admob-inter"),
         T("ad_format", "Interstitial"), D("value", 1.234567), T("currency", "USD")}}});
  // The index does not follow the impressions one to one. AdMob's first impression takes one entry
  // and AppLovin's takes two, so entries 1 and 2 both belong to the MREC.
  EXPECT_EQ(impressions[1].name, "ad_impression_max");
  EXPECT_EQ(impressions[2].name, "ad_impression") << "AppLovin's also as the generic event";
  EXPECT_EQ(*impressions[1].Param("ad_format"), sdk::EventValue(std::string("MREC")));

  const auto revenue = events->Entries(sdk::kServiceAdjust, sdk::kKindAdRevenue);
  // Adjust gets one revenue entry per impression, without the extra generic one that Firebase
  // gets, so here the index does match the order of the reports.
  ASSERT_EQ(revenue.size(), 5u);
  EXPECT_EQ(revenue[0].name, "admob_sdk");
  EXPECT_EQ(*revenue[0].Param("revenue"), sdk::EventValue(1.234567));
  EXPECT_EQ(*revenue[0].Param("ad_revenue_placement"),
            sdk::EventValue(std::string("Interstitial")));
  EXPECT_EQ(revenue[1].name, "applovin_max_sdk");
  EXPECT_EQ(*revenue[1].Param("ad_revenue_network"),
            sdk::EventValue(std::string("APPLOVIN_EXCHANGE")));
}

// The first value is published with nobody listening and has to survive in the manager.
TEST_F(FanoutTest, NativeConsentWaitsForAControllerAndFollowsItsUpdates) {
  Advertisements& ads = Launch();
  ads.PublishNativeConsent({"0", "1", "false"});
  ASSERT_TRUE(ads.nativeConsent.has_value());
  EXPECT_EQ(ads.nativeConsent->rdp, "1") << "kept for a controller that comes later";
  std::vector<NativeConsent> heard;
  ads.OnNativeConsent.Connect([&heard](const NativeConsent& c) { heard.push_back(c); });
  ads.PublishNativeConsent({"1", "1", "false"});
  // One entry means that connecting does not replay the stored value. A controller that arrives
  // late has to read nativeConsent itself and then rely on the hook for updates.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].npa, "1");
}

}  // namespace
}  // namespace KobuToolKit::testing
