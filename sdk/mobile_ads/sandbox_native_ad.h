// Native ads of the AdMob sandbox. Each LoadAd of a loader draws the next outcome of the
// profile's "Native" list: after its delay it fills with the outcome's assets or fails. A
// registered view gets a click area, so a tap on it clicks the ad: clicked and opening on
// the next frame, closed on the frame after (the user is back). The first registration is
// the impression; an outcome's click_at clicks by itself that long after it. Internal to
// sdk/mobile_ads. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/pointer_event_handler.h"
#include "sdk/common/ad_profile.h"
#include "sdk/mobile_ads/native_ad.h"
#include "sdk/mobile_ads/sandbox_state.h"

namespace sdk::mobile_ads::detail {

class SandboxAdLoader;

class SandboxNativeAd final : public NativeAd,
                              public std::enable_shared_from_this<SandboxNativeAd> {
 public:
  SandboxNativeAd(std::weak_ptr<SandboxAdLoader> loader, std::string adUnitId, AdOutcome outcome,
                  ResponseInfo response);

  const std::string& adUnitId() const override { return adUnitId_; }
  std::string GetHeadlineText() const override { return assets().headline; }
  std::string GetBodyText() const override { return assets().body; }
  std::string GetCallToActionText() const override { return assets().callToAction; }
  std::string GetAdvertiserText() const override { return assets().advertiser; }
  std::string GetStore() const override { return assets().store; }
  std::string GetPrice() const override { return assets().price; }
  std::string GetIconTexture() const override { return assets().icon; }
  std::string GetAdChoicesLogoTexture() const override { return assets().adChoices; }
  std::vector<NativeAdImage> GetImageTextures() const override;
  double GetStarRating() const override { return assets().starRating.value_or(0); }
  std::optional<ResponseInfo> GetResponseInfo() const override;

  bool RegisterIconImageGameObject(engine::GameObject& object) override;
  bool RegisterAdChoicesLogoGameObject(engine::GameObject& object) override;
  bool RegisterHeadlineTextGameObject(engine::GameObject& object) override;
  bool RegisterBodyTextGameObject(engine::GameObject& object) override;
  bool RegisterAdvertiserTextGameObject(engine::GameObject& object) override;
  bool RegisterCallToActionGameObject(engine::GameObject& object) override;
  bool RegisterStoreGameObject(engine::GameObject& object) override;
  bool RegisterPriceGameObject(engine::GameObject& object) override;
  std::size_t RegisterImageGameObjects(const std::vector<engine::GameObject*>& objects) override;
  void Destroy() override;

  // A tap on one of its views (the click area calls it).
  void Click();
  bool destroyed() const { return destroyed_; }

 private:
  const AdNativeAssets& assets() const { return outcome_.native; }
  bool Register(std::string_view component, engine::GameObject* object);
  void Impression();

  std::weak_ptr<SandboxAdLoader> loader_;
  std::string adUnitId_;
  AdOutcome outcome_;
  ResponseInfo response_;
  std::set<std::string, std::less<>> registered_;
  bool impressed_ = false;
  bool clickPending_ = false;
  bool destroyed_ = false;
};

class SandboxAdLoader final : public AdLoader,
                              public std::enable_shared_from_this<SandboxAdLoader> {
 public:
  SandboxAdLoader(std::weak_ptr<SandboxState> state, std::string adUnitId);

  const std::string& adUnitId() const override { return adUnitId_; }
  void LoadAd(const AdRequest& request) override;

 private:
  std::weak_ptr<SandboxState> state_;
  std::string adUnitId_;
};

// The click area a registered view gets: it takes the view's taps for the ad registered
// last on it.
class SandboxNativeClickArea final : public engine::Behaviour,
                                     public engine::ui::PointerEventHandler {
 public:
  std::weak_ptr<SandboxNativeAd> ad;
  void OnPointerClick(const engine::ui::PointerEventData&) override;
};

}  // namespace sdk::mobile_ads::detail
