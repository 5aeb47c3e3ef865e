/*
 * Fills a panel with a native ad's pictures and texts and slides it in and out, steering the
 * banner flag and the game's MREC hooks around it. Enabling leads through Init and Fill to OnShow
 * when there is data, else to Hide; a tap on close sets isCollap, requests the next ad and runs
 * Hide. currentData and isCollap decide whether a finished full-screen ad may bring the container
 * back. All slides share one tween target, the panel's game object, so a new slide replaces the
 * running one. Awake records the rest position and picture size that later steps measure from.
 */
#include "toolkit/ads/native/native_collap_panel.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "toolkit/ads/adapters/ad_conventions.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/native/native_ad_fill.h"
#include "toolkit/ads/native/native_ad_settings.h"
#include "toolkit/ads/native/native_collap_ad_controller.h"

namespace KobuToolKit {

void NativeCollapPanel::Awake() {
  // Slides are measured from this authored position: a panel resting at y = 40 goes down to 40 -
  // 1000 = -960 and comes back to 40.
  if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(&transform())) {
    rectTransform = engine::Ref<engine::ui::RectTransform>(rt);
    const engine::Vector2 at = rt->anchoredPosition();
    originPos = engine::Vector3(at.x, at.y, 0);
  }
  if (engine::ui::RawImage* image = ContentImage.get()) {
    if (engine::ui::RectTransform* rt = image->rectTransform()) {
      // Taken before an ad resizes the image, so later fills fit to the designed height and not to
      // the size the previous ad left.
      native_size_image = engine::Vector2(rt->rect().width, rt->rect().height);
    }
  }
}

void NativeCollapPanel::Start() {
  if (engine::ui::Button* button = btnClose.get()) {
    const engine::Ref<NativeCollapPanel> ref(this);
    button->onClick.AddListener([ref] {
      if (NativeCollapPanel* self = ref.get()) self->OnCloseTapped();
    });
  }
  Advertisements* ads = Advertisements::Live();
  if (!ads) return;
  // The handlers hold a Ref and check it instead of keeping a raw pointer, so a call that arrives
  // after the panel is gone does nothing. The owner passed as the last argument is the key
  // OnDestroy disconnects by.
  const engine::Ref<NativeCollapPanel> ref(this);
  ads->OnAdShow.Connect(
      [ref](SupportedAdTypes) {
        if (NativeCollapPanel* self = ref.get()) self->AdShow();
      },
      this);
  ads->OnAdHide.Connect(
      [ref](SupportedAdTypes) {
        if (NativeCollapPanel* self = ref.get()) self->AdHide();
      },
      this);
}

void NativeCollapPanel::OnDestroy() {
  if (Advertisements* ads = Advertisements::Live()) {
    ads->OnAdShow.DisconnectOwner(this);
    ads->OnAdHide.DisconnectOwner(this);
  }
  engine::Tweens::Kill(gameObject());
}

void NativeCollapPanel::OnEnable() {
  const NativeAdSettings& settings = NativeAdSettings::Current();
  // A failure while reporting the show call is only logged, so the panel still goes on to fetch
  // its ad.
  try {
    if (Advertisements* ads = Advertisements::Live()) {
      ads->HandleNativeAdCallShow(
          MakeEvent(SupportedAdvertisers::Admob, "call_show", settings.nativeCollapID, "Admob"));
    }
  } catch (const std::exception& e) {
    engine::Log::Warning("NativeCollapPanel: {}", e.what());
  }
  if (!settings.enable_native_collap) {
    Hide();
    return;
  }
  NativeCollapAdController* controller = NativeCollapAdController::Instance();
  std::optional<NativeAdData> data = controller ? controller->GetNativeAdData() : std::nullopt;
  // Fresh data replaces what is held; with none handed out, data still held is drawn again.
  if (data) {
    currentData = std::move(data);
    Init();
  } else if (currentData) {
    Init();
  } else {
    Hide();
  }
}

void NativeCollapPanel::OnDisable() {
  // A slide-down still running must not end (and ask for the MREC) after the screen closed.
  engine::Tweens::Kill(gameObject());
  currentData.reset();
  // A collapse left set would make OnShow and AdHide return early the next time the screen opens.
  isCollap = false;
  const NativeAdSettings& settings = NativeAdSettings::Current();
  // Takes down an MREC that a collapse may have brought up while the screen was open.
  if (settings.HideMrecAds) settings.HideMrecAds();
  if (allowControllBanner) {
    // Fill set this flag to false; closing the screen gives the banner back even when close was
    // never tapped.
    if (Advertisements* ads = Advertisements::Live()) ads->allowShowBanner = true;
    engine::Log::Info("==========> Native collap hdie and show banner True");
  }
}

void NativeCollapPanel::Init() {
  if (!currentData) return;
  try {
    Fill(*currentData);
  } catch (const std::exception& e) {
    // OnShow is the last step of Fill, so a fill that throws does not slide the panel in.
    engine::Log::Warning("NativeCollapPanel: filling stopped: {}", e.what());
  }
}

void NativeCollapPanel::Fill(const NativeAdData& data) {
  ShowButtonClose();
  Advertisements* ads = Advertisements::Live();
  if (allowControllBanner && ads) ads->allowShowBanner = false;
  const NativeAdSettings& settings = NativeAdSettings::Current();
  if (settings.HideMrecAds) settings.HideMrecAds();

  if (!data.ImageTextures.empty()) {
    if (engine::ui::RawImage* image = ContentImage.get()) {
      const NativeAdPicture& picture = data.ImageTextures.front();
      image->SetTexture(picture.texture);
      // The picture keeps its aspect at the designed height.
      if (auto size = NativeAdFill::FitHeight(picture, native_size_image.y)) {
        NativeAdFill::SetImageSize(*image, *size);
      }
      image->SetColor(engine::Color::White());
    }
  }
  if (engine::ui::RawImage* icon = IconLogoImage.get()) {
    // The icon's object stays: only the picture goes, so the layout keeps its place.
    icon->SetEnabled(!data.IconTexture.empty());
    if (!data.IconTexture.empty()) {
      icon->SetTexture(data.IconTexture);
      icon->SetColor(engine::Color::White());
    }
  }
  NativeAdFill::SetPictureOrHideObject(IconAdChoicesImage.get(), data.IconAdChoicesTexture);
  NativeAdFill::SetText(HeadLineText.get(), data.HeadlineText);
  NativeAdFill::SetText(BodyText.get(), data.BodyText);
  NativeAdFill::SetText(AdvertiserText.get(), data.AdvertiserText);
  NativeAdFill::SetText(CallToActionText.get(), NativeAdFill::CallToAction(data.CallToActionText));
  if (engine::GameObject* container = ContainerObj.get()) {
    if (NativeCollapAdController* controller = NativeCollapAdController::Instance()) {
      controller->NativeAdRegisterGameObject(*container);
    }
  }
  OnShow();
}

void NativeCollapPanel::ShowButtonClose() {
  engine::ui::Button* button = btnClose.get();
  if (!button) return;
  // Without this stop, the wait of an earlier fill would bring the button back too soon. A refill
  // 1 s after the first restarts the 1.5 s, so the button appears 2.5 s after the first fill.
  StopRoutine(closeButtonRoutine_);
  button->gameObject().SetActive(false);
  closeButtonRoutine_ = StartRoutine(CloseButtonRoutine());
}

engine::Routine NativeCollapPanel::CloseButtonRoutine() {
  co_await engine::Wait::RealSeconds(kCloseButtonDelay);
  // Looked up again after the wait, since the button may have gone in the meantime.
  if (engine::ui::Button* button = btnClose.get()) button->gameObject().SetActive(true);
}

void NativeCollapPanel::SlideTo(engine::Vector2 position, float seconds,
                                std::function<void()> done) {
  engine::ui::RectTransform* rt = rectTransform.get();
  // Drops the running slide together with its end step, so a slide-out cut short by a new show
  // cannot switch the container off later.
  engine::Tweens::Kill(gameObject());
  // With nothing to move, the end step still runs at once, so Hide finishes its work without a
  // RectTransform.
  if (!rt) {
    if (done) done();
    return;
  }
  const engine::Ref<engine::ui::RectTransform> ref(rt);
  // SetUpdate(true) runs the slide on unscaled time, so it also moves while the game is held at
  // time scale 0.
  engine::Tween tween =
      engine::Tweens::To([ref] { return ref ? ref->anchoredPosition() : engine::Vector2(0, 0); },
                         [ref](const engine::Vector2& v) {
                           if (ref) ref->SetAnchoredPosition(v);
                         },
                         position, seconds)
          .SetTarget(gameObject())
          .SetUpdate(true);
  if (done) tween.OnComplete(std::move(done));
}

void NativeCollapPanel::OnShow() {
  if (!currentData || isCollap) return;
  SlideTo(engine::Vector2(originPos.x, originPos.y), kSlideInSeconds, {});
  if (engine::GameObject* container = ContainerObj.get()) container->SetActive(true);
}

// With data held, the container is switched off only when the slide has ended, so the panel is
// seen leaving. Without data there is nothing to slide out and the container goes at once. On both
// paths the MREC is asked for after the container is off.
void NativeCollapPanel::Hide() {
  if (!currentData) {
    engine::Tweens::Kill(gameObject());
    if (engine::GameObject* container = ContainerObj.get()) container->SetActive(false);
    MrecStep();
    return;
  }
  const engine::Ref<NativeCollapPanel> ref(this);
  SlideTo(engine::Vector2(originPos.x, originPos.y - kSlideOutDistance), kSlideOutSeconds, [ref] {
    NativeCollapPanel* self = ref.get();
    if (!self) return;
    if (engine::GameObject* container = self->ContainerObj.get()) container->SetActive(false);
    self->MrecStep();
  });
}

void NativeCollapPanel::MrecStep() {
  const NativeAdSettings& settings = NativeAdSettings::Current();
  // The hook is tested before the call because calling an empty std::function throws.
  if (!showMrecAdmobOnHide || !settings.enable_mrec_ads || !settings.ShowMrecAds) return;
  if (engine::GameObject* check = popupCheck.get(); check && check->activeInHierarchy()) return;
  if (settings.IsConnectivityGateUp && settings.IsConnectivityGateUp()) return;
  settings.ShowMrecAds();
}

void NativeCollapPanel::OnCloseTapped() {
  // Set before the slide starts, so from the tap on neither AdHide nor OnShow brings the panel
  // back.
  isCollap = true;
  if (allowControllBanner) {
    if (Advertisements* ads = Advertisements::Live()) ads->allowShowBanner = true;
  }
  if (NativeCollapAdController* controller = NativeCollapAdController::Instance()) {
    controller->LoadNativeAd();
  }
  // currentData is still held here, and Hide needs it to take the sliding path.
  Hide();
}

void NativeCollapPanel::AdHide() {
  if (!currentData || isCollap) return;
  if (engine::GameObject* container = ContainerObj.get()) container->SetActive(true);
}

// Only the container goes; the data and the filled pictures stay, so AdHide can bring the panel
// back without a new fill.
void NativeCollapPanel::AdShow() {
  if (engine::GameObject* container = ContainerObj.get()) container->SetActive(false);
}

// Lists the scene references and the two switches; run-time state such as currentData and isCollap
// stays out.
void NativeCollapPanel::Fields(engine::FieldSet<NativeCollapPanel>& f) {
  f("ContainerObj", &NativeCollapPanel::ContainerObj)("ContentImage",
                                                      &NativeCollapPanel::ContentImage)(
      "IconLogoImage", &NativeCollapPanel::IconLogoImage)("IconAdChoicesImage",
                                                          &NativeCollapPanel::IconAdChoicesImage)(
      "HeadLineText", &NativeCollapPanel::HeadLineText)("BodyText", &NativeCollapPanel::BodyText)(
      "CallToActionText", &NativeCollapPanel::CallToActionText)("AdvertiserText",
                                                                &NativeCollapPanel::AdvertiserText)(
      "btnClose", &NativeCollapPanel::btnClose)("popupCheck", &NativeCollapPanel::popupCheck)(
      "allowControllBanner", &NativeCollapPanel::allowControllBanner)(
      "showMrecAdmobOnHide", &NativeCollapPanel::showMrecAdmobOnHide);
}

}  // namespace KobuToolKit
