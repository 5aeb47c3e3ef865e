// The AdMob sandbox's native loader: fills from the profile's "Native" list with its assets,
// takes each component once per ad, and turns a tap on a registered view into clicked,
// opening and closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/service_scope.h"
#include "engine/platform/network.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_objects.h"
#include "sdk/common/event_log.h"
#include "sdk/mobile_ads/sandbox.h"
#include "tests/support/test_world.h"

namespace sdk::mobile_ads {
namespace {

using nlohmann::json;

// Tests steer the loader through a JSON profile and simulated frames, then read `loaded`, `failed`
// and `events`. These lists keep growing across loads within a test, so the second answer has to
// be waited for as a total of two.
class NativeLoaderTest : public ::testing::Test {
 protected:
  // The override is static state shared by the whole process, so it is set before each test and
  // cleared in TearDown; otherwise a test that went offline would leave the next one offline too.
  void SetUp() override {
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
  }
  void TearDown() override { engine::Network::SetOverride(std::nullopt); }

  // A refused profile is reported with the sandbox's own message. ASSERT_TRUE returns from this
  // helper alone, so the test body still runs on afterwards.
  void Profile(const char* text) {
    std::string error;
    ASSERT_TRUE(sdk.SetProfile(json::parse(text), &error)) << error;
  }

  // A loader for `unit` that keeps what it hears.
  AdLoaderPtr Loader(const std::string& unit) {
    // Handlers are connected before the loader is handed back, so a test cannot call LoadAd too
    // early to hear the answer. They capture the fixture, not the loader, which therefore holds no
    // reference to itself.
    AdLoaderPtr loader = sdk.CreateNativeAdLoader(unit);
    loader->onNativeAdLoaded.Connect([this](const NativeAdPtr& ad) { loaded.push_back(ad); });
    loader->onAdFailedToLoad.Connect([this](const AdError& error) { failed.push_back(error); });
    loader->onNativeAdClicked.Connect([this] { events.push_back("clicked"); });
    loader->onNativeAdOpening.Connect([this] { events.push_back("opening"); });
    loader->onNativeAdClosed.Connect([this] { events.push_back("closed"); });
    loader->onNativeAdImpression.Connect([this] { events.push_back("impression"); });
    return loader;
  }
  // Counts fills and failures together, so it returns at the first answer of either kind and the
  // caller must then check which list grew. It gives false if the limit of 10 passes first.
  bool AwaitAnswer(std::size_t answers) {
    return world.RunUntil([&] { return loaded.size() + failed.size() >= answers; }, 10);
  }

  // Members are destroyed in reverse order: the ads in `loaded` are released while the sandbox,
  // the log and the world still exist.
  engine::testing::TestWorld world;
  engine::ScopedService<EventLog> log;
  engine::ScopedService<Sandbox, MobileAds> sdk;
  std::vector<NativeAdPtr> loaded;
  std::vector<AdError> failed;
  std::vector<std::string> events;
};

// The two loads draw the two list entries in turn, a failure with code 3 and then a fill. The
// fill's blank members must come through as blank, while those left out get defaults.
TEST_F(NativeLoaderTest, FillsWithTheProfilesAssetsAndFailsAsItsListSays) {
  Profile(R"({"Native": [
      {"fill": false, "code": 3, "error": "No fill.", "after": 0.1},
      {"after": 0.2, "assets": {"headline": "Arrow Storm", "body": "", "cta": "",
                                "rating": null, "icon": "", "ad_choices": "icon_play",
                                "images": [{"texture": "panel", "width": 0, "height": 300}]}}]})");
  AdLoaderPtr loader = Loader("native-unit");
  AdRequest request;
  request.AddExtra("npa", "1");
  loader->LoadAd(request);
  ASSERT_TRUE(AwaitAnswer(1));
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].code, 3);
  EXPECT_EQ(failed[0].message, "No fill.");

  loader->LoadAd(request);
  ASSERT_TRUE(AwaitAnswer(2));
  ASSERT_EQ(loaded.size(), 1u);
  const NativeAd& ad = *loaded[0];
  EXPECT_EQ(ad.GetHeadlineText(), "Arrow Storm");
  EXPECT_EQ(ad.GetBodyText(), "");
  EXPECT_EQ(ad.GetCallToActionText(), "");
  EXPECT_EQ(ad.GetIconTexture(), "");
  EXPECT_EQ(ad.GetAdChoicesLogoTexture(), "icon_play");
  // A null rating is valid in the profile and reads back as 0.
  EXPECT_EQ(ad.GetStarRating(), 0);
  ASSERT_EQ(ad.GetImageTextures().size(), 1u);
  // Zero is the lowest width accepted; the table at the end of the file shows -1 being refused.
  EXPECT_EQ(ad.GetImageTextures()[0].width, 0);
  EXPECT_EQ(ad.GetImageTextures()[0].height, 300);
  // Members left out keep the sandbox's own content.
  EXPECT_EQ(ad.GetStore(), "Google Play");
  EXPECT_EQ(ad.GetPrice(), "Free");

  const auto loads = log.Entries("admob", "sdk");
  // Both loads write a `native_load` line, so the search stops at the first. The end check must
  // precede the dereference.
  const auto first = std::find_if(loads.begin(), loads.end(),
                                  [](const EventLogEntry& e) { return e.name == "native_load"; });
  ASSERT_NE(first, loads.end());
  ASSERT_NE(first->Param("npa"), nullptr);
  EXPECT_EQ(std::get<std::string>(*first->Param("npa")), "1");
  // The failed load counts as well: one failure and one fill make 2.
  EXPECT_EQ(sdk.loadRequests(AdFormat::Native), 2u);
}

TEST_F(NativeLoaderTest, OfflineLoadsFailOnTheNextFrameAndDrawNoOutcome) {
  engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
  AdLoaderPtr loader = Loader("native-unit");
  loader->LoadAd({});
  // Nothing may be heard inside LoadAd itself; the error needs one frame to arrive.
  EXPECT_TRUE(failed.empty());
  world.Frames(1);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].message, "Network error.");
  // A count of 0 shows that the request took no entry from the profile's list.
  EXPECT_EQ(sdk.loadRequests(AdFormat::Native), 0u);
}

// One view serves for all the components here, because the limit applies to each component of the
// ad and not to the view. A repeated registration gives false, or 0 for images.
TEST_F(NativeLoaderTest, EachComponentIsTakenOncePerAdAndNotAfterDestroy) {
  AdLoaderPtr loader = Loader("native-unit");
  loader->LoadAd({});
  ASSERT_TRUE(AwaitAnswer(1));
  ASSERT_EQ(loaded.size(), 1u);
  NativeAd& ad = *loaded[0];
  engine::GameObject& view = engine::ui::CreateUIObject("View");
  EXPECT_EQ(ad.RegisterImageGameObjects({&view}), 1u);
  EXPECT_TRUE(ad.RegisterIconImageGameObject(view));
  EXPECT_TRUE(ad.RegisterAdChoicesLogoGameObject(view));
  EXPECT_TRUE(ad.RegisterHeadlineTextGameObject(view));
  EXPECT_TRUE(ad.RegisterBodyTextGameObject(view));
  EXPECT_TRUE(ad.RegisterAdvertiserTextGameObject(view));
  EXPECT_TRUE(ad.RegisterCallToActionGameObject(view));
  EXPECT_FALSE(ad.RegisterHeadlineTextGameObject(view));
  EXPECT_EQ(ad.RegisterImageGameObjects({&view}), 0u);
  world.Frames(1);
  // Seven successful registrations still make a single impression.
  EXPECT_EQ(events, std::vector<std::string>{"impression"});

  ad.Destroy();
  // The store was not registered earlier, so this refusal comes from Destroy and not from the
  // once-per-ad rule.
  EXPECT_FALSE(ad.RegisterStoreGameObject(view));
  EXPECT_FALSE(ad.GetResponseInfo().has_value());
}

TEST_F(NativeLoaderTest, ATapOnARegisteredViewClicksOpensAndComesBack) {
  engine::GameObject& canvas = engine::ui::CreateUIObject("Canvas");
  canvas.AddComponent<engine::ui::Canvas>();
  // Tap finds its target by path, so the names and the parent given here must match "Canvas/View".
  engine::GameObject& view =
      engine::ui::CreateUIObject("View", engine::ui::GetRectTransform(canvas));
  view.AddComponent<engine::ui::Image>();

  AdLoaderPtr loader = Loader("native-unit");
  loader->LoadAd({});
  ASSERT_TRUE(AwaitAnswer(1));
  ASSERT_TRUE(loaded[0]->RegisterCallToActionGameObject(view));
  world.Frames(1);
  // Drops the impression that registering the view brought, leaving just what the tap causes.
  events.clear();

  ASSERT_TRUE(engine::ui::Tap("Canvas/View"));
  world.Frames(5);
  EXPECT_EQ(events, (std::vector<std::string>{"clicked", "opening", "closed"}));

  // A destroyed ad's views count no more clicks.
  events.clear();
  loaded[0]->Destroy();
  // The view object outlives the ad, so the tap itself still succeeds; what must stop is the
  // events.
  ASSERT_TRUE(engine::ui::Tap("Canvas/View"));
  world.Frames(5);
  EXPECT_TRUE(events.empty());
}

TEST_F(NativeLoaderTest, AScriptedClickComesThatLongAfterTheImpression) {
  Profile(R"({"Native": {"click_at": 0.5}})");
  AdLoaderPtr loader = Loader("native-unit");
  loader->LoadAd({});
  ASSERT_TRUE(AwaitAnswer(1));
  engine::GameObject& view = engine::ui::CreateUIObject("View");
  loaded[0]->RegisterIconImageGameObject(view);
  world.Advance(0.4);
  EXPECT_EQ(events, std::vector<std::string>{"impression"});
  world.Advance(0.3);
  EXPECT_EQ(events, (std::vector<std::string>{"impression", "clicked", "opening", "closed"}));
}

// Calls the parser directly, so it needs neither the fixture nor a world.
TEST(NativeAssetsProfileTest, BrokenAssetsNameTheMember) {
  struct Row {
    const char* assets;
    const char* where;
  };
  const Row table[] = {
      {R"({"headlin": "x"})", "Admob.Native.assets.headlin: unknown field"},
      {R"({"rating": "4.5"})", "Admob.Native.assets.rating: expected a number or null"},
      {R"({"images": [{"texture": "a", "width": -1}]})",
       "Admob.Native.assets.images[0].width: must be 0 or more"},
      {R"({"images": {"texture": "a"}})", "Admob.Native.assets.images: expected a list"},
      {R"("plain")", "Admob.Native.assets: expected an object"},
  };
  for (const Row& row : table) {
    // nlohmann reads a braced list of string and value pairs as an object, so this builds
    // {"Native": {"assets": ...}}. Dropping a pair of braces would change the shape.
    const json profile = {{"Native", {{"assets", json::parse(row.assets)}}}};
    std::string error;
    EXPECT_FALSE(AdNetworkProfile::Parse(profile, AdNetworkDefaults::Admob(), "", &error))
        << row.assets;
    // Searches for the member's path and reason within the message, so text around them does not
    // matter.
    EXPECT_NE(error.find(row.where), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace sdk::mobile_ads
