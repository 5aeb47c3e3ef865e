#include "shell/boot/main_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/platform/app_settings.h"
#include "engine/platform/screen.h"
#include "shell/boot/fade_controller.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/mediation/kobu_common_popup_loading.h"
#include "toolkit/common/kobu_common_const.h"

namespace game {
namespace {

constexpr double kTabletDiagonalInches = 6.5;
constexpr int kTargetFrameRate = 60;

}  // namespace

ScreenShape MeasureScreen(int widthPixels, int heightPixels, float dpi) {
  ScreenShape shape;
  const int longer = std::max(widthPixels, heightPixels);
  const int shorter = std::min(widthPixels, heightPixels);
  shape.aspectRatio = shorter > 0 ? longer / shorter : 0;
  // Without a density the inches are unknown; dividing by it would make any screen huge.
  if (!(dpi > 0)) return shape;
  const double w = widthPixels / static_cast<double>(dpi);
  const double h = heightPixels / static_cast<double>(dpi);
  shape.isTablet = std::sqrt(w * w + h * h) > kTabletDiagonalInches && shape.aspectRatio < 2;
  return shape;
}

MainController* MainController::Instance() {
  return instance_.get();
}

NoluMobileAdImplement* MainController::adsController() const {
  return boot_ ? boot_->adsController() : nullptr;
}

void MainController::Awake() {
  MainController* existing = Instance();
  if (existing && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
}

void MainController::Start() {
  if (Instance() != this || started_) return;
  started_ = true;
  engine::Log::Info("Init Main Controller");
  engine::QualitySettings::SetVSyncCount(0);
  engine::AppSettings::SetTargetFrameRate(kTargetFrameRate);
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);

  // Adjust, Firebase, Facebook, the game's remote defaults and the fetch-done hand-over, in
  // that order, then the persistent shell.
  boot_ = GameBoot::Start();
  if (boot_) {
    boot_->onSettled = [this] { OnSettled(); };
  } else {
    engine::Log::Error("MainController: the game shell could not be built; nothing to play");
  }

  if (engine::GameObject* console = _inGameDebugObj.get()) {
    console->SetActive(!KobuToolKit::KobuCommonConst::DisableInGameDebug);
  }

  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  const ScreenShape shape = MeasureScreen(width, height, engine::Screen::dpi());
  aspectRatio = shape.aspectRatio;
  engine::Log::Info("====> {0} === {1}", aspectRatio,
                    height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f);
  IsTablet = shape.isTablet;
}

void MainController::OnDestroy() {
  if (instance_.id() == id()) instance_.Reset();
  // The overlay hooks ask for the instance each time, so they go quiet with it; the facade
  // goes with the boot that made it.
  if (boot_) boot_->onSettled = nullptr;
  boot_.reset();
}

void MainController::OnSettled() {
  // The facade exists now (GameBoot made it with the settled values): it hides the game's
  // fade when an interstitial closes, and the toolkit's overlay hooks lead to that fade.
  if (NoluMobileAdImplement* facade = adsController()) {
    facade->hideFadeLoading = [] {
      if (MainController* main = Instance()) main->HideFadeLoading();
    };
  }
  if (KobuToolKit::KobuCommonPopupLoading* overlay = KobuToolKit::Advertisements::PopupLoading()) {
    overlay->actionCustomAdLoading = [] {
      if (MainController* main = Instance()) main->ActionShowloading();
    };
    overlay->actionHideCustomLoading = [] {
      if (MainController* main = Instance()) main->HideFadeLoading();
    };
  }
}

bool MainController::isShowingMrec() const {
  const NoluMobileAdImplement* facade = adsController();
  return facade && facade->isShowingMrec;
}

void MainController::CallBackAoAAds() {
  std::function<void()> call = std::move(onClosedAoa);
  onClosedAoa = nullptr;
  if (NoluMobileAdImplement* facade = adsController()) {
    facade->CallBackAoAAds(std::move(call));
  } else if (call) {
    call();
  }
}

void MainController::ActionShowloading() {
  if (FadeController* fade = FadeController::instance()) fade->ShowFadeLoading();
}

void MainController::HideFadeLoading() {
  if (FadeController* fade = FadeController::instance()) fade->HideFadeLoading();
}

}  // namespace game
