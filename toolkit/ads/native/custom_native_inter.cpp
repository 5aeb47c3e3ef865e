/*
 * Carries the native interstitial page from request to close. ShowNativeInter checks for an ad,
 * then gives the opening step to the game's fade or runs it directly; that step holds banners
 * back, stores the continuation and switches the panel on. HideNativeInter takes the panel down,
 * asks for the next ad and runs the continuation, and CloseWithBanner does the same after allowing
 * banners again.
 */
#include "toolkit/ads/native/custom_native_inter.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/native/native_ad_layout.h"
#include "toolkit/ads/native/native_ad_settings.h"
#include "toolkit/ads/native/native_inter_ad_controller.h"

namespace KobuToolKit {

CustomNativeInter* CustomNativeInter::CreateSingleton() {
  engine::GameObject& host = NativeAdLayout::BuildNativeInterPage(ObjectName());
  engine::DontDestroyOnLoad(host);
  return host.GetComponent<CustomNativeInter>();
}

void CustomNativeInter::ShowNativeInter(std::function<void()> onClose, bool showLoading) {
  (void)showLoading;
  NativeInterAdController* controller = NativeInterAdController::Instance();
  if (!controller || !controller->IsNativeAdAvailable()) {
    if (onClose) onClose();
    return;
  }
  // The fade may run the opening later, so the lambda holds a ref. If the page has gone by then,
  // the continuation runs straight away and the caller is not left waiting.
  const engine::Ref<CustomNativeInter> ref(this);
  auto open = [ref, onClose = std::move(onClose)]() mutable {
    CustomNativeInter* self = ref.get();
    if (!self) {
      if (onClose) onClose();
      return;
    }
    if (Advertisements* ads = Advertisements::Live()) {
      // HideNativeInter does not set this back to true; CloseWithBanner does, so another way of
      // closing has to allow banners itself.
      ads->allowShowBanner = false;
      ads->HideBanner();
    }
    // Kept before the page opens, so a close during the opening still finds it.
    self->ActionCloseNativeInter = std::move(onClose);
    if (NativeInterPanel* panel = self->nativeInterPanel.get()) {
      panel->gameObject().SetActive(true);
    }
    engine::Log::Info("=======> 22222");
  };
  const NativeAdSettings& settings = NativeAdSettings::Current();
  if (settings.ShowFadingNativeInter) {
    settings.ShowFadingNativeInter(std::move(open), false);
  } else {
    open();
  }
}

void CustomNativeInter::HideNativeInter() {
  // Off the screen first: the next load destroys the ad the page still shows.
  if (NativeInterPanel* panel = nativeInterPanel.get()) panel->gameObject().SetActive(false);
  if (NativeInterAdController* controller = NativeInterAdController::Instance()) {
    controller->LoadNativeAd();
  }
  // Moved out and cleared before the call, so a continuation that opens the page again can store a
  // new one without it being wiped afterwards.
  std::function<void()> action = std::move(ActionCloseNativeInter);
  ActionCloseNativeInter = nullptr;
  if (action) action();
}

void CustomNativeInter::CloseWithBanner() {
  if (Advertisements* ads = Advertisements::Live()) ads->allowShowBanner = true;
  if (CustomNativeInter* page = Instance()) page->HideNativeInter();
}

void CustomNativeInter::ShowBackGround() {
  if (engine::GameObject* background = BGNativeInter.get()) background->SetActive(true);
}

void CustomNativeInter::HideBackGround() {
  if (engine::GameObject* background = BGNativeInter.get()) background->SetActive(false);
}

void CustomNativeInter::FetchCamera() {
  engine::ui::Canvas* canvas = _canvas.get();
  engine::Camera* camera = engine::Camera::main();
  // Without a canvas or a main camera the canvas keeps its present render mode.
  if (!canvas || !camera) return;
  canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(engine::Ref<engine::Component>(camera));
}

bool CustomNativeInter::IsShowing() const {
  // Also false when the panel itself is switched on but one of its parents is off.
  const NativeInterPanel* panel = nativeInterPanel.get();
  return panel && panel->gameObject().activeInHierarchy();
}

}  // namespace KobuToolKit
