/*
 * Puts a native ad on a full-screen page and holds the game at time scale 0 while the page is
 * enabled with an ad. OnEnable hides the container, fetches the data and runs Init, which pauses
 * the game and then fills the page; Fill ends in OnShow. OnDisable undoes this: container, data,
 * then time scale. paused_ ties the two halves together, so a page that got no ad changes neither
 * the time scale nor the app-open setting. The ad-show and ad-hide handlers switch only the
 * container and leave the pause alone.
 */
#include "toolkit/ads/native/native_inter_panel.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/ads/adapters/ad_conventions.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/native/native_ad_fill.h"
#include "toolkit/ads/native/native_ad_settings.h"
#include "toolkit/ads/native/native_inter_ad_controller.h"

namespace KobuToolKit {

void NativeInterPanel::Awake() {
  if (engine::ui::RawImage* image = ContentImage.get()) {
    if (engine::ui::RectTransform* rt = image->rectTransform()) {
      originSize = engine::Vector2(rt->rect().width, rt->rect().height);
    }
  }
}

void NativeInterPanel::Start() {
  Advertisements* ads = Advertisements::Live();
  if (!ads) return;
  const engine::Ref<NativeInterPanel> ref(this);
  ads->OnAdShow.Connect(
      [ref](SupportedAdTypes) {
        if (NativeInterPanel* self = ref.get()) self->Hide();
      },
      this);
  // OnShow checks currentData, so an ad that ends while the page holds no data brings nothing up.
  ads->OnAdHide.Connect(
      [ref](SupportedAdTypes) {
        if (NativeInterPanel* self = ref.get()) self->OnShow();
      },
      this);
}

void NativeInterPanel::OnDestroy() {
  if (Advertisements* ads = Advertisements::Live()) {
    ads->OnAdShow.DisconnectOwner(this);
    ads->OnAdHide.DisconnectOwner(this);
  }
}

void NativeInterPanel::OnEnable() {
  // A failure in this report costs a log line only; the ad is still fetched below.
  try {
    if (Advertisements* ads = Advertisements::Live()) {
      ads->HandleNativeAdCallShow(MakeEvent(SupportedAdvertisers::Admob, "call_show",
                                            NativeAdSettings::Current().nativeInterID, "Admob"));
    }
  } catch (const std::exception& e) {
    engine::Log::Warning("NativeInterPanel: {}", e.what());
  }
  // The container starts off, so a page that gets no ad does not show an empty frame.
  Hide();
  NativeInterAdController* controller = NativeInterAdController::Instance();
  std::optional<NativeAdData> data = controller ? controller->GetNativeAdData() : std::nullopt;
  if (data) {
    currentData = std::move(data);
    Init();
  } else if (currentData) {
    Init();
  }
}

void NativeInterPanel::OnDisable() {
  Hide();
  // With the data gone, a later ad-hide event cannot put the container back on a disabled page.
  currentData.reset();
  ResumeGame();
}

void NativeInterPanel::Init() {
  if (!currentData) return;
  // Pausing comes first, so the game is already held while the page is filled and shown.
  PauseGame();
  try {
    Fill(*currentData);
  } catch (const std::exception& e) {
    engine::Log::Warning("NativeInterPanel: filling stopped: {}", e.what());
  }
}

void NativeInterPanel::Fill(const NativeAdData& data) {
  if (!data.ImageTextures.empty()) {
    if (engine::ui::RawImage* image = ContentImage.get()) {
      const NativeAdPicture& picture = data.ImageTextures.front();
      image->SetTexture(picture.texture);
      const float reference = NativeAdSettings::Current().isTablet ? kTabletWidth : kPhoneWidth;
      // The screen size is read at each fill, so the layout follows the screen as it is now. When
      // no size comes back, the image keeps the one it has.
      if (auto size =
              NativeAdFill::FitPage(picture, reference, static_cast<float>(engine::Screen::width()),
                                    static_cast<float>(engine::Screen::height()))) {
        NativeAdFill::SetImageSize(*image, *size);
      }
      image->SetColor(engine::Color::White());
    }
  }
  // A missing icon takes its object away here, while the collapsible panel keeps the object for
  // its layout.
  NativeAdFill::SetPictureOrHideObject(IconLogoImage.get(), data.IconTexture);
  NativeAdFill::SetPictureOrHideObject(IconAdChoicesImage.get(), data.IconAdChoicesTexture);
  NativeAdFill::SetText(HeadLineText.get(), data.HeadlineText);
  NativeAdFill::SetText(BodyText.get(), data.BodyText);
  NativeAdFill::SetText(AdvertiserText.get(), data.AdvertiserText);
  NativeAdFill::SetText(CallToActionText.get(), NativeAdFill::CallToAction(data.CallToActionText));
  if (engine::GameObject* container = ContainerObj.get()) {
    if (NativeInterAdController* controller = NativeInterAdController::Instance()) {
      controller->NativeAdRegisterGameObject(*container);
    }
  }
  // Shown last, so the container appears with its pictures and texts already set.
  OnShow();
}

// With the game running at 1, the first call records isPausing = false and sets the scale to 0. A
// second call finds paused_ set and keeps that false, so ResumeGame goes back to 1. Had the game
// been at 0 already, isPausing would be true and the scale would stay 0 after the page.
void NativeInterPanel::PauseGame() {
  if (Advertisements* ads = Advertisements::Live()) ads->AllowShowAppOpenWhenAppPause(false);
  // A second Init while paused must not take the page's own pause for the game's.
  if (!paused_) isPausing = engine::Time::timeScale() == 0;
  paused_ = true;
  engine::Time::SetTimeScale(0);
}

void NativeInterPanel::ResumeGame() {
  // Keeps the disabling of a page that never paused from overwriting a time scale set elsewhere,
  // and makes a second call do nothing.
  if (!paused_) return;
  paused_ = false;
  engine::Time::SetTimeScale(isPausing ? 0.f : 1.f);
  if (Advertisements* ads = Advertisements::Live()) ads->AllowShowAppOpenWhenAppPause(true);
}

void NativeInterPanel::OnShow() {
  if (engine::GameObject* container = ContainerObj.get(); container && currentData) {
    container->SetActive(true);
  }
}

// Switches off the container alone; the data and the pause stay, so OnShow can bring the same page
// back after another ad.
void NativeInterPanel::Hide() {
  if (engine::GameObject* container = ContainerObj.get()) container->SetActive(false);
}

void NativeInterPanel::Fields(engine::FieldSet<NativeInterPanel>& f) {
  f("AdsPosition", &NativeInterPanel::AdsPosition)("ContainerObj", &NativeInterPanel::ContainerObj)(
      "ContentImage", &NativeInterPanel::ContentImage)(
      "IconLogoImage", &NativeInterPanel::IconLogoImage)("IconAdChoicesImage",
                                                         &NativeInterPanel::IconAdChoicesImage)(
      "HeadLineText", &NativeInterPanel::HeadLineText)("BodyText", &NativeInterPanel::BodyText)(
      "CallToActionText", &NativeInterPanel::CallToActionText)(
      "AdvertiserText", &NativeInterPanel::AdvertiserText)("buttonClose",
                                                           &NativeInterPanel::buttonClose);
}

}  // namespace KobuToolKit
