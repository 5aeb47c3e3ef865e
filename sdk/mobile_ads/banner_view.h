// A banner view of the AdMob SDK stand-in: made with an ad unit, a size and a position, it
// loads a request and shows itself once loaded (unless hidden). Its events are raised on the
// main thread at the start of a frame; a destroyed view raises none.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/signal.h"
#include "sdk/mobile_ads/ad_types.h"

namespace sdk::mobile_ads {

class BannerView {
 public:
  virtual ~BannerView() = default;

  virtual const std::string& adUnitId() const = 0;
  virtual AdSize size() const = 0;
  virtual AdPosition position() const = 0;
  // Screen pixels at the current density.
  virtual float HeightInPixels() const = 0;
  virtual float WidthInPixels() const = 0;

  // Starts a load; a view that is loading already drops the earlier request.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  // Whether the loaded ad is a collapsible one (the request asked for it).
  virtual bool IsCollapsible() const = 0;
  virtual bool isVisible() const = 0;
  // None before the first fill and after destruction.
  virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

  engine::Signal<> onLoaded;
  engine::Signal<const AdError&> onLoadFailed;
  engine::Signal<> onImpression;
  engine::Signal<> onClicked;
  engine::Signal<const AdValue&> onPaid;
};

using BannerViewPtr = std::shared_ptr<BannerView>;

}  // namespace sdk::mobile_ads
