// The facade's watching half: what its construction does to the manager, every ad step as
// an analytics event "<format>_<action>", the watched-video count and the paid line.
#include "game/ads/nolu_mobile_ad_implement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"
#include "shell/data/user_data.h"
#include "tests/toolkit/ads/mediation/ads_fixture.h"
#include "tests/toolkit/analytics/event_checks.h"
#include "toolkit/ads/adapters/ad_conventions.h"

namespace game {
namespace {

using KobuToolKit::AdEventData;
using KobuToolKit::Advertisements;
using KobuToolKit::MakeEvent;
using KobuToolKit::SupportedAdTypes;
using KobuToolKit::SupportedAdvertisers;
using Fmt = SupportedAdTypes;

// Launches the toolkit with fake ad networks and a facade on top, so a test can report ad steps as
// a network would and read the resulting analytics events.
class FacadeTest : public KobuToolKit::testing::AdsFixture {
 protected:
  // The facade goes first, while the objects held by the base fixture are still alive for it to
  // unsubscribe from.
  ~FacadeTest() override { facade.reset(); }

  // The boot's moment: the toolkit launched and settled, then the facade made.
  NoluMobileAdImplement& MakeFacade() {
    LaunchToolkit();
    engine::PlayerPrefs::SetInt("UserConsent", 1);
    // The fakes must be in place before the facade is made, because its constructor starts the
    // manager, which creates its networks there and then.
    fakes = std::make_unique<KobuToolKit::testing::FakeAdsNetworks>();
    // The log is cleared before construction and the events after it: tests can still read the
    // start-up lines, but see only the analytics events they cause themselves.
    engine::Log::ClearRecent();
    facade = std::make_unique<NoluMobileAdImplement>();
    events->Clear();
    return *facade;
  }

  // The ad events Firebase received, in order (impressions and milestones left out).
  std::vector<std::string> AdEvents() const {
    // Repeated names are kept, so comparing the list also catches an event sent twice. The second
    // prefix test is needed because impression events begin with "ad_" too.
    std::vector<std::string> names;
    for (const std::string& name : EventNames()) {
      if (name.starts_with("ad_") && !name.starts_with("ad_impression")) names.push_back(name);
    }
    return names;
  }

  std::unique_ptr<NoluMobileAdImplement> facade;
};

// Gives the position of the first recent log line containing the text, or -1 when there is none,
// so that two lines can be compared by order.
int LogIndex(std::string_view needle) {
  const auto lines = engine::Log::Recent();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text.find(needle) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

TEST_F(FacadeTest, MakingItStartsTheManagerWithResumeAdsHeldBackAndTheStartPlacements) {
  NoluMobileAdImplement& made = MakeFacade();
  Advertisements& ads = Ads();
  EXPECT_EQ(made.manager(), &ads);
  const int announced = LogIndex("======> Call Init Ads");
  ASSERT_GE(announced, 0);
  // A missing start line gives -1 and fails here as well, since the announcement is known to be at
  // 0 or later.
  EXPECT_GT(LogIndex("======> Start Init Ads"), announced) << "the facade announces itself first";
  EXPECT_TRUE(ads.initialized);
  // This stops the test before the two fakes are used if they were not both created.
  ASSERT_EQ(fakes->made, 2);
  EXPECT_EQ(FakeAdmob().initializeCalls.size(), 1u);
  EXPECT_EQ(FakeMax().initializeCalls.size(), 1u);
  EXPECT_FALSE(ads.allowShowAppOpenWhenAppPause) << "the loading screen allows them later";
  // The same start placement has to be in all four fields, matched character by character.
  for (const std::string* placement : {&ads.positionShowInterstitial, &ads.positionShowAppOpen,
                                       &ads.positionShowNativeAd, &ads.positionShowRewarded}) {
    EXPECT_EQ(*placement, "loaing|||start_init_ads");
  }
  // The facade leaves the show and hide hooks to the manager's own users.
  EXPECT_TRUE(ads.OnNativeShowing.empty());
  EXPECT_TRUE(ads.OnAdShow.empty());
  EXPECT_TRUE(ads.OnAdHide.empty());
}

TEST_F(FacadeTest, EveryStepOfEveryFormatBecomesTheAnalyticsEventOfItsFormatAndAction) {
  MakeFacade();
  Advertisements& ads = Ads();
  // The expected event name is the format, an underscore and the action, so "ad_inter" with
  // "call_load" gives "ad_inter_call_load".
  struct Family {
    Fmt type;
    const char* format;
    std::vector<const char*> actions;  // as the adapters report them
  };
  // The action names differ by format: banner and MREC use "load", "create" and "opened", where
  // the full-screen formats use "call_load", "request" and "open".
  const Family families[] = {
      {Fmt::Banner,
       "ad_banner",
       {"load", "create", "loaded", "load_failed", "clicked", "opened", "paid"}},
      {Fmt::Interstitial,
       "ad_inter",
       {"call_load", "request", "loaded", "load_failed", "open", "show_failed", "clicked", "closed",
        "paid"}},
      {Fmt::Rewarded,
       "ad_reward",
       {"call_load", "request", "loaded", "load_failed", "open", "show_failed", "clicked", "closed",
        "receive", "paid"}},
      {Fmt::AppOpen,
       "ad_open",
       {"call_load", "request", "loaded", "load_failed", "open", "show_failed", "clicked", "closed",
        "paid"}},
      {Fmt::Native,
       "ad_native",
       {"call_load", "request", "loaded", "load_failed", "call_show", "clicked", "open"}},
      {Fmt::MREC,
       "ad_mrec",
       {"load", "create", "loaded", "load_failed", "clicked", "opened", "closed", "paid"}},
  };
  // Filled in the same order as the reports are made, so the final comparison checks order and
  // also finds missing or extra events.
  std::vector<std::string> expected;
  for (const Family& family : families) {
    for (const char* action : family.actions) {
      FakeAdmob().Report(family.type, action);
      expected.push_back(std::string(family.format) + "_" + action);
    }
  }
  // The steps the manager reports itself, and hooks only a subscriber of its own raises.
  const auto record = [](const char* action) {
    // The action given here is the ending the event name must carry, whichever hook it goes
    // through.
    return MakeEvent(SupportedAdvertisers::AppLovin, action, "unit");
  };
  ads.HandleInterstitialCallShow(record("call_show"));
  ads.HandleRewardedCallShow(record("call_show"));
  ads.HandleAppOpenCallShow(record("call_show"));
  ads.HandleBannerCallShow(record("call_show"));
  ads.HandleBannerShow(record("show"));
  ads.OnBannerFailed(record("show_failed"));
  ads.OnBannerHide(record("closed"));
  ads.OnNativeShowFailed(record("show_failed"));
  for (const char* name :
       {"ad_inter_call_show", "ad_reward_call_show", "ad_open_call_show", "ad_banner_call_show",
        "ad_banner_show", "ad_banner_show_failed", "ad_banner_closed", "ad_native_show_failed"}) {
    expected.emplace_back(name);
  }
  EXPECT_EQ(AdEvents(), expected);
}

TEST_F(FacadeTest, TheFirstCallShowOfAFormatCarriesTheStartPlacementWithEveryParameterInOrder) {
  MakeFacade();
  AdEventData data = MakeEvent(SupportedAdvertisers::Admob, "call_show", "admob-inter", "src");
  data.AdShowResult = "Not_Enough_Interval_Time_From_Start";
  // No show request came before this call, so the placement is still the one set at start-up. The
  // source, ad unit and show result come from the data itself.
  Ads().HandleInterstitialCallShow(data);
  using KobuToolKit::testing::I;
  using KobuToolKit::testing::T;
  KobuToolKit::testing::ExpectEntries(
      events->Entries(sdk::kServiceFirebase, sdk::kKindEvent),
      {{"ad_inter_call_show",
        {T("ad_platform", "Admob"), T("ad_placement", "loaing|||start_init_ads"),
         T("ad_source", "src"), T("ad_unit_name", "admob-inter"), T("ad_error_message", ""),
         I("ad_duration", 0), T("ad_first", "TRUE"), T("internet_status", "TRUE"),
         T("show_result", "Not_Enough_Interval_Time_From_Start"), I("ad_distance", 0),
         T("note", "")}}});
}

TEST_F(FacadeTest, AnEarnedRewardCountsTheWatchedVideoAndIsReportedEachTime) {
  MakeFacade();
  ASSERT_EQ(UserData::AmountRewardVideo(), 0);
  // One reward from each network: both add to the same count, 0 to 2, and each sends its own
  // event.
  FakeMax().Report(Fmt::Rewarded, "receive");
  FakeAdmob().Report(Fmt::Rewarded, "receive");
  EXPECT_EQ(UserData::AmountRewardVideo(), 2);
  // Read straight from the preferences, past UserData, to prove that the count was written there.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("KeyRewardVideo"), 2) << "stored at once";
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"ad_reward_receive", "ad_reward_receive"}));
  // A closed video without its reward counts nothing.
  FakeMax().Report(Fmt::Rewarded, "closed");
  EXPECT_EQ(UserData::AmountRewardVideo(), 2);
}

TEST_F(FacadeTest, APaidImpressionIsNotedWithItsNetworkTypeAndMicroValue) {
  MakeFacade();
  FakeAdmob().Paid(Fmt::Interstitial,
                   KobuToolKit::AdmobPaidData(1500, "USD", "Precise", "admob-inter", "admob"));
  // The AdMob amount is already in millionths and is logged as 1500. The AppLovin amount is in
  // whole units, so 0.25 times 1,000,000 is logged as 250000.
  FakeMax().Paid(Fmt::MREC, KobuToolKit::AppLovinPaidData(0.25, "exact", "max-mrec", "APPLOVIN"));
  EXPECT_TRUE(engine::Log::Contains("==> Paid Event Admob Interstitial 1500"));
  EXPECT_TRUE(engine::Log::Contains("==> Paid Event AppLovin MREC 250000"));
}

TEST_F(FacadeTest, OnceGoneItHearsNothingMore) {
  MakeFacade();
  // The manager and the fakes live on, so the reports below still reach the manager and only the
  // facade is missing.
  facade.reset();
  FakeAdmob().Report(Fmt::Interstitial, "loaded");
  FakeMax().Report(Fmt::Rewarded, "receive");
  EXPECT_TRUE(AdEvents().empty());
  EXPECT_EQ(UserData::AmountRewardVideo(), 0);
  // Empty hooks show that the facade took its subscriptions back, rather than merely ignoring the
  // calls.
  EXPECT_TRUE(Ads().OnInterLoaded.empty());
  EXPECT_TRUE(Ads().OnPaid.empty());
}

}  // namespace
}  // namespace game
