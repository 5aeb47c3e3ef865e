// The native interstitial page: opened only with an ad, the game paused under it, the close
// countdown counted in frames, and the close that resumes the game, takes the page off the
// screen before the next load and runs the caller's continuation.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/time.h"
#include "tests/toolkit/ads/native/native_fixture.h"
#include "toolkit/ads/native/custom_native_inter.h"
#include "toolkit/ads/native/native_inter_ad_controller.h"
#include "toolkit/ads/native/native_inter_close.h"

namespace KobuToolKit::testing {
namespace {

class NativeInterTest : public NativeFixture {
 protected:
  // The AdMob SDK becomes ready: the page's first ad loads.
  void LoadAd() {
    ads.PublishNativeConsent({"0", "0", "false"});
    ASSERT_TRUE(world.RunUntil([this] { return controller.IsNativeAdAvailable(); }, 5));
  }
  NativeInterClose& Closer() { return *page.nativeInterPanel->GetComponent<NativeInterClose>(); }
  engine::GameObject& CloseGroup() { return Closer().btnClose->transform().parent()->gameObject(); }
  bool Showing() const { return page.IsShowing(); }

  NativeInterAdController& controller = *NativeInterAdController::Instance();
  CustomNativeInter& page = *CustomNativeInter::Instance();
  int closes = 0;
};

TEST_F(NativeInterTest, WithoutAnAdTheContinuationRunsAtOnce) {
  page.ShowNativeInter([this] { ++closes; });
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Showing());

  LoadAd();
  NativeAdSettings::Current().enable_native_inter = false;  // switched off remotely
  page.ShowNativeInter([this] { ++closes; });
  EXPECT_EQ(closes, 2);
  EXPECT_FALSE(Showing());
}

TEST_F(NativeInterTest, TheCountdownsThresholdsComeInFramesAfterOneRealSecond) {
  LoadAd();
  page.ShowNativeInter([this] { ++closes; });
  ASSERT_TRUE(Showing());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  NativeInterClose& closer = Closer();
  EXPECT_FALSE(closer.countDownObj->activeSelf());
  EXPECT_EQ(closer.countDownText->text(), "5");

  const double opened = engine::Time::realtimeSinceStartup();
  ASSERT_TRUE(world.RunUntil([&] { return closer.countDownObj->activeSelf(); }, 2));
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - opened, 1, 1.5 / 60);
  const std::uint64_t first = engine::Time::frameCount();  // the first step: 4.98
  EXPECT_EQ(closer.countDownText->text(), "5");
  EXPECT_FALSE(closer.groupInfor->activeSelf());

  ASSERT_TRUE(world.RunUntil([&] { return closer.groupInfor->activeSelf(); }, 5));
  EXPECT_EQ(engine::Time::frameCount() - first, 99u);  // step 100: 3.00
  EXPECT_EQ(closer.countDownText->text(), "3");
  EXPECT_FALSE(CloseGroup().activeSelf());

  ASSERT_TRUE(world.RunUntil([&] { return CloseGroup().activeSelf(); }, 5));
  EXPECT_EQ(engine::Time::frameCount() - first, 249u);  // step 250: 0
  EXPECT_FALSE(closer.countDownObj->activeSelf());
  EXPECT_EQ(closes, 0);
}

TEST_F(NativeInterTest, TheCloseResumesTheGameAndLoadsTheNextAdWithThePageGone) {
  LoadAd();
  bool showingAtNextLoad = true;
  int loads = 0;
  ads.OnNativenRequest.Connect([&](const AdEventData&) {
    ++loads;
    showingAtNextLoad = Showing();
  });
  page.ShowNativeInter([this] { ++closes; });
  ASSERT_TRUE(Showing());
  EXPECT_FALSE(ads.allowShowBanner);
  EXPECT_FALSE(ads.AllowShowAppOpenWhenAppPause());
  EXPECT_EQ(Count("native_register"), 1);

  ASSERT_TRUE(world.RunUntil([&] { return CloseGroup().activeSelf(); }, 7));
  ASSERT_TRUE(engine::ui::Tap("CustomNativeInter/Page/CloseGroup/BtnClose"));
  world.Frames(2);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(ads.allowShowBanner);
  EXPECT_TRUE(ads.AllowShowAppOpenWhenAppPause());
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(showingAtNextLoad);
  EXPECT_FALSE(CloseGroup().activeSelf());
}

TEST_F(NativeInterTest, AGamePausedBeforeThePageStaysPausedAfterIt) {
  LoadAd();
  engine::Time::SetTimeScale(0);
  page.ShowNativeInter([this] { ++closes; });
  ASSERT_TRUE(Showing());
  page.HideNativeInter();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(NativeInterTest, AFullScreenAdHidesThePageUntilItEnds) {
  LoadAd();
  page.ShowNativeInter([this] { ++closes; });
  world.Frames(1);
  engine::GameObject& container = *page.nativeInterPanel->ContainerObj;
  ASSERT_TRUE(container.activeSelf());
  ads.OnAdShow(SupportedAdTypes::AppOpen);
  EXPECT_FALSE(container.activeSelf());
  ads.OnAdHide(SupportedAdTypes::AppOpen);
  EXPECT_TRUE(container.activeSelf());
}

TEST_F(NativeInterTest, ClosedOfflineTheSameAdShowsAgainUntilItsSeventhDisplay) {
  LoadAd();
  int opened = 0;
  for (int i = 0; i < 9; ++i) {
    page.ShowNativeInter([this] { ++closes; });
    if (Showing()) ++opened;
    SetOnline(false);
    page.HideNativeInter();  // the next load waits for the connection...
    SetOnline(true);
    world.Frames(1);  // ...which finds the handed-out ad still available and loads nothing
  }
  EXPECT_EQ(opened, 7);
  // Only the used-up ad is replaced (its reload-when-online finds it unavailable).
  EXPECT_EQ(Count("native_load"), 2);
}

}  // namespace
}  // namespace KobuToolKit::testing
