// The game's ad requests for moments when the facade may not exist yet (it is made once the
// remote configuration settles, which can come after the loading screen), and the run's
// "loading done" switch that a late facade must respect.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ads/nolu_mobile_ad_implement.h"

namespace game {
namespace {

// One run's loading state; lives and dies with its world.
struct AdsLoadingState final : engine::WorldSystem {
  bool loadingDone = false;
};

void Refused(const std::string& what, const std::string& position) {
  engine::Log::Warning("ads: {} at \"{}\" asked for before the ad facade exists; refused", what,
                       position);
}

}  // namespace

void NoluMobileAdImplement::RequestInterstitial(const std::string& position,
                                                Callback actionCallBack) {
  if (NoluMobileAdImplement* facade = Current()) {
    facade->ShowInterstitial(position, std::move(actionCallBack));
    return;
  }
  Refused("an interstitial", position);
  if (actionCallBack) actionCallBack();
}

void NoluMobileAdImplement::RequestRewardedVideo(const std::string& position,
                                                 Callback actionCompleted) {
  if (NoluMobileAdImplement* facade = Current()) {
    facade->ShowRewardedVideo(position, std::move(actionCompleted));
    return;
  }
  Refused("a rewarded video", position);
}

void NoluMobileAdImplement::RequestRewardedVideoV2(const std::string& position,
                                                   Callback actionCompleted,
                                                   Callback actionFailed) {
  if (NoluMobileAdImplement* facade = Current()) {
    facade->ShowRewardedVideoV2(position, std::move(actionCompleted), std::move(actionFailed));
    return;
  }
  Refused("a rewarded video", position);
  if (actionFailed) actionFailed();
}

void NoluMobileAdImplement::RequestAppOpen(const std::string& position, Callback actionCompleted) {
  if (NoluMobileAdImplement* facade = Current()) {
    facade->ShowAppOpen(position, std::move(actionCompleted));
    return;
  }
  Refused("an app-open ad", position);
  if (actionCompleted) actionCompleted();
}

void NoluMobileAdImplement::LoadingDone() {
  engine::World* world = engine::World::TryCurrent();
  ARCHERY_CHECK(world != nullptr, "say loading done inside the run's world")
  return;
  world->GetSystem<AdsLoadingState>().loadingDone = true;
  NoluMobileAdImplement* facade = Current();
  KobuToolKit::Advertisements* ads =
      facade ? facade->manager() : KobuToolKit::Advertisements::Instance();
  if (ads) ads->allowShowAppOpenWhenAppPause = true;
}

bool NoluMobileAdImplement::IsLoadingDone() {
  engine::World* world = engine::World::TryCurrent();
  const AdsLoadingState* state = world ? world->FindSystem<AdsLoadingState>() : nullptr;
  return state && state->loadingDone;
}

}  // namespace game
