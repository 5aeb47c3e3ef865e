/*
 * Builds a private set of assets and a known game config, then drives the shell over them for the
 * screen tests. The constructor puts the templates and generated levels on disk before any launch.
 * Launch then starts the toolkit, the fake networks, the ad facade and the shell, in that order,
 * and Quit takes them down so that one test can launch again. Scene loads and screen changes need
 * frames, so the helpers tick the engine until the state they name is reached or a fixed time has
 * passed.
 */
#include "tests/screens/menu_screens_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/screen_size.h"
#include "engine/ui/ui_objects.h"
#include "game/level/game_registration.h"
#include "game/level/level_flow.h"
#include "game/level/level_loader.h"
#include "screens/screens_registration.h"
#include "shell/data/user_data.h"

namespace game::testing {
namespace {

// One target (Love on char_man_1) and nothing else: the screens need a level, not a game.
std::string LevelScene(const std::string& name) {
  // nlohmann::json reads a brace list as an object only when each entry is a pair starting with a
  // string. The extra braces therefore make one-element arrays of objects, components and targets;
  // dropping a pair changes the scene's shape.
  return nlohmann::json{{"name", name},
                        {"objects",
                         {{{"name", "Level"},
                           {"components",
                            {{{"type", "LevelLoader"},
                              {"fields",
                               {{"levelEmojisSetup", {"Love"}},
                                {"levelCharacterEmojiTarget",
                                 {{{"iconTarget", "target_love_single"},
                                   {"emojiName", "Love"},
                                   {"characterTypes", {"char_man_1"}}}}}}}}}}}}}}
      .dump();
}

}  // namespace

// The config is shared between tests, so its value is copied before the body changes it and the
// destructor puts it back.
MenuScreensTest::MenuScreensTest() : savedGameData_(GameData::Instance()) {
  namespace fs = std::filesystem;
  const fs::path shipped = KobuToolKit::testing::ShippedAssets();
  const fs::path assets = engine::AssetsDir();
  fs::copy(shipped / "sprites", assets / "sprites", fs::copy_options::recursive);
  // The screens the shell makes from their own templates (the win screen, the shop).
  fs::copy(shipped / "resources" / "Popups", assets / "resources" / "Popups",
           fs::copy_options::recursive);
  for (const char* name : {"Shell/GameShell", "EmojiData", "BowData"}) {
    WriteAsset(name, KobuToolKit::testing::ReadFile(shipped / "resources" /
                                                    (std::string(name) + ".json")));
  }
  // An ofstream creates no folders, so this has to come before the level files are written.
  fs::create_directories(assets / "scenes");
  for (const std::string& level : kLevels) {
    std::ofstream(assets / "scenes" / (level + ".json")) << LevelScene(level);
  }
  // No pacing and no overlay wait: an ad shows whenever the scripted network has one.
  WriteAds({{"IntervalInterstitialFromStart", 0},
            {"IntervalBetweenInterstitial", 0},
            {"enableLoadingShow", false}});
  GameData& config = GameData::Instance();
  config.ListLevelConfigs = kLevels;
  config.totalLevel = static_cast<int>(kLevels.size());
  config.level_repeat_start = 1;
  config.inter_home = false;
  config.inter_close_popup = false;
  RegisterGameComponents();
  RegisterScreenComponents();
}

MenuScreensTest::~MenuScreensTest() {
  Quit();
  GameData::Instance() = savedGameData_;
  UserData::UseLevelWrap(nullptr);
}

// `stored` runs before the shell is instantiated, so the shell starts from those values. A failed
// ASSERT returns from this method only, not from the test that called it.
void MenuScreensTest::Launch(const std::function<void()>& stored) {
  LaunchToolkit();
  if (stored) stored();
  engine::PlayerPrefs::SetInt("UserConsent", 1);
  fakes = std::make_unique<KobuToolKit::testing::FakeAdsNetworks>();
  facade = std::make_unique<NoluMobileAdImplement>();
  engine::ui::ScreenSize::Current().Set(1080, 1920);
  const engine::Prefab shell = engine::Resources::LoadPrefab("Shell/GameShell");
  ASSERT_TRUE(shell) << "the shell template is missing";
  engine::GameObject* root = engine::Instantiate(shell);
  ASSERT_NE(root, nullptr);
  engine::DontDestroyOnLoad(*root);
  TickFor(0.1);
  ShowStoredLevel();
}

// The facade goes before the fake networks it was created over. The destructor calls this again
// after a test that already quit, so a second call has to be harmless.
void MenuScreensTest::Quit() {
  facade.reset();
  fakes.reset();
  EndLaunch();
}

void MenuScreensTest::ShowStoredLevel() {
  ASSERT_TRUE(LevelFlow::LoadStoredLevel());
  ASSERT_TRUE(WaitForScene(GameData::Instance().GetLevelName(UserData::SelectedLevel())));
  TickFor(0.1);
}

void MenuScreensTest::PlayLevel() {
  ASSERT_TRUE(Click("GameCanvas/PopupMenu/BtnPlay"));
  TickFor(0.2);
  ASSERT_TRUE(Controller().popupIngame->activeInHierarchy());
}

bool MenuScreensTest::WaitForScene(const std::string& name) {
  // The loader must belong to the named scene too, as the instance may still be the previous
  // level's. A reload of the scene already showing passes at once.
  return TickUntil([&] {
    return ActiveScene() == name && LevelLoader::instance() &&
           LevelLoader::instance()->gameObject().scene().name() == name;
  });
}

std::string MenuScreensTest::ActiveScene() const {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->name() : std::string();
}

// The path starts below the canvas ("PopupMenu/ButtonDebug"), while Click wants it with
// "GameCanvas/" in front.
engine::Ref<engine::GameObject> MenuScreensTest::ShellObject(const std::string& path) const {
  engine::Transform* found = Controller().transform().Find(path);
  EXPECT_NE(found, nullptr) << path;
  return found ? engine::Ref<engine::GameObject>(&found->gameObject())
               : engine::Ref<engine::GameObject>();
}

bool MenuScreensTest::Click(const std::string& path) const {
  engine::GameObject* object = engine::ui::FindByPath(path);
  auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
  EXPECT_NE(button, nullptr) << path;
  return button && button->Click();
}

std::vector<sdk::EventLogEntry> MenuScreensTest::Firebase(std::string_view name) const {
  std::vector<sdk::EventLogEntry> out;
  for (const auto& e : events->Entries(sdk::kServiceFirebase, sdk::kKindEvent)) {
    if (e.name == name) out.push_back(e);
  }
  return out;
}

std::string MenuScreensTest::Text(const sdk::EventLogEntry& e, std::string_view param) {
  const sdk::EventValue* value = e.Param(param);
  return value ? sdk::ValueText(*value) : std::string("<none>");
}

}  // namespace game::testing
