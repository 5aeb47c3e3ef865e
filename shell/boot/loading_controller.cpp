#include "shell/boot/loading_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "game/config/game_data.h"
#include "game/level/level_flow.h"
#include "screens/loading_hooks.h"
#include "shell/boot/main_controller.h"
#include "shell/data/user_data.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/native/native_collap_ad_controller.h"
#include "toolkit/analytics/kobu_analytics.h"

namespace game {
namespace {

// Reached from the ad callbacks, which may come after the loading screen is gone.
void CompleteLoading() {
  if (LoadingController* loading = LoadingController::instance()) loading->LoadCompleted();
}

}  // namespace

LoadingController* LoadingController::instance() {
  return instance_.get();
}

std::string LoadingController::PercentText(float fill) {
  const float clamped = std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0.0f;
  return fmt::format("{0}%", static_cast<int>(clamped * 100));
}

void LoadingController::Awake() {
  instance_ = this;
  // The age prompt, a screen below this one, completes the loading through the hook.
  gameObject().world().GetSystem<LoadingHooks>().actionActiveScene = [] {
    if (LoadingController* loading = instance()) loading->ActionActiveScene();
  };
}

void LoadingController::OnDestroy() {
  if (instance_.id() == id()) instance_.Reset();
}

void LoadingController::Start() {
  if (engine::GameObject* bar = objLoading.get()) bar->SetActive(true);
  if (engine::GameObject* wait = objWaitData.get()) wait->SetActive(false);
  LoadGame();
}

void LoadingController::ShowBar(float fill) {
  if (engine::ui::Text* text = txtLoading.get()) text->SetText(PercentText(fill));
}

void LoadingController::LoadGame() {
  engine::ui::Image* bar = loadingSlider.get();
  const float from = bar ? bar->fillAmount() : 0.0f;
  ShowBar(from);
  if (bar) {
    engine::Ref<engine::ui::Image> ref = bar;
    engine::Tweens::To([ref] { return ref ? ref->fillAmount() : 1.0f; },
                       [this, ref](float fill) {
                         if (!ref) return;
                         ref->SetFillAmount(fill);
                         ShowBar(fill);
                       },
                       1.0f, loadingTime)
        .SetTarget(bar->gameObject())
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { barFull_ = true; });
  } else {
    // No bar to watch: the same time passes.
    engine::Tweens::DelayedCall(loadingTime, [this] { barFull_ = true; }).SetLink(gameObject());
  }
  StartRoutine(LoadRoutine());
}

engine::Routine LoadingController::LoadRoutine() {
  // The level is chosen with the settled configuration: a remote order names it.
  co_await engine::Wait::Until([] {
    const MainController* main = MainController::Instance();
    return !main || !main->boot() || main->settled();
  });
  std::string scene = GameData::Instance().GetLevelName(UserData::SelectedLevel());
  if (gameObject().scene().name() == scene) {
    // A level order that names the loading scene would start the launch over and over.
    engine::Log::Error("loading: '{}' is the loading scene, not a level; playing {}", scene,
                       GameData::kFirstLevelName);
    scene = GameData::kFirstLevelName;
  }
  load_ = engine::SceneManager::LoadSceneAsync(scene);
  if (load_) {
    // Held until the loading completes, unless the age prompt completed it already.
    load_->allowSceneActivation = activated_;
  } else {
    engine::Log::Error("loading: the level scene '{}' cannot be loaded", scene);
  }
  co_await engine::Wait::Until([this] { return barFull_; });
  if (engine::GameObject* bar = objLoading.get()) bar->SetActive(false);
  if (engine::GameObject* wait = objWaitData.get()) wait->SetActive(true);
  GiveTheAdsTheirChance();
}

void LoadingController::GiveTheAdsTheirChance() {
  const NoluMobileAdImplement* facade = NoluMobileAdImplement::Current();
  KobuToolKit::Advertisements* ads = facade ? facade->manager() : nullptr;
  if (!ads || !ads->allowShowAds) {
    LoadCompleted();
    return;
  }
  if (GameData::Instance().AoaRateIvailable) {
    ads->ShowAppOpenWhenLoading(
        [] { NoluMobileAdImplement::RequestAppOpen("loading", CompleteLoading); }, CompleteLoading);
  } else {
    ads->ShowInterstitialWhenLoading(CompleteLoading);
  }
}

void LoadingController::LoadCompleted() {
  if (completed_) return;
  completed_ = true;
  if (KobuToolKit::KobuAnalytics* analytics = KobuToolKit::KobuAnalytics::Instance()) {
    analytics->LoadingEnd();
  }
  ActionActiveScene();
}

void LoadingController::ActionActiveScene() {
  if (activated_) return;
  activated_ = true;
  if (const NoluMobileAdImplement* facade = NoluMobileAdImplement::Current()) {
    if (KobuToolKit::Advertisements* ads = facade->manager()) ads->LoadAdsManual();
  }
  // Loads nothing until the game hands the toolkit its native ad unit (NativeAdSettings).
  if (KobuToolKit::NativeCollapAdController* collap =
          KobuToolKit::NativeCollapAdController::Instance()) {
    collap->LoadNativeAd();
  }
  // From now on a return to the app may show an app-open ad.
  NoluMobileAdImplement::LoadingDone();
  if (MainController* main = MainController::Instance()) main->isLoadingDone = true;
  LevelFlow::ShowMenu();
  if (load_) {
    load_->allowSceneActivation = true;
  }
}

}  // namespace game
