// The collapsible native ad on its panel: the close button on real time, the slides, the
// collapse with its banner, next request and MREC, and what a disable or a full-screen ad
// does meanwhile.
#include "toolkit/ads/native/native_collap_panel.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/toolkit/ads/native/native_fixture.h"
#include "toolkit/ads/native/native_ad_layout.h"
#include "toolkit/ads/native/native_collap_ad_controller.h"

namespace KobuToolKit::testing {
namespace {

class NativeCollapPanelTest : public NativeFixture {
 protected:
  NativeCollapPanelTest() {
    controller.LoadNativeAd();
    EXPECT_TRUE(world.RunUntil([this] { return controller.IsNativeAdAvailable(); }, 5));
  }

  NativeCollapPanel& Panel() {
    return *NativeAdLayout::BuildNativeCollapPanel(CanvasRect()).GetComponent<NativeCollapPanel>();
  }
  static float Y(const NativeCollapPanel& panel) {
    return panel.rectTransform->anchoredPosition().y;
  }
  engine::GameObject& CloseButton(NativeCollapPanel& panel) { return panel.btnClose->gameObject(); }

  NativeCollapAdController& controller = *NativeCollapAdController::Instance();
};

TEST_F(NativeCollapPanelTest, CloseButtonAfterRealTimeThenTheCollapseAndTheNextAd) {
  NativeCollapPanel& panel = Panel();
  panel.gameObject().SetActive(true);
  EXPECT_TRUE(panel.ContainerObj->activeSelf());
  EXPECT_FALSE(ads.allowShowBanner);
  EXPECT_EQ(mrecHides, 1);
  EXPECT_EQ(panel.HeadLineText->text(), "Bow Masters Arena");

  // Real time: the game standing still does not hold the button back.
  engine::Time::SetTimeScale(0);
  world.Advance(1.45);
  EXPECT_FALSE(CloseButton(panel).activeSelf());
  EXPECT_FALSE(engine::ui::Tap("Canvas/NativeCollapPanel/Container/BtnClose"));
  world.Advance(0.1);
  ASSERT_TRUE(CloseButton(panel).activeSelf());

  ASSERT_TRUE(engine::ui::Tap("Canvas/NativeCollapPanel/Container/BtnClose"));
  world.Frames(2);
  EXPECT_TRUE(panel.isCollap);
  EXPECT_TRUE(ads.allowShowBanner);
  EXPECT_EQ(Count("native_load"), 2);             // the next ad is on its way
  EXPECT_TRUE(panel.ContainerObj->activeSelf());  // still sliding down
  world.Advance(0.25);
  EXPECT_FLOAT_EQ(Y(panel), -1000);
  EXPECT_FALSE(panel.ContainerObj->activeSelf());
  EXPECT_EQ(mrecShows, 1);

  // Shown again (a new screen): the collapse is forgotten and the panel slides back up in
  // 0.3 s of real time with the next ad.
  ASSERT_TRUE(world.RunUntil([this] { return controller.IsNativeAdAvailable(); }, 5));
  panel.gameObject().SetActive(false);
  panel.gameObject().SetActive(true);
  EXPECT_FALSE(panel.isCollap);
  world.Advance(0.15);
  EXPECT_GT(Y(panel), -1000);
  EXPECT_LT(Y(panel), 0);
  world.Advance(0.2);
  EXPECT_FLOAT_EQ(Y(panel), 0);
}

TEST_F(NativeCollapPanelTest, DisabledDuringTheSlideDownItAsksForNoMrec) {
  NativeCollapPanel& panel = Panel();
  panel.gameObject().SetActive(true);
  world.Advance(1.6);
  panel.OnCloseTapped();
  world.Frames(2);
  panel.gameObject().SetActive(false);  // the win screen closes mid-slide
  world.Advance(0.5);
  EXPECT_EQ(mrecShows, 0);
  EXPECT_TRUE(ads.allowShowBanner);
}

// The collapse brings no MREC back while the game's connectivity gate is up.
TEST_F(NativeCollapPanelTest, UnderTheConnectivityGateTheCollapseAsksForNoMrec) {
  bool gateUp = true;
  NativeAdSettings::Current().IsConnectivityGateUp = [&gateUp] { return gateUp; };
  NativeCollapPanel& panel = Panel();
  panel.gameObject().SetActive(true);
  world.Advance(1.6);
  panel.OnCloseTapped();
  world.Advance(0.5);
  EXPECT_FALSE(panel.ContainerObj->activeSelf());
  EXPECT_EQ(mrecShows, 0);

  gateUp = false;
  ASSERT_TRUE(world.RunUntil([this] { return controller.IsNativeAdAvailable(); }, 5));
  panel.gameObject().SetActive(false);
  panel.gameObject().SetActive(true);
  world.Advance(1.6);
  panel.OnCloseTapped();
  world.Advance(0.5);
  EXPECT_EQ(mrecShows, 1) << "with the gate gone the MREC comes back";
}

TEST_F(NativeCollapPanelTest, AFullScreenAdHidesItAndACollapsedPanelStaysDown) {
  NativeCollapPanel& panel = Panel();
  panel.gameObject().SetActive(true);
  world.Frames(1);
  ads.OnAdShow(SupportedAdTypes::Interstitial);
  EXPECT_FALSE(panel.ContainerObj->activeSelf());
  ads.OnAdHide(SupportedAdTypes::Interstitial);
  EXPECT_TRUE(panel.ContainerObj->activeSelf());

  panel.OnCloseTapped();
  world.Advance(0.3);
  ads.OnAdShow(SupportedAdTypes::Interstitial);
  ads.OnAdHide(SupportedAdTypes::Interstitial);
  EXPECT_FALSE(panel.ContainerObj->activeSelf());
}

TEST_F(NativeCollapPanelTest, SwitchedOffRemotelyThePanelHidesOnItsNextEnable) {
  NativeAdSettings::Current().enable_native_collap = false;
  NativeCollapPanel& panel = Panel();
  panel.gameObject().SetActive(true);
  EXPECT_FALSE(panel.ContainerObj->activeSelf());
  EXPECT_TRUE(controller.IsNativeAdAvailable());  // nothing was taken
}

TEST_F(NativeCollapPanelTest, ThePictureKeepsItsAspectAtTheDesignedHeightUnlessASideIs0) {
  struct Row {
    int width, height;
    engine::Vector2 size;
  };
  // The layout's picture is designed 200 x 160.
  const Row table[] = {{300, 100, {480, 160}}, {0, 100, {200, 160}}, {300, 0, {200, 160}}};
  for (const Row& row : table) {
    Profile(fmt::format(R"({{"Native": {{"after": 0, "assets": {{"images": [
                {{"texture": "panel", "width": {}, "height": {}}}]}}}}}})",
                        row.width, row.height)
                .c_str());
    controller.GetNativeAdData();  // the held ad is taken, so the next one may load
    controller.LoadNativeAd();
    ASSERT_TRUE(world.RunUntil([this] { return controller.IsNativeAdAvailable(); }, 5));
    NativeCollapPanel& panel = Panel();
    panel.gameObject().SetActive(true);
    const engine::ui::Rect rect = panel.ContentImage->rectTransform()->rect();
    EXPECT_EQ(engine::Vector2(rect.width, rect.height), row.size) << row.width << "x" << row.height;
    panel.gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace KobuToolKit::testing
