// A banner view of the AdMob sandbox. Each load draws the next outcome of the profile's
// "Banner" list ("Mrec" for the medium rectangle): it fills after the outcome's delay (a
// collapsible ad when the request asked with the "collapsible" extra) or fails; a visible
// loaded view records an impression on the next frame, is paid for it and clicked at the
// outcome's time. With the profile's banner_refresh set, a visible view loads again that
// often. Internal to sdk/mobile_ads. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sdk/common/ad_profile.h"
#include "sdk/mobile_ads/banner_view.h"
#include "sdk/mobile_ads/sandbox_state.h"

namespace sdk::mobile_ads::detail {

class SandboxBannerView final : public BannerView,
                                public std::enable_shared_from_this<SandboxBannerView> {
 public:
  SandboxBannerView(std::weak_ptr<SandboxState> state, std::string adUnitId, AdSize size,
                    AdPosition position);

  const std::string& adUnitId() const override { return adUnitId_; }
  AdSize size() const override { return size_; }
  AdPosition position() const override { return position_; }
  float HeightInPixels() const override { return size_.HeightInPixels(); }
  float WidthInPixels() const override { return size_.WidthInPixels(); }
  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;
  bool IsCollapsible() const override { return phase_ == Phase::Loaded && collapsible_; }
  bool isVisible() const override { return visible_; }
  std::optional<ResponseInfo> GetResponseInfo() const override;

 private:
  enum class Phase { Idle, Loading, Loaded, Failed, Destroyed };

  void StartLoad(const AdRequest& request, std::string_view recordName);
  void Complete(std::uint64_t load);
  void Fail(AdError error);
  void Impression(std::uint64_t load);
  void Click(std::uint64_t load);
  void Refresh(std::uint64_t load);
  bool Current(std::uint64_t load) const { return phase_ != Phase::Destroyed && load == load_; }
  AdFormat ProfileFormat() const;

  std::weak_ptr<SandboxState> state_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  Phase phase_ = Phase::Idle;
  // Counts loads, so the answer of a load that a later one replaced is dropped.
  std::uint64_t load_ = 0;
  bool visible_ = true;
  bool impressed_ = false;
  bool collapsible_ = false;
  bool askedCollapsible_ = false;
  AdRequest request_;
  AdOutcome outcome_;
  std::optional<ResponseInfo> response_;
};

}  // namespace sdk::mobile_ads::detail
