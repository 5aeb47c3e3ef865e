/*
 * Runs a banner's life as a chain of delayed callbacks: StartLoad numbers the load and schedules
 * Complete, which leads on to Impression, Click and Refresh, each handed that number. Each step
 * tests it with Current, so a newer load or Destroy ends the old chain without any timer being
 * cancelled. The callbacks hold the view through shared_from_this, so a shared_ptr must own it and
 * it lives until the pending ones have run. The sandbox state is held weakly, and once it is gone
 * a load is recorded but goes no further.
 */
#include "sdk/mobile_ads/sandbox_banner_view.h"

#include <algorithm>
#include <utility>

#include "sdk/common/delivery.h"

namespace sdk::mobile_ads::detail {

SandboxBannerView::SandboxBannerView(std::weak_ptr<SandboxState> state, std::string adUnitId,
                                     AdSize size, AdPosition position)
    : state_(std::move(state)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

AdFormat SandboxBannerView::ProfileFormat() const {
  return size_.kind == AdSizeKind::MediumRectangle ? AdFormat::Mrec : AdFormat::Banner;
}

void SandboxBannerView::LoadAd(const AdRequest& request) {
  StartLoad(request, "banner_load");
}

void SandboxBannerView::StartLoad(const AdRequest& request, std::string_view recordName) {
  Record(recordName, RequestParams(adUnitId_, request));
  auto state = state_.lock();
  if (phase_ == Phase::Destroyed || !state) return;
  // Kept so that Refresh can repeat it, extras included; on a refresh `request` is request_
  // itself.
  request_ = request;
  askedCollapsible_ = std::any_of(request.extras.begin(), request.extras.end(),
                                  [](const auto& extra) { return extra.first == "collapsible"; });
  phase_ = Phase::Loading;
  // Retires whatever the previous load still has pending: with load 1 waiting, a second LoadAd
  // makes load_ 2 and Complete(1) returns at once. It must come before outcome_ is replaced below,
  // as the old steps read that member.
  const std::uint64_t load = ++load_;
  if (IsOffline()) {
    Delivery::NextFrame([self = shared_from_this(), load, error = state->OfflineError()] {
      if (self->Current(load)) self->Fail(error);
    });
    return;
  }
  outcome_ = state->TakeOutcome(ProfileFormat(), adUnitId_);
  Delivery::After(outcome_.after, [self = shared_from_this(), load] { self->Complete(load); });
}

void SandboxBannerView::Complete(std::uint64_t load) {
  if (!Current(load)) return;
  auto state = state_.lock();
  if (!state) return;
  // The network is tested again because it may have gone during the delay; the outcome drawn for
  // this load is then spent.
  if (IsOffline()) {
    Fail(state->OfflineError());
    return;
  }
  if (!outcome_.fill) {
    Fail(state->LoadError(outcome_));
    return;
  }
  phase_ = Phase::Loaded;
  collapsible_ = askedCollapsible_;
  impressed_ = false;
  response_ = state->NewResponse(outcome_);
  Record("banner_loaded", {{"unit", adUnitId_},
                           {"source", response_->adSourceName},
                           {"collapsible", std::string(collapsible_ ? "true" : "false")}});
  onLoaded();
  // A handler of onLoaded may have destroyed the view or started another load.
  if (!Current(load)) return;
  // A view hidden now gets its impression from Show instead.
  if (visible_) {
    Delivery::NextFrame([self = shared_from_this(), load] { self->Impression(load); });
  }
  if (state->profile.bannerRefresh > 0) {
    Delivery::After(state->profile.bannerRefresh,
                    [self = shared_from_this(), load] { self->Refresh(load); });
  }
}

void SandboxBannerView::Fail(AdError error) {
  phase_ = Phase::Failed;
  Record("banner_load_failed",
         {{"unit", adUnitId_}, {"code", error.code}, {"message", error.message}});
  onLoadFailed(error);
}

// Both Complete and Show may schedule this for one load, so impressed_ lets only the first
// through.
void SandboxBannerView::Impression(std::uint64_t load) {
  if (!Current(load) || phase_ != Phase::Loaded || impressed_ || !visible_) return;
  impressed_ = true;
  Record("banner_impression", {{"unit", adUnitId_}});
  onImpression();
  if (!Current(load)) return;
  if (outcome_.paid) {
    const AdValue value = PaidValue(*outcome_.paid);
    EventParams params{{"unit", adUnitId_}};
    AppendPaid(params, value);
    Record("banner_paid", std::move(params));
    onPaid(value);
  }
  // The delay counts from the impression, not from the load. A view hidden when it runs out loses
  // the click.
  if (outcome_.clickAt) {
    Delivery::After(*outcome_.clickAt, [self = shared_from_this(), load] { self->Click(load); });
  }
}

void SandboxBannerView::Click(std::uint64_t load) {
  if (!Current(load) || phase_ != Phase::Loaded || !visible_) return;
  Record("banner_clicked", {{"unit", adUnitId_}});
  onClicked();
}

void SandboxBannerView::Refresh(std::uint64_t load) {
  if (!Current(load) || phase_ != Phase::Loaded) return;
  auto state = state_.lock();
  // The interval is read afresh, so a profile that has since turned refreshing off ends the chain
  // here.
  if (!state || state->profile.bannerRefresh <= 0) return;
  if (!visible_) {
    // A hidden banner does not refresh; it tries again after the next interval.
    Delivery::After(state->profile.bannerRefresh,
                    [self = shared_from_this(), load] { self->Refresh(load); });
    return;
  }
  StartLoad(request_, "banner_refresh");
}

void SandboxBannerView::Show() {
  Record("banner_show", {{"unit", adUnitId_}});
  if (phase_ == Phase::Destroyed) return;
  visible_ = true;
  if (phase_ == Phase::Loaded && !impressed_) {
    Delivery::NextFrame([self = shared_from_this(), load = load_] { self->Impression(load); });
  }
}

// A load under way still completes while hidden; visible_ only holds back the impression, click
// and refresh.
void SandboxBannerView::Hide() {
  Record("banner_hide", {{"unit", adUnitId_}});
  if (phase_ == Phase::Destroyed) return;
  visible_ = false;
}

void SandboxBannerView::Destroy() {
  if (phase_ == Phase::Destroyed) return;
  Record("banner_destroy", {{"unit", adUnitId_}});
  // This alone makes Current false for every pending step; disconnecting the events then lets go
  // of their handlers.
  phase_ = Phase::Destroyed;
  visible_ = false;
  response_.reset();
  onLoaded.DisconnectAll();
  onLoadFailed.DisconnectAll();
  onImpression.DisconnectAll();
  onClicked.DisconnectAll();
  onPaid.DisconnectAll();
}

std::optional<ResponseInfo> SandboxBannerView::GetResponseInfo() const {
  if (phase_ == Phase::Destroyed) return std::nullopt;
  return response_;
}

}  // namespace sdk::mobile_ads::detail
