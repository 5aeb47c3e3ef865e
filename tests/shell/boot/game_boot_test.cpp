// The persistent game shell as shipped, and a level put under it: the emoji row, the HUD's
// frames, the sound controller's clips, the menu's Play, the win panel's Next.
#include "app/archery/game_boot.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <set>
#include <thread>

#include "engine/assets/scene_manager.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layer.h"
#include "engine/ui/ui_objects.h"
#include "game/config/game_data.h"
#include "game/data/emoji_data.h"
#include "game/level/game_controller.h"
#include "game/level/level_flow.h"
#include "game/level/level_loader.h"
#include "game/level/target_hud.h"
#include "shell/boot/main_controller.h"
#include "shell/data/sound_controller.h"
#include "shell/data/user_data.h"
#include "tests/game/autoplay/autoplay_fixture.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/native/native_ad_settings.h"
#include "toolkit/ads/native/native_collap_ad_controller.h"
#include "toolkit/ads/native/native_inter_ad_controller.h"
#include "toolkit/analytics/kobu_firebase.h"

namespace game::testing {
namespace {

using game::EmojiName;

const std::vector<std::string> kReordered = {"Test_C", "Test_A", "Test_B"};

class GameBootTest : public AppTest {
 protected:
  void SetUp() override {
    LevelSetup level;
    level.targets = {{EmojiName::Love, {game::CharacterType::char_man_1}}};
    level.characters = {{"c1", game::CharacterType::char_man_1, {0, 0, 10}}};
    for (const std::string& name : kTestLevels) WriteLevel(name, level);
    Boot();
  }
  game::GameController& Controller() { return *game::GameController::instance(); }
  static std::string LabelOf(const game::ButtonSelectEmoji& button) {
    const engine::Transform* label = button.transform().Find("Label");
    const auto* text = label ? label->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : std::string();
  }
};

TEST_F(GameBootTest, EachEmojiButtonShootsTheEmojiItShows) {
  tw_.Frames(1);
  const auto& buttons = Controller().buttonSelectEmojis;
  const auto& records = game::EmojiData::Instance().emojiAnimationData;
  const std::pair<EmojiName, const char*> labels[] = {
      {EmojiName::Love, "😍"},   {EmojiName::Happy, "😄"},    {EmojiName::Angry, "😡"},
      {EmojiName::Sad, "😢"},    {EmojiName::Vomit, "🤮"}, {EmojiName::Clown, "🤡"},
      {EmojiName::Cool, "😎"},   {EmojiName::Devil, "😈"},    {EmojiName::Angel, "😇"},
      {EmojiName::Hungry, "😋"}, {EmojiName::Scare, "😱"}};
  ASSERT_EQ(buttons.size(), std::size(labels));
  ASSERT_EQ(records.size(), std::size(labels));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "button " << i);
    ASSERT_TRUE(buttons[i]);
    EXPECT_EQ(buttons[i]->emojiAnimationData, records[i]);
    EXPECT_EQ(records[i]->emojiName, labels[i].first);
    EXPECT_EQ(LabelOf(*buttons[i]), labels[i].second);
  }
}

TEST_F(GameBootTest, TheHudHasAFrameForEveryTargetOfTheLargestShippedLevel) {
  // The shipped level list, read from the shipped assets (the test assets list their own).
  std::ifstream gameData(shipped_ / "resources" / "GameData.json");
  const Json list = Json::parse(gameData, nullptr, false).value("ListLevelConfigs", Json::array());
  ASSERT_FALSE(list.empty());
  std::size_t most = 0;
  for (const Json& name : list) {
    std::ifstream scene(shipped_ / "scenes" / (name.get<std::string>() + ".json"));
    const Json doc = Json::parse(scene, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << name;
    for (const Json& object : doc["objects"]) {
      for (const Json& component : object.value("components", Json::array())) {
        if (component.value("type", "") == "LevelLoader") {
          most = std::max(most, component["fields"]["levelCharacterEmojiTarget"].size());
        }
      }
    }
  }
  const auto* hud = Controller().popupIngame->GetComponent<game::TargetHud>();
  ASSERT_NE(hud, nullptr);
  EXPECT_GE(hud->frameTargets.size(), most);
  for (const auto& frame : hud->frameTargets) {
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->imgTarget && frame->objCompleted && frame->objLock);
  }
  EXPECT_TRUE(hud->btnSkip && hud->btnBack);
}

TEST_F(GameBootTest, EveryShellGraphicTakesTheTouchesOfTheUILayerAndEverySoundLoads) {
  for (const auto* graphic : boot_->shell()->GetComponentsInChildren<engine::ui::Graphic>(true)) {
    EXPECT_EQ(graphic->gameObject().layer, engine::ui::kUILayer) << graphic->gameObject().name;
  }
  const game::SoundController* sound = game::SoundController::instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->sfx_button_click && sound->sfx_win && sound->sfx_cakeHit);
  ASSERT_TRUE(sound->audioSourceSFX && sound->audioSourceBG);
  EXPECT_TRUE(sound->audioSourceBG->clip);
  EXPECT_TRUE(sound->audioSourceBG->loop);
}

TEST_F(GameBootTest, LoadShowsTheMenuOverTheLevelAndPlayStartsItAsTheMenuDoes) {
  game::UserData::SetCountLevel(4);
  ASSERT_TRUE(LevelFlow::Load("Test_B"));
  EXPECT_EQ(game::UserData::SelectedLevel(), 2) << "the stored level is the one played";
  tw_.Frames(2);
  EXPECT_TRUE(Controller().popupMenu->activeInHierarchy());
  EXPECT_FALSE(Controller().popupIngame->activeInHierarchy());
  EXPECT_FALSE(Controller().clickArrow) << "the bow is inert under the menu";
  EXPECT_TRUE(Events("level_start").empty());

  ASSERT_TRUE(engine::ui::Tap(kMenuPlayButtonPath));
  tw_.Frames(2);
  const auto starts = Events("level_start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(sdk::ValueText(*starts[0].Param("level_name")), "level_4");
  EXPECT_EQ(sdk::ValueText(*starts[0].Param("level_id")), "level_2");
  EXPECT_TRUE(Controller().popupIngame->activeInHierarchy());
  EXPECT_FALSE(Controller().popupMenu->activeInHierarchy());
  EXPECT_FALSE(Controller().clickArrow) << "not on the frames of the tap on Play";
  tw_.Advance(game::GameController::kAllowClickDelay + 0.02);
  EXPECT_TRUE(Controller().clickArrow);
}

TEST_F(GameBootTest, LoadRefusesWhatIsNotALevelSceneAndKeepsTheCurrentOne) {
  ASSERT_TRUE(LevelFlow::Load("Test_A"));
  game::UserData::SetSelectedLevel(1);
  for (const char* name : {"../scenes/Test_B", "/etc/passwd", "Nope", "", "Test_B.json"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(LevelFlow::Load(name));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Test_A");
    EXPECT_EQ(game::UserData::SelectedLevel(), 1);
  }
}

TEST_F(GameBootTest, AfterAWinTheShellStaysAndNextPlaysTheFollowingLevel) {
  const AutoplayResult result = Autoplay("Test_A");
  ASSERT_TRUE(result.won) << Transcript();
  game::GameController* before = &Controller();
  EXPECT_EQ(game::UserData::SelectedLevel(), 2) << "the win advanced the stored level";

  // The win screen's Claim, once the new-bow bar has slid; its coins fly for 2.5 s first.
  const auto claimReady = [] {
    engine::GameObject* claim = engine::ui::FindByPath("GameCanvas/PopupWin/Content/BtnClaim");
    auto* button = claim ? claim->GetComponent<engine::ui::Button>() : nullptr;
    return button && button->IsInteractable();
  };
  ASSERT_TRUE(tw_.RunUntil(claimReady));
  // The screen slides in for 0.3 s with its buttons already on; a finger lands where the
  // button rests, so let the slide end first.
  tw_.RunUntil([] { return false; }, 0.5);
  ASSERT_TRUE(engine::ui::Tap("GameCanvas/PopupWin/Content/BtnClaim"));
  ASSERT_TRUE(tw_.RunUntil([] {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == "Test_B" && game::LevelLoader::instance();
  }));
  EXPECT_EQ(&Controller(), before) << "the shell persists across the level load";
  EXPECT_TRUE(Controller().popupMenu->activeInHierarchy());
  EXPECT_FALSE(Controller().popupWin->activeInHierarchy());

  lines_.clear();
  const AutoplayResult next =
      RunAutoplay(tw_.world(), {60, [this](const std::string& l) { lines_.push_back(l); }});
  EXPECT_TRUE(next.won) << Transcript();
  const auto starts = Events("level_start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(sdk::ValueText(*starts[1].Param("level_id")), "level_2");
  EXPECT_EQ(sdk::ValueText(*starts[1].Param("level_name")), "level_2");
}

// The boot hands the settled remote values to the game once the store settles, not before:
// from then on the remote level order names the levels and the stored level wraps by the
// remote repeat-start.
TEST_F(AppTest, TheBootHandsTheSettledRemoteValuesToTheGameAndTheStoredLevelWrapsByThem) {
  LevelSetup level;
  level.targets = {{EmojiName::Love, {CharacterType::char_man_1}}};
  for (const std::string& name : kTestLevels) WriteLevel(name, level);
  std::ofstream(assets_.path() / "sandbox" / "remote_config.json")
      << R"({"order_level": "[\"Test_C\",\"Test_A\",\"Test_B\"]", "level_repeat_start": "2"})";
  ASSERT_TRUE(services_.StartSdks({}));
  boot_ = GameBoot::Start();
  ASSERT_NE(boot_, nullptr);
  const GameData& config = GameData::Instance();
  EXPECT_FALSE(boot_->settled());
  EXPECT_EQ(config.level_repeat_start, 1) << "the asset's value until the store settles";
  ASSERT_TRUE(archery::WaitUntilSettled(tw_.world(), *boot_, 30));

  EXPECT_EQ(config.ListLevelConfigs, kReordered);
  EXPECT_EQ(config.level_repeat_start, 2);
  UserData::SetSelectedLevel(static_cast<int>(kTestLevels.size()) + 1);
  EXPECT_EQ(UserData::SelectedLevel(), 2);
  EXPECT_EQ(config.GetLevelName(UserData::SelectedLevel()), "Test_A");
}

// A stop signal (Ctrl-C) while the boot waits for the remote configuration ends the wait at
// once and says "interrupted", not that the configuration failed to settle; the executable
// then exits 130. In a child process: a received signal stays received for the process.
TEST_F(AppTest, AnInterruptDuringTheBootEndsTheWaitAndSaysInterrupted) {
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (!services_.StartSdks({})) ::_exit(3);
    boot_ = GameBoot::Start();
    if (!boot_) ::_exit(3);
    engine::Application::InstallSignalHandlers();
    std::raise(SIGINT);
    engine::Log::ClearRecent();
    const bool settled = archery::WaitUntilSettled(tw_.world(), *boot_, 30);
    const bool said =
        engine::Log::Contains("interrupted before the remote configuration settled") &&
        !engine::Log::Contains("did not settle");
    ::_exit(!settled && said ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the wait went on, or said something else";
}

// The ads start with the settled configuration: the boot makes the facade when the store
// settles, not before, and making it starts the manager with both shipped networks, each
// loading under the placement every format carries until its first request.
TEST_F(AppTest, TheBootMakesTheAdFacadeOnceTheStoreSettlesAndBothNetworksStartLoading) {
  ASSERT_TRUE(services_.StartSdks({}));
  boot_ = GameBoot::Start();
  ASSERT_NE(boot_, nullptr);
  EXPECT_EQ(boot_->adsController(), nullptr);
  EXPECT_EQ(KobuToolKit::Advertisements::Live(), nullptr) << "nothing starts the manager early";
  ASSERT_TRUE(archery::WaitUntilSettled(tw_.world(), *boot_, 30));
  ASSERT_NE(boot_->adsController(), nullptr);
  KobuToolKit::Advertisements* ads = boot_->adsController()->manager();
  ASSERT_EQ(ads, KobuToolKit::Advertisements::Live());
  EXPECT_TRUE(ads->initialized);

  // The consent step asks the loopback probe first, so frames are spaced in real time.
  const auto loads = [this] { return Events("ad_inter_call_load"); };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (loads().size() < 2 && std::chrono::steady_clock::now() < end) {
    tw_.world().Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto calls = loads();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(sdk::ValueText(*calls[0].Param("ad_platform")), "Admob");
  EXPECT_EQ(sdk::ValueText(*calls[1].Param("ad_platform")), "AppLovin");
  for (const auto& call : calls) {
    EXPECT_EQ(sdk::ValueText(*call.Param("ad_placement")), "loaing|||start_init_ads");
  }
  EXPECT_EQ(ads->GetInterstitialAdvertisers().size(), 2u);
}

// The toolkit's native ads read no game type: when the store settles the boot hands them the
// game's settled switches, its ad units and the tablet flag, and hooks that lead to the
// facade (MREC, the page's close) and to the fade (the page's opening); the two native
// controllers are there before the ads start. A later settle signal changes nothing.
TEST_F(AppTest, TheBootHandsTheNativeAdsTheSettledValuesAndTheFacadesHooksOnce) {
  std::ofstream(assets_.path() / "sandbox" / "remote_config.json")
      << R"({"enable_native_inter": "False", "enable_native_collap": "True",
             "enable_mrec_ads": "True"})";
  ASSERT_TRUE(services_.StartSdks({}));
  boot_ = GameBoot::Start();
  ASSERT_NE(boot_, nullptr);
  KobuToolKit::NativeAdSettings& settings = KobuToolKit::NativeAdSettings::Current();
  EXPECT_TRUE(settings.nativeInterID.empty()) << "nothing is handed over before the store settles";
  EXPECT_FALSE(settings.ShowFadingNativeInter);
  // The test assets name no native ad units; the shipped ones come from the same asset.
  GameData::Instance().nativeInterID = "unit-native-inter";
  GameData::Instance().nativeCollapID = "unit-native-collap";
  ASSERT_TRUE(archery::WaitUntilSettled(tw_.world(), *boot_, 30));

  EXPECT_FALSE(settings.enable_native_inter) << "the remote value, not the record's default";
  EXPECT_TRUE(settings.enable_native_collap);
  EXPECT_TRUE(settings.enable_mrec_ads);
  EXPECT_EQ(settings.nativeInterID, "unit-native-inter");
  EXPECT_EQ(settings.nativeCollapID, "unit-native-collap");
  EXPECT_EQ(settings.isTablet,
            MeasureScreen(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi())
                .isTablet);
  EXPECT_NE(KobuToolKit::NativeInterAdController::Live(), nullptr);
  EXPECT_NE(KobuToolKit::NativeCollapAdController::Live(), nullptr);

  NoluMobileAdImplement* facade = boot_->adsController();
  ASSERT_NE(facade, nullptr);
  KobuToolKit::Advertisements* ads = facade->manager();
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(settings.ShowMrecAds && settings.HideMrecAds && settings.HideNativeInter);
  settings.ShowMrecAds();
  EXPECT_TRUE(facade->isShowingMrec);
  settings.HideMrecAds();
  EXPECT_FALSE(facade->isShowingMrec);
  ads->allowShowBanner = false;
  settings.HideNativeInter();
  EXPECT_TRUE(ads->allowShowBanner) << "the page's close goes through the facade";

  ASSERT_TRUE(settings.ShowFadingNativeInter);
  engine::Log::ClearRecent();
  int opened = 0;
  settings.ShowFadingNativeInter([&opened] { ++opened; }, true);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(engine::Log::Contains("=======> 33333"));

  // The facade reaches the page through its hooks; with the switch off there is no page.
  ASSERT_TRUE(facade->nativeInter.IsNativeAdAvailable && facade->nativeInter.ShowNativeInter);
  EXPECT_FALSE(facade->IsNativeAdReady());
  int closed = 0;
  facade->nativeInter.ShowNativeInter([&closed] { ++closed; }, false);
  EXPECT_EQ(closed, 1) << "without an ad the continuation runs at once";

  settings.nativeInterID = "changed later";
  KobuToolKit::KobuFirebase::Instance()->OnRemoteFetchDoneEvent.Raise();
  EXPECT_EQ(settings.nativeInterID, "changed later");
  EXPECT_EQ(boot_->adsController(), facade);
}

}  // namespace
}  // namespace game::testing
