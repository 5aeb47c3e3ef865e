#include "shell/boot/game_boot.h"

#include <functional>
#include <utility>

#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "game/config/game_data.h"
#include "game/level/level_flow.h"
#include "screens/popup_check_internet.h"
#include "screens/screens_registration.h"
#include "shell/boot/fade_controller.h"
#include "shell/boot/main_controller.h"
#include "toolkit/ads/native/custom_native_inter.h"
#include "toolkit/ads/native/native_ad_settings.h"
#include "toolkit/ads/native/native_collap_ad_controller.h"
#include "toolkit/ads/native/native_components.h"
#include "toolkit/ads/native/native_inter_ad_controller.h"
#include "toolkit/analytics/kobu_adjust.h"
#include "toolkit/analytics/kobu_facebook.h"
#include "toolkit/analytics/kobu_firebase.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace game {
namespace {

bool ScreenIsTablet() {
  if (const MainController* main = MainController::Instance()) return main->IsTablet;
  return MeasureScreen(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi())
      .isTablet;
}

// The toolkit's native ads read no game type: the game's switches, ad units, the tablet flag
// and its facade's MREC, close and fade steps reach them through their settings record. The
// hooks ask for the facade in use each time, so they go quiet once it is gone.
void HandNativeSettingsToToolkit() {
  const GameData& config = GameData::Instance();
  KobuToolKit::NativeAdSettings& settings = KobuToolKit::NativeAdSettings::Current();
  settings.enable_native_collap = config.enable_native_collap;
  settings.enable_native_inter = config.enable_native_inter;
  settings.enable_mrec_ads = config.enable_mrec_ads;
  settings.nativeCollapID = config.nativeCollapID;
  settings.nativeInterID = config.nativeInterID;
  settings.isTablet = ScreenIsTablet();
  settings.ShowMrecAds = [] {
    if (NoluMobileAdImplement* facade = NoluMobileAdImplement::Current()) facade->ShowMrecAds();
  };
  settings.HideMrecAds = [] {
    if (NoluMobileAdImplement* facade = NoluMobileAdImplement::Current()) facade->HideMrecAds();
  };
  settings.IsConnectivityGateUp = [] {
    const PopupCheckInternet* gate = PopupCheckInternet::Instance();
    return gate && gate->isCheckingInternet();
  };
  settings.HideNativeInter = [] {
    if (NoluMobileAdImplement* facade = NoluMobileAdImplement::Current()) {
      facade->HideNativeInter();
    } else {
      // Without the facade the page must still close and hand the game back.
      KobuToolKit::CustomNativeInter::CloseWithBanner();
    }
  };
  settings.ShowFadingNativeInter = [](std::function<void()> open, bool showLoading) {
    engine::Log::Info("=======> 33333");
    if (FadeController* fade = FadeController::instance()) {
      fade->ShowFadingNativeInter(std::move(open), showLoading);
    } else if (open) {
      open();
    }
  };
}

// The facade's way to the native interstitial page.
void HandNativeInterToFacade(NoluMobileAdImplement& facade) {
  using KobuToolKit::CustomNativeInter;
  using KobuToolKit::NativeInterAdController;
  facade.nativeInter.IsNativeAdAvailable = [] {
    NativeInterAdController* controller = NativeInterAdController::Instance();
    return controller && controller->IsNativeAdAvailable();
  };
  facade.nativeInter.ShowNativeInter = [](NoluMobileAdImplement::Callback close, bool showLoading) {
    if (CustomNativeInter* page = CustomNativeInter::Instance()) {
      page->ShowNativeInter(std::move(close), showLoading);
    } else if (close) {
      close();
    }
  };
  facade.nativeInter.HideNativeInter = [] {
    if (CustomNativeInter* page = CustomNativeInter::Instance()) page->HideNativeInter();
  };
  facade.nativeInter.HideBackGround = [] {
    if (CustomNativeInter* page = CustomNativeInter::Instance()) page->HideBackGround();
  };
}

}  // namespace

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
  // The native ads' values first: the manager starts with the facade, and the native
  // controllers must exist by then to hear the AdMob SDK become ready.
  HandNativeSettingsToToolkit();
  KobuToolKit::NativeInterAdController::Instance();
  KobuToolKit::NativeCollapAdController::Instance();
  // The ads start with the settled values: the manager reads its remote overrides now.
  adsController_ = std::make_unique<NoluMobileAdImplement>();
  HandNativeInterToFacade(*adsController_);
  if (onSettled) onSettled();
}

bool GameBoot::BuildShell() {
  // The shell's screens (and any native ad panel a template carries) are made by name.
  RegisterScreenComponents();
  KobuToolKit::RegisterNativeAdComponents();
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
