/*
 * Keeps one native ad's data and draws it into the wired widgets. Enabling asks the manager for
 * data and falls back to what is already held; if neither exists, the loaded event brings it
 * later. All of these paths go through Init and Fill, and OnShow turns the container on at the
 * end. Full-screen ads only toggle the container, so the filled content survives them.
 */
#include "toolkit/ads/native/native_ad_panel.h"

#include <exception>

#include "engine/core/log.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/native/native_ad_fill.h"

namespace KobuToolKit {

void NativeAdPanel::Start() {
  Advertisements* ads = Advertisements::Live();
  if (!ads) return;
  // The callbacks hold a Ref instead of a raw pointer and check it on each call, so one that runs
  // after the panel is gone does nothing.
  const engine::Ref<NativeAdPanel> ref(this);
  // These two hooks stay connected while the panel is disabled; OnDestroy removes them.
  ads->OnAdShow.Connect(
      [ref](SupportedAdTypes) {
        if (NativeAdPanel* self = ref.get()) self->Hide();
      },
      this);
  ads->OnAdHide.Connect(
      [ref](SupportedAdTypes) {
        if (NativeAdPanel* self = ref.get()) self->OnShow();
      },
      this);
}

void NativeAdPanel::OnEnable() {
  // Starts hidden, so the container comes on only if Init gets through the fill.
  Hide();
  Advertisements* ads = Advertisements::Live();
  std::optional<NativeAdData> data = ads ? ads->GetNativeData(AdsPosition) : std::nullopt;
  if (data) {
    currentData = std::move(data);
    Init();
  } else if (currentData) {
    Init();
  }
  if (ads) {
    const engine::Ref<NativeAdPanel> ref(this);
    ads->OnNativeLoaded.Connect(
        [ref](const AdEventData& event) {
          if (NativeAdPanel* self = ref.get()) self->HandleNativeAdLoaded(event);
        },
        &loadedOwner_);
  }
}

void NativeAdPanel::OnDisable() {
  Hide();
  if (Advertisements* ads = Advertisements::Live())
    ads->OnNativeLoaded.DisconnectOwner(&loadedOwner_);
}

void NativeAdPanel::OnDestroy() {
  // The manager outlives the panels: leave none of them behind in its hooks.
  if (Advertisements* ads = Advertisements::Live()) {
    ads->OnAdShow.DisconnectOwner(this);
    ads->OnAdHide.DisconnectOwner(this);
    ads->OnNativeLoaded.DisconnectOwner(&loadedOwner_);
  }
}

void NativeAdPanel::HandleNativeAdLoaded(const AdEventData&) {
  // Data already held is not replaced by a later load; newer data is taken on the next enable.
  if (currentData) return;
  if (Advertisements* ads = Advertisements::Live()) {
    if (std::optional<NativeAdData> data = ads->GetNativeData(AdsPosition)) {
      currentData = std::move(data);
    }
  }
  Init();
}

void NativeAdPanel::Init() {
  if (!currentData) return;
  // OnShow is the last step of Fill, so an exception before it leaves the container as it was,
  // hidden when coming from OnEnable.
  try {
    Fill(*currentData);
  } catch (const std::exception& e) {
    engine::Log::Warning("NativeAdPanel: filling stopped: {}", e.what());
  }
}

void NativeAdPanel::Fill(const NativeAdData& data) {
  // Only the first picture is drawn. Unlike the icon and the logo, an ad without pictures leaves
  // this image as it stands.
  if (!data.ImageTextures.empty()) {
    if (engine::ui::RawImage* image = ContentImage.get()) {
      image->SetTexture(data.ImageTextures.front().texture);
      image->SetColor(engine::Color::White());
    }
  }
  NativeAdFill::SetPictureOrHideObject(IconLogoImage.get(), data.IconTexture);
  NativeAdFill::SetPictureOrHideObject(IconAdChoicesImage.get(), data.IconAdChoicesTexture);
  NativeAdFill::SetText(HeadLineText.get(), data.HeadlineText);
  NativeAdFill::SetText(BodyText.get(), data.BodyText);
  NativeAdFill::SetText(AdvertiserText.get(), data.AdvertiserText);
  NativeAdFill::SetRating(RatingText.get(), data.StarRating);
  NativeAdFill::SetText(CallToActionText.get(), NativeAdFill::CallToAction(data.CallToActionText));
  // The container is registered as one object, before it is shown.
  if (engine::GameObject* container = ContainerObj.get()) {
    if (Advertisements* ads = Advertisements::Live()) ads->NativeAdRegisterGameObject(*container);
  }
  OnShow();
}

void NativeAdPanel::OnShow() {
  // The data check keeps the end of a full-screen ad from revealing a panel that was never filled.
  if (engine::GameObject* container = ContainerObj.get(); container && currentData) {
    container->SetActive(true);
  }
}

void NativeAdPanel::Hide() {
  if (engine::GameObject* container = ContainerObj.get()) container->SetActive(false);
}

void NativeAdPanel::Fields(engine::FieldSet<NativeAdPanel>& f) {
  f("ContainerObj", &NativeAdPanel::ContainerObj)("ContentImage", &NativeAdPanel::ContentImage)(
      "IconLogoImage", &NativeAdPanel::IconLogoImage)("IconAdChoicesImage",
                                                      &NativeAdPanel::IconAdChoicesImage)(
      "HeadLineText", &NativeAdPanel::HeadLineText)("BodyText", &NativeAdPanel::BodyText)(
      "CallToActionText", &NativeAdPanel::CallToActionText)(
      "AdvertiserText", &NativeAdPanel::AdvertiserText)("RatingText", &NativeAdPanel::RatingText)(
      "AdsPosition", &NativeAdPanel::AdsPosition);
}

}  // namespace KobuToolKit
