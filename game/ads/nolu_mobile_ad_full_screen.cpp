// The facade's full-screen requests: the interstitial with its after-sequence (fade, music,
// native interstitial), the native interstitial seam, rewarded videos and the app-open ad.
#include <memory>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "game/config/game_data.h"
#include "shell/data/sound_controller.h"
#include "shell/data/user_data.h"

namespace game {
namespace {

using KobuToolKit::Advertisements;
using Callback = NoluMobileAdImplement::Callback;

void Run(const Callback& callback) {
  if (callback) callback();
}

// A callback that runs at most once, whoever calls it how often.
Callback Once(Callback callback) {
  auto slot = std::make_shared<Callback>(std::move(callback));
  return [slot] {
    if (!*slot) return;
    Callback taken = std::move(*slot);
    *slot = nullptr;
    taken();
  };
}

engine::Routine AfterTwoFrameEnds(Callback callback) {
  co_await engine::Wait::EndOfFrame();
  co_await engine::Wait::EndOfFrame();
  Run(callback);
}

}  // namespace

// ---- interstitial ----

void NoluMobileAdImplement::ShowInterstitial(const std::string& position, Callback actionCallBack) {
  Advertisements* ads = ads_.get();
  if (!ads || !ads->CanShowInterstitial()) {
    Run(actionCallBack);
    return;
  }
  // The manager answers once, but the native page after it is a second party that could
  // answer twice; the game hears one answer either way.
  Callback gameGoesOn = Once(std::move(actionCallBack));
  std::weak_ptr<bool> alive = alive_;
  ads->ShowInterstitialWithPlacement(
      position,
      [this, alive, gameGoesOn] {
        if (alive.expired()) {
          gameGoesOn();
          return;
        }
        AfterInterstitial(gameGoesOn);
      },
      ads->enableLoadingShow);
}

void NoluMobileAdImplement::AfterInterstitial(Callback actionCallBack) {
  Run(hideFadeLoading);
  StopMusic();
  std::weak_ptr<bool> alive = alive_;
  ShowNativeInterAds(
      [this, alive, actionCallBack] {
        if (alive.expired()) {
          PlayMusic();
          Run(actionCallBack);
          return;
        }
        ActionCloseInter(actionCallBack);
      },
      true);
}

// ---- native interstitial ----

bool NoluMobileAdImplement::IsNativeAdReady() const {
  return nativeInter.IsNativeAdAvailable && nativeInter.IsNativeAdAvailable();
}

void NoluMobileAdImplement::ShowNativeInterAds(Callback actionNativeInterClose, bool showloading) {
  Run(nativeInter.HideBackGround);
  Advertisements* ads = ads_.get();
  if (ads && GameData::Instance().enable_native_inter && ads->allowShowAds && IsNativeAdReady() &&
      nativeInter.ShowNativeInter) {
    ads->allowShowBanner = false;
    ads->HideBanner();
    nativeInter.ShowNativeInter(std::move(actionNativeInterClose), showloading);
    return;
  }
  Run(actionNativeInterClose);
}

void NoluMobileAdImplement::HideNativeInter() {
  if (Advertisements* ads = ads_.get()) ads->allowShowBanner = true;
  Run(nativeInter.HideNativeInter);
}

void NoluMobileAdImplement::ActionCloseInter(Callback actionCallBack) {
  PlayMusic();
  Run(nativeInter.HideBackGround);
  Run(actionCallBack);
}

// ---- music ----

void NoluMobileAdImplement::StopMusic() {
  SoundController* sound = SoundController::instance();
  if (engine::AudioSource* music = sound ? sound->audioSourceBG.get() : nullptr) music->Stop();
}

void NoluMobileAdImplement::PlayMusic() {
  SoundController* sound = SoundController::instance();
  engine::AudioSource* music = sound ? sound->audioSourceBG.get() : nullptr;
  // Music switched off in the settings stays off (its source is disabled then).
  if (music && music->isActiveAndEnabled()) music->Play();
}

// ---- rewarded ----

void NoluMobileAdImplement::ShowRewardedVideo(const std::string& position,
                                              Callback actionCompleted) {
  ShowRewardedVideoV2(position, std::move(actionCompleted), nullptr);
}

void NoluMobileAdImplement::ShowRewardedVideoV2(const std::string& position,
                                                Callback actionCompleted, Callback actionFailed) {
  if (UserData::debug_mode()) {
    Run(actionCompleted);
    return;
  }
  Advertisements* ads = ads_.get();
  if (!ads) {
    Run(actionFailed);
    return;
  }
  // One answer per request: a reward pays once even if a network reported twice.
  auto answered = std::make_shared<bool>(false);
  ads->ShowRewardedVideoWithPlacement(
      [answered, actionCompleted = std::move(actionCompleted),
       actionFailed = std::move(actionFailed)](bool rewarded) {
        if (*answered) return;
        *answered = true;
        Run(rewarded ? actionCompleted : actionFailed);
      },
      position);
}

// ---- app open ----

void NoluMobileAdImplement::ShowAppOpen(const std::string& position, Callback actionCompleted) {
  Advertisements* ads = ads_.get();
  if (!ads || !ads->allowShowAds) {
    Run(actionCompleted);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  ads->ShowAppOpenAdWithNoConditions(position,
                                     [this, alive, onClosedAoa = Once(std::move(actionCompleted))] {
                                       if (alive.expired()) {
                                         onClosedAoa();
                                         return;
                                       }
                                       CallBackAoAAds(onClosedAoa);
                                     });
}

void NoluMobileAdImplement::CallBackAoAAds(Callback onClosedAoa) {
  Advertisements* ads = ads_.get();
  // The waits run on the manager's host, which lives for the whole run; without it (the
  // run is ending) nothing would ever resume them, so the game goes on now.
  if (!ads || !ads->isActiveAndEnabled()) {
    Run(onClosedAoa);
    return;
  }
  ads->StartRoutine(AfterTwoFrameEnds(std::move(onClosedAoa)));
}

}  // namespace game
