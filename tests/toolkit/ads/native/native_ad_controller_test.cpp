// The two native ad controllers over the AdMob sandbox's native loader: load gating, the
// reported steps and request extras, the hand-out and its seven displays, retries and the
// connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/ui/image.h"
#include "tests/toolkit/ads/native/native_fixture.h"
#include "toolkit/ads/native/native_collap_ad_controller.h"
#include "toolkit/ads/native/native_inter_ad_controller.h"

namespace KobuToolKit::testing {
namespace {

// Takes the collapsible and the interstitial native controllers through load, hand-out, display
// and retry. Results are read from the controllers' public fields, from the steps reported through
// the manager's hooks and from the sandbox's event log. The usual order is LoadNativeAd, stepping
// the world until an ad is held, then GetNativeAdData followed by NativeAdRegisterGameObject. The
// two controllers differ in availability: a handed-out collapsible ad no longer counts as
// available, while the interstitial's does until its displays are used up. RecordSteps catches
// only what happens after it is called, so its place in a test decides which steps are compared.
class NativeAdControllerTest : public NativeFixture {
 protected:
  template <class Controller>
  bool AwaitLoaded(Controller& controller) {
    // Looks at the held ad and not at IsNativeAdAvailable, which also depends on the connection
    // for the interstitial. The result is false if no ad arrives within 5 s.
    return world.RunUntil([&] { return controller.nativeAd != nullptr; }, 5);
  }

  // Displays one loaded ad as the panels do (hand-out, then the container registered) until
  // the controller hands out nothing; how many displays got data.
  template <class Controller>
  int Displays(Controller& controller) {
    engine::GameObject& container = engine::ui::CreateUIObject("Container", CanvasRect());
    int displays = 0;
    // The cap of 20 ends the loop should the controller never refuse, so a broken limit shows up
    // as a wrong count and not as a hang.
    while (displays < 20 && controller.GetNativeAdData()) {
      ++displays;
      controller.NativeAdRegisterGameObject(container);
    }
    return displays;
  }
};

TEST_F(NativeAdControllerTest, ALoadReportsItsStepsAndSendsTheConsentExtras) {
  // The three values end up as npa, rdp and is_designed_for_families. They are all different, so a
  // mix-up between them would fail the comparison below.
  ads.PublishNativeConsent({"1", "0", "false"});
  RecordSteps();
  NativeCollapAdController& controller = *NativeCollapAdController::Instance();
  controller.LoadNativeAd();
  // Both steps are reported inside LoadNativeAd, before a frame runs; "loaded" follows once the
  // world is stepped.
  EXPECT_EQ(steps, (std::vector<std::string>{"call_load", "request"}));
  EXPECT_TRUE(controller.isNativeAdLoading);
  ASSERT_TRUE(AwaitLoaded(controller));
  EXPECT_EQ(steps.back(), "loaded");
  EXPECT_EQ(controller.nativeId, "collap-unit");

  const auto entries = log.Entries("admob", "sdk");
  auto load = std::find_if(entries.begin(), entries.end(),
                           [](const sdk::EventLogEntry& e) { return e.name == "native_load"; });
  ASSERT_NE(load, entries.end());
  // The loop below indexes params by position, so the size has to be right first.
  ASSERT_EQ(load->params.size(), 4u);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"unit", "collap-unit"}, {"npa", "1"}, {"is_designed_for_families", "false"}, {"rdp", "0"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(load->params[i].name, expected[i].first);
    // std::get throws if the variant holds another type, so this also requires each extra to be
    // sent as a string.
    EXPECT_EQ(std::get<std::string>(load->params[i].value), expected[i].second);
  }
}

TEST_F(NativeAdControllerTest, OneAdIsHandedOutFreshOnceThenAsTheSameData) {
  NativeCollapAdController& controller = *NativeCollapAdController::Instance();
  controller.LoadNativeAd();
  ASSERT_TRUE(AwaitLoaded(controller));
  EXPECT_TRUE(controller.IsNativeAdAvailable());
  // Connected after the load, so the list holds the hand-out's step alone.
  RecordSteps();

  const auto first = controller.GetNativeAdData();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->HeadlineText, "Bow Masters Arena");
  EXPECT_EQ(steps, std::vector<std::string>{"call_show"});
  // Handed out: the collapsible controller has nothing fresh, and may load the next ad.
  EXPECT_FALSE(controller.IsNativeAdAvailable());
  // A second hand-out without a new load still returns data, although the ad no longer counts as
  // available.
  const auto again = controller.GetNativeAdData();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->HeadlineText, first->HeadlineText);

  // Loading again destroys the ad that was handed out and sends the second request; no current ad
  // remains while that one is pending.
  controller.LoadNativeAd();
  EXPECT_EQ(Count("native_destroy"), 1);
  EXPECT_EQ(Count("native_load"), 2);
  EXPECT_FALSE(controller.currentNativeAd);
}

TEST_F(NativeAdControllerTest, TheEighthDisplayOfOneCollapsibleAdGetsNothing) {
  NativeCollapAdController& controller = *NativeCollapAdController::Instance();
  controller.LoadNativeAd();
  ASSERT_TRUE(AwaitLoaded(controller));
  EXPECT_EQ(Displays(controller), 7);
  // The list ends up with seven types, as many as there were displays, and the comparison covers
  // their order too.
  const std::vector<NativeAdComponentType> order{
      NativeAdComponentType::Image,     NativeAdComponentType::Icon,
      NativeAdComponentType::AdChoices, NativeAdComponentType::HeadlineText,
      NativeAdComponentType::BodyText,  NativeAdComponentType::AdvertiserText,
      NativeAdComponentType::CTA};
  EXPECT_EQ(controller.ListNativeAdComponentTypes, order);
  EXPECT_EQ(Count("native_register"), 7);
}

TEST_F(NativeAdControllerTest, TheNativeInterstitialStaysAvailableForSevenDisplaysOnline) {
  NativeInterAdController& controller = *NativeInterAdController::Instance();
  controller.LoadNativeAd();
  ASSERT_TRUE(AwaitLoaded(controller));
  EXPECT_TRUE(controller.IsNativeAdAvailable());
  ASSERT_TRUE(controller.GetNativeAdData());
  EXPECT_TRUE(controller.IsNativeAdAvailable());  // handed out, still available
  // Going offline only hides the ad: after reconnecting, the same one is available without another
  // load.
  SetOnline(false);
  EXPECT_FALSE(controller.IsNativeAdAvailable());
  SetOnline(true);
  // The hand-out above registered no container and used up no display, so all seven are still
  // left.
  EXPECT_EQ(Displays(controller), 7);
  EXPECT_FALSE(controller.IsNativeAdAvailable());
}

TEST_F(NativeAdControllerTest, AFailureIsRetriedOnceAfterTwoSecondsThenWaitsForTheNextLoad) {
  Profile(R"({"Native": {"fill": false, "after": 0}})");
  NativeCollapAdController& controller = *NativeCollapAdController::Instance();
  controller.LoadNativeAd();
  world.Advance(0.1);
  EXPECT_EQ(controller.currentRetryNativeAd, 1);
  EXPECT_FLOAT_EQ(controller.reloadTimeOfNativeAd, 2);
  // The clock now stands at 1.9 s, just short of the 2 s delay; the next 0.2 s passes it.
  world.Advance(1.8);
  EXPECT_EQ(Count("native_load"), 1);
  world.Advance(0.2);
  EXPECT_EQ(Count("native_load"), 2);
  // The retry has failed as well, and ten more seconds bring no further request.
  world.Advance(10);
  EXPECT_EQ(Count("native_load"), 2);
  // The next collapse loads again.
  controller.LoadNativeAd();
  EXPECT_EQ(Count("native_load"), 3);
}

TEST_F(NativeAdControllerTest, ASuccessfulLoadResetsTheRetryCount) {
  // The entries answer the requests in turn. Load 1 fails, its retry is load 2 and fills, load 3
  // fails, and its retry is load 4, which gives the four counted at the end.
  Profile(
      R"({"Native": [{"fill": false, "after": 0}, {"after": 0}, {"fill": false, "after": 0}]})");
  NativeCollapAdController& controller = *NativeCollapAdController::Instance();
  controller.LoadNativeAd();
  ASSERT_TRUE(AwaitLoaded(controller));
  EXPECT_EQ(controller.currentRetryNativeAd, 0);
  // The held ad has to be taken before another may load.
  ASSERT_TRUE(controller.GetNativeAdData());
  controller.LoadNativeAd();  // fails: retried again, since the fill reset the count
  world.Advance(2.5);
  EXPECT_EQ(Count("native_load"), 4);
}

TEST_F(NativeAdControllerTest, ALoadOfflineWaitsForTheConnection) {
  NativeCollapAdController& controller = *NativeCollapAdController::Instance();
  SetOnline(false);
  controller.LoadNativeAd();
  world.Frames(5);
  EXPECT_TRUE(controller.isLockReloadNatve);
  EXPECT_EQ(Count("native_load"), 0);
  SetOnline(true);
  // One frame after the connection returns, the waiting request goes out and the lock is cleared,
  // with no second LoadNativeAd call.
  world.Frames(1);
  EXPECT_EQ(Count("native_load"), 1);
  EXPECT_FALSE(controller.isLockReloadNatve);
}

TEST_F(NativeAdControllerTest, SwitchedOffOrWithoutAUnitNothingLoads) {
  NativeAdSettings& settings = NativeAdSettings::Current();
  settings.enable_native_collap = false;
  settings.nativeInterID.clear();
  // Each controller is stopped by a different cause, the collapsible by its switch and the
  // interstitial by its empty unit. Neither reports even "call_load".
  RecordSteps();
  NativeCollapAdController::Instance()->LoadNativeAd();
  NativeInterAdController::Instance()->LoadNativeAd();
  world.Frames(2);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(Count("native_load"), 0);
}

TEST_F(NativeAdControllerTest, TheNativeInterstitialLoadsWhenTheSdkIsReady) {
  NativeInterAdController& controller = *NativeInterAdController::Instance();
  // Getting the instance requests nothing by itself; the load starts inside the first consent
  // publication, without a frame in between.
  EXPECT_EQ(Count("native_load"), 0);
  ads.PublishNativeConsent({"0", "0", "true"});
  EXPECT_EQ(Count("native_load"), 1);
  EXPECT_EQ(controller.designedForFamilies, "true");
  // A later consent change only updates the extras.
  ads.PublishNativeConsent({"1", "0", "true"});
  EXPECT_EQ(Count("native_load"), 1);
  EXPECT_EQ(controller.consent, "1");
}

TEST_F(NativeAdControllerTest, ATapOnTheRegisteredContainerReportsClickedThenOpen) {
  NativeCollapAdController& controller = *NativeCollapAdController::Instance();
  controller.LoadNativeAd();
  ASSERT_TRUE(AwaitLoaded(controller));
  engine::GameObject& container = engine::ui::CreateUIObject("Container", CanvasRect());
  container.AddComponent<engine::ui::Image>();
  ASSERT_TRUE(controller.GetNativeAdData());
  controller.NativeAdRegisterGameObject(container);
  // Connected after the hand-out, which would otherwise put "call_show" in front of the tap's
  // steps.
  RecordSteps();
  ASSERT_TRUE(engine::ui::Tap("Canvas/Container"));
  world.Frames(5);
  EXPECT_EQ(steps, (std::vector<std::string>{"clicked", "open"}));
}

}  // namespace
}  // namespace KobuToolKit::testing
