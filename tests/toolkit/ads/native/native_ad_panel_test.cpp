// The mediation path's NativeAdPanel and the fill rules all panels share: missing assets,
// odd ratings, the call-to-action default, picture sizes with a side of 0, the full-screen
// ad hooks and their removal.
#include "toolkit/ads/native/native_ad_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/support/fake_ads.h"
#include "tests/toolkit/ads/native/native_fixture.h"
#include "toolkit/ads/native/native_ad_fill.h"
#include "toolkit/ads/native/native_ad_layout.h"

namespace KobuToolKit::testing {
namespace {

// An AdMob adapter that serves the native data the test gives it.
class NativeServingAds : public FakeAds {
 public:
  using FakeAds::FakeAds;
  // Empty until a test sets it, which the panel sees as a network without an ad.
  std::optional<NativeAdData> data;
  // Container names in the order they were registered, one entry per call, so the size counts the
  // fills.
  std::vector<std::string> registered;
  std::optional<NativeAdData> GetNativeAdData() override { return data; }
  void NativeAdRegisterGameObject(engine::GameObject& uiObject) override {
    registered.push_back(uiObject.name);
  }
};

// Takes only the parts the tests vary. An empty icon or adChoices stands for a missing asset, and
// an empty cta for a network that sent no button text.
NativeAdData Ad(double rating, std::string icon, std::string adChoices, std::string cta) {
  NativeAdData data;
  data.HeadlineText = "Arrow Storm";
  data.BodyText = "Split the apple.";
  data.AdvertiserText = "Sandbox Games";
  data.IconTexture = std::move(icon);
  data.IconAdChoicesTexture = std::move(adChoices);
  data.CallToActionText = std::move(cta);
  data.StarRating = rating;
  data.ImageTextures = {{"panel", 256, 256}};
  return data;
}

// Puts the fake network into the manager's lists before a panel exists, so the panel gets its data
// through the mediation path. A test sets fake->data first and then enables the panel, because the
// fill happens on enable.
class NativeAdPanelTest : public NativeFixture {
 protected:
  NativeAdPanelTest() {
    engine::GameObject& host = engine::GameObject::Create("NetworkHost");
    fake = host.AddComponent<NativeServingAds>(SupportedAdvertisers::Admob, ads);
    const Advertiser network(false, *fake, MediationSettings(SupportedAdvertisers::Admob), {});
    // push_back copies the Advertiser, and both copies are built around the same fake, so data set
    // through the pointer is served whichever list is used.
    ads.allAdvertisers.push_back(network);
    ads.nativeAdvertisers.push_back(network);
  }

  NativeAdPanel& Panel() {
    engine::GameObject& root = NativeAdLayout::BuildNativeAdPanel(CanvasRect());
    return *root.GetComponent<NativeAdPanel>();
  }
  // The panel has to go off first: switching on an object that is already active is no new enable
  // and would not fill it again.
  static void Reenable(NativeAdPanel& panel) {
    panel.gameObject().SetActive(false);
    panel.gameObject().SetActive(true);
  }

  NativeServingAds* fake = nullptr;
};

TEST(NativeAdFillTest, RatingsShowWithOneDecimalFromOnePointZero) {
  struct Row {
    double rating;
    bool shows;
    const char* text;
  };
  // The threshold applies to the raw rating and not to its rounded text. Finite ratings are
  // formatted even when they do not show, while NaN and infinity give an empty text.
  const Row table[] = {
      {4.5, true, "4.5"},
      {5, true, "5.0"},
      {1.0, true, "1.0"},
      {0, false, "0.0"},
      {0.5, false, "0.5"},
      {0.96, false, "1.0"},  // rounds up, still below 1
      {-2, false, "-2.0"},
      {std::nan(""), false, ""},
      {std::numeric_limits<double>::infinity(), false, ""},
  };
  for (const Row& row : table) {
    EXPECT_EQ(NativeAdFill::ShowsRating(row.rating), row.shows) << row.rating;
    EXPECT_EQ(NativeAdFill::FormatRating(row.rating), row.text) << row.rating;
  }
  EXPECT_EQ(NativeAdFill::CallToAction(""), "INSTALL");
  EXPECT_EQ(NativeAdFill::CallToAction("Play"), "Play");
}

TEST(NativeAdFillTest, PictureSizesKeepTheAspectAndSkipASideOfZero) {
  // The width follows from the height: 160 * 300 / 100 = 480.
  EXPECT_EQ(NativeAdFill::FitHeight({"a", 300, 100}, 160), engine::Vector2(480, 160));
  // A side of 0 has no usable aspect, so no size comes back and the caller has to handle the empty
  // result.
  EXPECT_FALSE(NativeAdFill::FitHeight({"a", 0, 100}, 160));
  EXPECT_FALSE(NativeAdFill::FitHeight({"a", 300, 0}, 160));
  // The page: landscape pictures take the reference width, portrait ones the screen's height.
  EXPECT_EQ(NativeAdFill::FitPage({"a", 1200, 600}, 1080, 1080, 1920), engine::Vector2(1080, 540));
  // The width follows from that height: 1720 * 500 / 1000 = 860. The landscape picture above goes
  // the other way, 1080 * 600 / 1200 = 540.
  EXPECT_EQ(NativeAdFill::FitPage({"a", 500, 1000}, 1080, 1080, 1920),
            engine::Vector2(860, 1720));  // H = 1080 * 1920 / 1080 - 200
  EXPECT_FALSE(NativeAdFill::FitPage({"a", 500, 0}, 1080, 1080, 1920));
  // The screen's width divides in the portrait height, so 0 there gives no size either.
  EXPECT_FALSE(NativeAdFill::FitPage({"a", 500, 1000}, 1080, 0, 1920));
}

TEST_F(NativeAdPanelTest, FillsFromTheDataWithMissingAssetsAndOddRatings) {
  NativeAdPanel& panel = Panel();
  struct Row {
    double rating;
    const char* icon;
    const char* adChoices;
    const char* cta;
    bool ratingRow;
    const char* ratingText;  // expected when the row shows
    const char* ctaText;
  };
  // One panel across the rows, so a row hidden by a low rating must come back for the next
  // good one.
  const Row table[] = {
      {4.5, "bow_5", "icon_play", "Play", true, "4.5", "Play"},
      {0, "", "icon_play", "", false, "", "INSTALL"},
      {5, "bow_5", "", "Get", true, "5.0", "Get"},
      {0.5, "bow_5", "icon_play", "", false, "", "INSTALL"},
      {std::nan(""), "", "", "Go", false, "", "Go"},
      {1.0, "bow_5", "icon_play", "Go", true, "1.0", "Go"},
  };
  bool first = true;
  for (const Row& row : table) {
    // Set before the enable, since that is when the panel asks the network for data.
    fake->data = Ad(row.rating, row.icon, row.adChoices, row.cta);
    if (first) {
      panel.gameObject().SetActive(true);
      first = false;
    } else {
      Reenable(panel);
    }
    SCOPED_TRACE(row.rating);
    EXPECT_TRUE(panel.ContainerObj->activeSelf());
    EXPECT_EQ(panel.HeadLineText->text(), "Arrow Storm");
    EXPECT_EQ(panel.BodyText->text(), "Split the apple.");
    EXPECT_EQ(panel.CallToActionText->text(), row.ctaText);
    EXPECT_EQ(panel.IconLogoImage->gameObject().activeSelf(), std::string(row.icon) != "");
    EXPECT_EQ(panel.IconAdChoicesImage->gameObject().activeSelf(),
              std::string(row.adChoices) != "");
    EXPECT_EQ(panel.ContentImage->texture(), "panel");
    // The rating is hidden through the parent of its text, so whatever else sits in that row goes
    // with it.
    engine::GameObject& ratingRow = panel.RatingText->transform().parent()->gameObject();
    EXPECT_EQ(ratingRow.activeSelf(), row.ratingRow);
    // A hidden row's text is left unchecked, as it may still hold an earlier ad's rating.
    if (row.ratingRow) {
      EXPECT_EQ(panel.RatingText->text(), row.ratingText);
    }
  }
  // Each fill registered the container with the network.
  EXPECT_EQ(fake->registered.size(), std::size(table));
  EXPECT_EQ(fake->registered.back(), "Container");
}

TEST_F(NativeAdPanelTest, WithoutNewDataThePreviousAdIsDrawnAgain) {
  NativeAdPanel& panel = Panel();
  panel.gameObject().SetActive(true);
  EXPECT_FALSE(panel.ContainerObj->activeSelf());  // no data: hidden

  fake->data = Ad(4, "bow_5", "", "Play");
  Reenable(panel);
  ASSERT_TRUE(panel.ContainerObj->activeSelf());
  // The network now has nothing to offer, yet the panel stays visible. Compare the first enable
  // above, where no earlier ad existed to fall back on.
  fake->data.reset();
  Reenable(panel);
  EXPECT_TRUE(panel.ContainerObj->activeSelf());
  // "Play" came with the earlier ad; the default for an empty text would be "INSTALL".
  EXPECT_EQ(panel.CallToActionText->text(), "Play");
}

TEST_F(NativeAdPanelTest, AFullScreenAdHidesItAndTheListenersGoWithThePanel) {
  // Other listeners may already be connected, so the test compares against these starting counts
  // and not against 0.
  const std::size_t showListeners = ads.OnAdShow.size();
  const std::size_t hideListeners = ads.OnAdHide.size();
  fake->data = Ad(4, "bow_5", "icon_play", "Play");
  NativeAdPanel& panel = Panel();
  panel.gameObject().SetActive(true);
  world.Frames(1);  // the listeners come with the first frame
  EXPECT_EQ(ads.OnAdShow.size(), showListeners + 1);

  ads.OnAdShow(SupportedAdTypes::Interstitial);
  EXPECT_FALSE(panel.ContainerObj->activeSelf());
  // The container comes back because the panel had an ad on display before the full-screen one.
  ads.OnAdHide(SupportedAdTypes::Interstitial);
  EXPECT_TRUE(panel.ContainerObj->activeSelf());

  // The frame after Destroy lets the removal take effect. A listener left behind would be called
  // on a panel that no longer exists, so both hooks must be back at their starting counts.
  world.world().Destroy(&panel.gameObject());
  world.Frames(1);
  EXPECT_EQ(ads.OnAdShow.size(), showListeners);
  EXPECT_EQ(ads.OnAdHide.size(), hideListeners);
}

}  // namespace
}  // namespace KobuToolKit::testing
