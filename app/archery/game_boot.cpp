#include "app/archery/game_boot.h"

#include <chrono>
#include <thread>

#include "app/archery/level_player.h"
#include "engine/animation/animation_registration.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_registration.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation_registration.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_registration.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/url.h"
#include "engine/render/render_registration.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_registration.h"
#include "game/bow/bow_registration.h"
#include "game/characters/character_registration.h"
#include "game/config/game_data.h"
#include "game/data/data_registration.h"
#include "game/level/level_registration.h"
#include "sdk/adjust/sandbox.h"
#include "sdk/facebook/sandbox.h"
#include "sdk/firebase/sandbox.h"
#include "sdk/haptics/haptic_feedback.h"
#include "sdk/sandbox/backend.h"
#include "shell/shell_registration.h"
#include "toolkit/analytics/kobu_adjust.h"
#include "toolkit/analytics/kobu_facebook.h"
#include "toolkit/analytics/kobu_firebase.h"
#include "toolkit/common/common_components.h"
#include "toolkit/common/device_utility.h"
#include "toolkit/common/kobu_common_config.h"
#include "toolkit/remote_config/firebase_settings.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace archery {
namespace {

// The layers the level scenes use by number; named so masks can be made by name too.
constexpr int kGroundLayer = 8;
constexpr int kCharacterLayer = 9;

}  // namespace

void RegisterGameComponents() {
  engine::RegisterEngineComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterNavigationComponents();
  engine::RegisterAnimationComponents();
  engine::RegisterAudioComponents();
  engine::RegisterRenderComponents();
  engine::ui::RegisterUIComponents();
  KobuToolKit::RegisterCommonComponents();
  game::RegisterDataComponents();
  game::RegisterShellComponents();
  game::RegisterLevelComponents();
  game::RegisterCharacterComponents();
  game::RegisterBowComponents();
  engine::LayerMask::SetLayerName(kGroundLayer, "Ground");
  engine::LayerMask::SetLayerName(kCharacterLayer, "Character");
}

GameBoot::GameBoot() = default;

GameBoot::~GameBoot() {
  if (KobuToolKit::KobuFirebase* firebase = KobuToolKit::KobuFirebase::Instance()) {
    firebase->OnRemoteFetchDoneEvent.Disconnect(fetchDone_);
  }
  if (engine::GameObject* root = shell_.get()) {
    if (engine::Transform* play = root->transform().Find(kShellPlayButtonPath)) {
      if (auto* button = play->gameObject().GetComponent<engine::ui::Button>()) {
        button->onClick.RemoveListener(this);
      }
    }
  }
  if (haptics_) engine::HapticsService::Use(nullptr);
  KobuToolKit::KobuFirebase::UseAndroidBridge(nullptr);
  KobuToolKit::DeviceUtility::UseAndroidBridge(nullptr);
  if (backend_) KobuToolKit::KobuCommonConfig::OverrideDomainsCheckInternet({});
}

std::unique_ptr<GameBoot> GameBoot::Start(const GameBootOptions& options) {
  std::unique_ptr<GameBoot> boot(new GameBoot());
  if (!boot->StartToolkit(options) || !boot->BuildShell()) return nullptr;
  return boot;
}

bool GameBoot::StartToolkit(const GameBootOptions& options) {
  using namespace KobuToolKit;
  if (options.sandbox) {
    backend_ = std::make_unique<sdk::sandbox::Backend>();
    if (!backend_->Start()) {
      engine::Log::Error("boot: the sandbox backend cannot start");
      return false;
    }
    KobuCommonConfig::OverrideDomainsCheckInternet({backend_->ProbeUrl()});
  }
  std::string remoteConfigUrl = options.remoteConfigUrl;
  if (remoteConfigUrl.empty()) {
    if (const auto* settings =
            engine::Resources::Load<FirebaseSettings>(FirebaseSettings::kAssetName)) {
      remoteConfigUrl = settings->remoteConfigUrl;
    }
  }
  if (remoteConfigUrl.empty() && backend_) remoteConfigUrl = backend_->RemoteConfigUrl();
  engine::Log::Info(
      "boot: remote config from {}",
      remoteConfigUrl.empty() ? std::string("nowhere") : engine::LoggableUrl(remoteConfigUrl));

  firebase_ = std::make_unique<sdk::firebase::Sandbox>(
      sdk::firebase::SandboxSettings{options.dataDir, remoteConfigUrl});
  adjust_ = std::make_unique<sdk::adjust::Sandbox>();
  facebook_ = std::make_unique<sdk::facebook::Sandbox>();
  android_ = std::make_unique<engine::AndroidBridge>(options.dataDir);
  DeviceUtility::UseAndroidBridge(android_.get());
  KobuFirebase::UseAndroidBridge(android_.get());
  haptics_ = std::make_unique<sdk::haptics::HapticFeedback>();
  engine::HapticsService::Use(haptics_.get());

  // The boot's order: attribution, Firebase, Facebook, then the game's remote defaults in
  // the same frame, before the store starts its fetch.
  KobuAdjust::Instance()->Initialize();
  KobuFirebase* firebase = KobuFirebase::Instance();
  firebase->Initialize();
  KobuFacebook::Instance()->Initialize();
  if (KobuRemoteConfig* store = KobuFirebase::RemoteConfig()) {
    game::GameData::Instance().SetDefaultConfigs(*store);
  } else {
    engine::Log::Warning("boot: no remote config store; the game keeps its shipped values");
  }
  fetchDone_ = firebase->OnRemoteFetchDoneEvent.Connect([this] { OnRemoteFetchDone(); });
  return true;
}

void GameBoot::OnRemoteFetchDone() {
  if (settled_) return;
  settled_ = true;
  if (const KobuToolKit::KobuRemoteConfig* store = KobuToolKit::KobuFirebase::RemoteConfig()) {
    game::GameData::Instance().UpdateConfigsFromRemote(*store);
    engine::Log::Info("boot: remote configuration settled ({})",
                      store->IsFetchSuccess() ? "fetched" : "defaults and earlier values");
  }
}

bool GameBoot::BuildShell() {
  const engine::Prefab shellTemplate = engine::Resources::LoadPrefab(kGameShellTemplate);
  engine::GameObject* root = shellTemplate ? engine::Instantiate(shellTemplate) : nullptr;
  if (!root) {
    engine::Log::Error("boot: the shell template '{}' is missing from {}", kGameShellTemplate,
                       engine::Resources::Root().string());
    return false;
  }
  engine::DontDestroyOnLoad(*root);
  shell_ = root;
  // The menu is a bare panel until the game's screens replace it; its Play is ours.
  engine::Transform* play = root->transform().Find(kShellPlayButtonPath);
  auto* button = play ? play->gameObject().GetComponent<engine::ui::Button>() : nullptr;
  if (button) {
    button->onClick.AddListener([] { LevelPlayer::Play(); }, this);
  } else {
    engine::Log::Warning("boot: the shell has no Play button at '{}'", kShellPlayButtonPath);
  }
  return true;
}

bool GameBoot::WaitUntilSettled(engine::World& world, double limitSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!settled_ && Clock::now() < end && !world.quitRequested() &&
         !engine::Application::SignalReceived()) {
    world.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!settled_) {
    engine::Log::Error("boot: the remote configuration did not settle within {} s", limitSeconds);
  }
  return settled_;
}

}  // namespace archery
