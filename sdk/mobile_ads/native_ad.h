// Native ads of the AdMob SDK stand-in, as the native-ads add-on hands them out: an ad loader
// made for one ad unit loads native ads and raises their events; a loaded NativeAd gives its
// texts and pictures and takes the caller's UI objects as its components, so that a tap on
// one counts as a click. Events reach the caller on the main thread at the start of a frame;
// a destroyed ad raises none.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/signal.h"
#include "sdk/mobile_ads/ad_types.h"

namespace sdk::mobile_ads {

// A picture of the ad: a texture name the UI can draw (RawImage) and its size in pixels as
// the network sent it (0 when it sent none).
struct NativeAdImage {
  std::string texture;
  int width = 0;
  int height = 0;
};

class NativeAd {
 public:
  virtual ~NativeAd() = default;

  virtual const std::string& adUnitId() const = 0;
  // Texts and pictures; empty when the ad lacks the asset.
  virtual std::string GetHeadlineText() const = 0;
  virtual std::string GetBodyText() const = 0;
  virtual std::string GetCallToActionText() const = 0;
  virtual std::string GetAdvertiserText() const = 0;
  virtual std::string GetStore() const = 0;
  virtual std::string GetPrice() const = 0;
  virtual std::string GetIconTexture() const = 0;
  virtual std::string GetAdChoicesLogoTexture() const = 0;
  virtual std::vector<NativeAdImage> GetImageTextures() const = 0;
  // The rating as the network sent it (any number); 0 when it sent none.
  virtual double GetStarRating() const = 0;
  // None once destroyed.
  virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

  // Each component can be registered once per ad; false when it already was, or the ad is
  // destroyed. The first registration is the ad's impression. The object must be a UI object
  // (under a canvas) for taps to reach it.
  virtual bool RegisterIconImageGameObject(engine::GameObject& object) = 0;
  virtual bool RegisterAdChoicesLogoGameObject(engine::GameObject& object) = 0;
  virtual bool RegisterHeadlineTextGameObject(engine::GameObject& object) = 0;
  virtual bool RegisterBodyTextGameObject(engine::GameObject& object) = 0;
  virtual bool RegisterAdvertiserTextGameObject(engine::GameObject& object) = 0;
  virtual bool RegisterCallToActionGameObject(engine::GameObject& object) = 0;
  virtual bool RegisterStoreGameObject(engine::GameObject& object) = 0;
  virtual bool RegisterPriceGameObject(engine::GameObject& object) = 0;
  // The main pictures' objects; how many were taken (0 once registered or destroyed).
  virtual std::size_t RegisterImageGameObjects(const std::vector<engine::GameObject*>& objects) = 0;

  // Releases the ad: its views stop counting clicks and it raises nothing more.
  virtual void Destroy() = 0;
};

using NativeAdPtr = std::shared_ptr<NativeAd>;

// Loads native ads for one ad unit. Each LoadAd is answered once, by onNativeAdLoaded or
// onAdFailedToLoad; the other events belong to the ads it loaded.
class AdLoader {
 public:
  virtual ~AdLoader() = default;

  virtual const std::string& adUnitId() const = 0;
  // Fails while the device is offline.
  virtual void LoadAd(const AdRequest& request) = 0;

  engine::Signal<const NativeAdPtr&> onNativeAdLoaded;
  engine::Signal<const AdError&> onAdFailedToLoad;
  // The user tapped a registered view: clicked, then the ad's target opens; closed when the
  // user comes back from it.
  engine::Signal<> onNativeAdClicked;
  engine::Signal<> onNativeAdOpening;
  engine::Signal<> onNativeAdClosed;
  engine::Signal<> onNativeAdImpression;
};

using AdLoaderPtr = std::shared_ptr<AdLoader>;

}  // namespace sdk::mobile_ads
