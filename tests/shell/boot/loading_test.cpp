// The launch as the loading scene runs it: the main controller's start-up, the bar, the one
// chance the ads get at the end of loading, and the hand-over to the menu over the first
// level; the fade the ads put up; the tablet check.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/archery/frame_pace.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/browser.h"
#include "engine/ui/image.h"
#include "game/level/game_controller.h"
#include "game/level/level_loader.h"
#include "screens/popup_ask_age.h"
#include "sdk/common/ad_profile.h"
#include "shell/boot/boot_registration.h"
#include "shell/boot/fade_controller.h"
#include "shell/boot/loading_controller.h"
#include "shell/boot/main_controller.h"
#include "tests/game/autoplay/autoplay_fixture.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/common/kobu_common_const.h"

namespace game::testing {
namespace {

// The names of the events sent to Firebase, oldest first.
std::vector<std::string> Names(const std::vector<sdk::EventLogEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

std::ptrdiff_t IndexOf(const std::vector<std::string>& names, std::string_view name) {
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : it - names.begin();
}

sdk::AdOutcome NoFill() {
  sdk::AdOutcome outcome;
  outcome.fill = false;
  return outcome;
}

class LoadingTest : public AppTest {
 protected:
  void SetUp() override {
    LevelSetup level;
    level.targets = {{EmojiName::Love, {CharacterType::char_man_1}}};
    level.characters = {{"c1", CharacterType::char_man_1, {0, 0, 10}}};
    for (const std::string& name : kTestLevels) WriteLevel(name, level);
    RegisterBootComponents();
  }

  // The remote document the sandbox serves (before Launch).
  void Remote(const std::string& document) {
    std::ofstream(assets_.path() / "sandbox" / "remote_config.json") << document;
  }

  // Both networks without `format` (before Launch, after StartSdks).
  void NoFillOf(sdk::AdFormat format) {
    for (auto defaults : {sdk::AdNetworkDefaults::Admob(), sdk::AdNetworkDefaults::AppLovin()}) {
      sdk::AdNetworkProfile profile = sdk::AdNetworkProfile::Filling(defaults);
      profile.formats[format] = {NoFill()};
      if (defaults.network == "Admob") {
        services_.admob()->SetProfile(profile);
      } else {
        services_.max()->SetProfile(profile);
      }
    }
  }

  void StartSdks() { ASSERT_TRUE(services_.StartSdks({})); }

  // The launch: the loading scene, then frames until the loading screen is done (at most
  // `seconds` of game time).
  bool Launch(double seconds = 40) {
    if (!engine::SceneManager::LoadScene("Loading")) return false;
    return RunUntil([] { return LoadingDone(); }, seconds);
  }

  template <class F>
  bool RunUntil(F&& done, double seconds) {
    const double end = engine::Time::unscaledTime() + seconds;
    while (!done() && engine::Time::unscaledTime() < end) archery::HeadlessFrame(tw_.world());
    return done();
  }

  static bool LoadingDone() {
    const MainController* main = MainController::Instance();
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return main && main->isLoadingDone && scene && scene->name() != "Loading" &&
           LevelLoader::instance();
  }

  std::vector<std::string> FirebaseEvents() {
    return Names(services_.events().Entries(sdk::kServiceFirebase, sdk::kKindEvent));
  }
};

// The three ways a launch ends its loading: nothing to show, an app-open ad (this launch's
// draw at rate_aoa_inter 100) and the loading-screen interstitial. Each sends "loading_start"
// first and one "loading_end" after the bar's five seconds and after the ad (if any) closed;
// then the menu is up over the first level of the remote order, the loading scene is gone
// and app-open ads may come on return to the app.
struct LaunchCase {
  const char* name;
  const char* remote;
  std::optional<sdk::AdFormat> noFill;  // both networks without it
  const char* adShown;                  // closed before "loading_end"; null: no ad at all
  const char* firstLevel;
};

class LaunchTest : public LoadingTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, TheLoadingEndsOnceAfterTheBarAndTheAdsOneChance) {
  const LaunchCase& c = GetParam();
  Remote(c.remote);
  StartSdks();
  if (c.noFill) NoFillOf(*c.noFill);
  ASSERT_TRUE(Launch()) << "the loading screen did not hand over to the menu";

  const std::vector<std::string> names = FirebaseEvents();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "loading_start");
  EXPECT_EQ(std::count(names.begin(), names.end(), "loading_end"), 1);
  const std::ptrdiff_t end = IndexOf(names, "loading_end");
  const auto loadingEnds = Events("loading_end");
  ASSERT_EQ(loadingEnds.size(), 1u);
  const sdk::EventValue* time = loadingEnds[0].Param("loading_time");
  ASSERT_NE(time, nullptr);
  EXPECT_GE(std::stod(sdk::ValueText(*time)), 5.0) << "the bar takes five seconds";

  for (const char* open : {"ad_open_open", "ad_inter_open"}) {
    const std::ptrdiff_t at = IndexOf(names, open);
    if (c.adShown && std::string_view(open) == c.adShown) {
      ASSERT_GE(at, 0) << open << " never came";
      EXPECT_LT(at, end) << "the ad opens before loading ends";
      // The close reaches the loading screen in the frame the ad is dismissed (its event may
      // be written just after the callback): never before.
      std::string closed(open);
      closed.replace(closed.size() - 4, 4, "closed");
      const auto closes = Events(closed);
      ASSERT_EQ(closes.size(), 1u) << closed;
      EXPECT_GE(loadingEnds[0].t, closes[0].t) << "loading ends once the ad closed";
      EXPECT_GE(loadingEnds[0].t, Events(open)[0].t + 1.5) << "the ad stays up a while";
    } else {
      EXPECT_TRUE(at < 0 || at > end) << open << " at the end of loading";
    }
  }

  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), c.firstLevel);
  EXPECT_EQ(LoadingController::instance(), nullptr) << "the loading scene is gone";
  const GameController* controller = GameController::instance();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->popupMenu->activeInHierarchy());
  EXPECT_FALSE(controller->clickArrow) << "the bow is inert under the menu";
  const KobuToolKit::Advertisements* ads = KobuToolKit::Advertisements::Live();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->allowShowAppOpenWhenAppPause);
  EXPECT_TRUE(Events("level_start").empty()) << "nothing starts before Play";
}

INSTANTIATE_TEST_SUITE_P(
    Launches, LaunchTest,
    ::testing::Values(
        LaunchCase{
            "NoFill",
            R"({"rate_aoa_inter": "0", "order_level": "[\"Test_C\",\"Test_A\",\"Test_B\"]"})",
            sdk::AdFormat::Interstitial, nullptr, "Test_C"},
        LaunchCase{"AppOpen", R"({"rate_aoa_inter": "100"})", std::nullopt, "ad_open_open",
                   "Test_A"},
        LaunchCase{"Interstitial", R"({"rate_aoa_inter": "0"})", std::nullopt, "ad_inter_open",
                   "Test_A"},
        // An order that names the loading scene would start the launch over and over.
        LaunchCase{"OrderNamingTheLoadingScene",
                   R"({"rate_aoa_inter": "0", "order_level": "[\"Loading\",\"Test_B\"]"})",
                   sdk::AdFormat::Interstitial, nullptr, "Level_1"}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// The bar: five seconds, its text the fill truncated, "100%" the last text it shows.
TEST_F(LoadingTest, TheBarFillsOverFiveSecondsAndShowsThePercentTruncated) {
  const std::pair<float, const char*> texts[] = {{0.0f, "0%"},   {0.5f, "50%"}, {0.999f, "99%"},
                                                 {1.0f, "100%"}, {-1.0f, "0%"}, {2.0f, "100%"}};
  for (const auto& [fill, text] : texts) EXPECT_EQ(LoadingController::PercentText(fill), text);

  Remote(R"({"rate_aoa_inter": "0"})");
  StartSdks();
  NoFillOf(sdk::AdFormat::Interstitial);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Loading"));
  ASSERT_TRUE(RunUntil([] { return engine::Time::time() >= 2.5; }, 10));
  LoadingController* loading = LoadingController::instance();
  ASSERT_NE(loading, nullptr);
  const float fill = loading->loadingSlider->fillAmount();
  EXPECT_NEAR(fill, 0.5f, 0.02f);
  EXPECT_EQ(loading->txtLoading->text(), LoadingController::PercentText(fill));
  EXPECT_TRUE(loading->objLoading->activeInHierarchy());
  EXPECT_FALSE(loading->objWaitData->activeInHierarchy());

  // Full: the bar's group gives way to the wait while the interstitial has its chance.
  ASSERT_TRUE(RunUntil([loading] { return loading->objWaitData->activeInHierarchy(); }, 10));
  EXPECT_GE(engine::Time::time(), 5.0);
  EXPECT_LT(engine::Time::time(), 5.2);
  EXPECT_EQ(loading->txtLoading->text(), "100%");
  EXPECT_FALSE(loading->objLoading->activeInHierarchy());
  EXPECT_FALSE(loading->loadCompleted());
}

// The age prompt and the loading screen may both end the loading: the first call acts, the
// second (the ad wait running out) does nothing, so "loading_end" is sent once and the level
// activates once.
TEST_F(LoadingTest, LoadCompletedActsOnceWhenTwoCallersReachIt) {
  Remote(R"({"rate_aoa_inter": "0"})");
  StartSdks();
  NoFillOf(sdk::AdFormat::Interstitial);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Loading"));
  ASSERT_TRUE(RunUntil(
      [] {
        const LoadingController* l = LoadingController::instance();
        return l && l->objWaitData->activeInHierarchy();
      },
      10));
  LoadingController* loading = LoadingController::instance();
  loading->LoadCompleted();
  loading->LoadCompleted();
  ASSERT_TRUE(RunUntil([] { return LoadingDone(); }, 5));
  // The manager's wait for an interstitial runs out after its five seconds and calls back.
  RunUntil([] { return false; }, 6);
  EXPECT_EQ(Events("loading_end").size(), 1u);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Test_A");
}

// The age prompt over the loading screen: Continue appears only with an age pressed and the
// policy accepted, the policy button opens the settings' policy address, and Continue
// completes the loading before the bar has filled: the menu comes up over the level, which
// activates once, and the loading screen is gone (so its own completion never comes).
TEST_F(LoadingTest, TheAgePromptsContinueCompletesTheLoadingOnce) {
  Remote(R"({"rate_aoa_inter": "0"})");
  StartSdks();
  NoFillOf(sdk::AdFormat::Interstitial);
  std::vector<std::string> opened;
  engine::Browser::SetLauncher([&opened](const std::string&, const std::vector<std::string>& args) {
    opened.insert(opened.end(), args.begin(), args.end());
    return true;
  });
  ASSERT_TRUE(engine::SceneManager::LoadScene("Loading"));
  ASSERT_TRUE(RunUntil([] { return engine::Time::time() >= 1; }, 5));
  PopupAskAge* prompt = tw_.world().FindObjectOfType<PopupAskAge>(true);
  ASSERT_NE(prompt, nullptr) << "the loading scene carries the prompt";
  prompt->gameObject().SetActive(true);
  engine::GameObject& next = prompt->btnContinue->gameObject();
  EXPECT_FALSE(next.activeSelf());

  prompt->btnOver->Click();
  EXPECT_FALSE(next.activeSelf()) << "the policy is not accepted yet";
  EXPECT_EQ(prompt->btnOver->GetComponent<engine::ui::Image>()->sprite(), prompt->sprEnable);
  EXPECT_EQ(prompt->btnUnder->GetComponent<engine::ui::Image>()->sprite(), prompt->sprDisable);
  engine::ui::Graphic* tick = prompt->acceptPolicyToggle->graphic();
  ASSERT_NE(tick, nullptr) << "the toggle's check mark comes from the scene";
  EXPECT_FALSE(tick->enabled());
  prompt->acceptPolicyToggle->SetIsOn(true);
  EXPECT_TRUE(tick->enabled());
  EXPECT_TRUE(next.activeSelf());
  prompt->acceptPolicyToggle->SetIsOn(false);
  EXPECT_FALSE(next.activeSelf()) << "switching the toggle off hides it again";
  prompt->btnUnder->Click();
  EXPECT_EQ(prompt->btnUnder->GetComponent<engine::ui::Image>()->sprite(), prompt->sprEnable);
  EXPECT_EQ(prompt->btnOver->GetComponent<engine::ui::Image>()->sprite(), prompt->sprDisable);
  prompt->acceptPolicyToggle->SetIsOn(true);

  prompt->btnPolicy->Click();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_FALSE(opened[0].empty());
  EXPECT_EQ(opened[0], KobuToolKit::KobuCommonConst::PolicyLink);

  ASSERT_TRUE(next.activeSelf());
  prompt->btnContinue->Click();
  ASSERT_TRUE(RunUntil([] { return LoadingDone(); }, 3));
  EXPECT_LT(engine::Time::time(), 5.0) << "before the bar filled";
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Test_A");
  EXPECT_TRUE(GameController::instance()->popupMenu->activeInHierarchy());
  RunUntil([] { return false; }, 8);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Test_A");
  EXPECT_EQ(tw_.world().FindObjectsOfType<LevelLoader>(true).size(), 1u)
      << "the level activated once";
  engine::Browser::SetLauncher({});
}

// A second loading scene (loaded again) brings a second main controller, which destroys
// itself: the start-up ran once.
TEST_F(LoadingTest, ASecondMainControllerDestroysItselfAndTheStartUpRunsOnce) {
  Remote(R"({"rate_aoa_inter": "0"})");
  StartSdks();
  NoFillOf(sdk::AdFormat::Interstitial);
  engine::Log::ClearRecent();
  ASSERT_TRUE(Launch());
  MainController* first = MainController::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(engine::Log::Contains("Init Main Controller"));
  EXPECT_TRUE(engine::Log::Contains("====> 1 === 0.5625")) << "540 x 960: ratio 1, 0.5625";

  engine::Log::ClearRecent();
  ASSERT_NE(engine::SceneManager::LoadScene("Loading"), nullptr);
  tw_.Frames(2);
  EXPECT_EQ(MainController::Instance(), first);
  EXPECT_FALSE(engine::Log::Contains("Init Main Controller"));
  std::size_t controllers = 0;
  for (auto* c : tw_.world().FindObjectsOfType<MainController>(true)) controllers += c != nullptr;
  EXPECT_EQ(controllers, 1u);
}

// The fade a full-screen ad's loading puts up: the panel fades in to fadeOutAmount over
// _timeFading, then the white flash fades out over half a second and the panel goes; all on
// unscaled time, so it runs while the game is paused.
TEST_F(LoadingTest, TheFadeRunsOnUnscaledTimeAndTakesItselfDown) {
  StartSdks();
  ASSERT_TRUE(engine::SceneManager::LoadScene("Loading"));
  tw_.Frames(2);
  FadeController* fade = FadeController::instance();
  ASSERT_NE(fade, nullptr);
  engine::Time::SetTimeScale(0);
  fade->ShowFadeLoading();
  EXPECT_TRUE(fade->fadePanel->gameObject().activeInHierarchy());
  tw_.Advance(0.5);
  EXPECT_NEAR(fade->fadePanel->alpha(), 0.5f, 0.05f);
  tw_.Advance(0.55);
  EXPECT_FLOAT_EQ(fade->fadePanel->alpha(), fade->fadeOutAmount);
  EXPECT_GT(fade->fadingImage->color().a, 0.8f) << "the white flash";
  tw_.Advance(0.55);
  EXPECT_FLOAT_EQ(fade->fadingImage->color().a, 0.0f);
  EXPECT_FALSE(fade->fadePanel->gameObject().activeInHierarchy());
  engine::Time::SetTimeScale(1);
}

// The tablet check: the integer ratio of the sides and the diagonal in inches.
TEST(TabletCheck, ATabletIsLargeAndNotLongAndADensityOfZeroSaysNothing) {
  struct Case {
    int width, height;
    float dpi;
    int ratio;
    bool tablet;
  };
  const Case cases[] = {
      {2048, 1536, 264, 1, true},   // about 9.7 inches
      {1536, 2048, 264, 1, true},   // the same held upright
      {2400, 1080, 100, 2, false},  // huge, but a phone's ratio
      {1080, 2340, 420, 2, false},  // a phone
      {800, 600, 160, 1, false},    // 6.25 inches: too small
      {2048, 1536, 0, 1, false},    // no density: no inches
      {0, 0, 160, 0, false},        // no screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " @" << c.dpi);
    const ScreenShape shape = MeasureScreen(c.width, c.height, c.dpi);
    EXPECT_EQ(shape.aspectRatio, c.ratio);
    EXPECT_EQ(shape.isTablet, c.tablet);
  }
}

}  // namespace
}  // namespace game::testing
