#include "shell/boot/game_boot.h"

#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/config/game_data.h"
#include "game/level/level_flow.h"
#include "screens/screens_registration.h"
#include "toolkit/analytics/kobu_adjust.h"
#include "toolkit/analytics/kobu_facebook.h"
#include "toolkit/analytics/kobu_firebase.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace game {

GameBoot::GameBoot() = default;

GameBoot::~GameBoot() {
  if (KobuToolKit::KobuFirebase* firebase = KobuToolKit::KobuFirebase::Live()) {
    firebase->OnRemoteFetchDoneEvent.Disconnect(fetchDone_);
  }
}

std::unique_ptr<GameBoot> GameBoot::Start() {
  std::unique_ptr<GameBoot> boot(new GameBoot());
  boot->StartToolkit();
  if (!boot->BuildShell()) return nullptr;
  return boot;
}

void GameBoot::StartToolkit() {
  using namespace KobuToolKit;
  // The boot's order: attribution, Firebase, Facebook, then the game's remote defaults in
  // the same frame, before the store starts its fetch.
  KobuAdjust::Instance()->Initialize();
  KobuFirebase* firebase = KobuFirebase::Instance();
  firebase->Initialize();
  KobuFacebook::Instance()->Initialize();
  if (KobuRemoteConfig* store = KobuFirebase::RemoteConfig()) {
    GameData::Instance().SetDefaultConfigs(*store);
  } else {
    engine::Log::Warning("boot: no remote config store; the game keeps its shipped values");
  }
  fetchDone_ = firebase->OnRemoteFetchDoneEvent.Connect([this] { OnRemoteFetchDone(); });
}

void GameBoot::OnRemoteFetchDone() {
  if (settled_) return;
  settled_ = true;
  if (const KobuToolKit::KobuRemoteConfig* store = KobuToolKit::KobuFirebase::RemoteConfig()) {
    GameData::Instance().UpdateConfigsFromRemote(*store);
    engine::Log::Info("boot: remote configuration settled ({})",
                      store->IsFetchSuccess() ? "fetched" : "defaults and earlier values");
  }
  // The ads start with the settled values: the manager reads its remote overrides now.
  adsController_ = std::make_unique<NoluMobileAdImplement>();
  if (onSettled) onSettled();
}

bool GameBoot::BuildShell() {
  // The shell's screens are made by name from the template.
  RegisterScreenComponents();
  const engine::Prefab shellTemplate = engine::Resources::LoadPrefab(kGameShellTemplate);
  engine::GameObject* root = shellTemplate ? engine::Instantiate(shellTemplate) : nullptr;
  if (!root) {
    engine::Log::Error("boot: the shell template '{}' is missing from {}", kGameShellTemplate,
                       engine::Resources::Root().string());
    return false;
  }
  engine::DontDestroyOnLoad(*root);
  shell_ = root;
  // The menu (PopupMenu) answers its own Play.
  if (!root->transform().Find(kMenuPlayButtonPath)) {
    engine::Log::Warning("boot: the shell has no Play button at '{}'", kMenuPlayButtonPath);
  }
  return true;
}

}  // namespace game
