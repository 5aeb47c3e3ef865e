// NoluMobileAdImplement: the game's single entry point to ads, over the mediation manager
// (KobuToolKit::Advertisements). It adds the game's rules around each request and turns
// every step of every ad into the analytics event "<format>_<action>" (ad_inter_loaded,
// ad_reward_call_show, ...).
//
// Made once per run by the boot when the remote configuration has settled; making it is
// the game's only start of the manager. It holds no state of its own beyond its
// subscriptions, which it drops when destroyed (the manager may outlive it). Main thread
// only; a current world is needed to make it.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "toolkit/ads/mediation/advertisements.h"

namespace game {

class NoluMobileAdImplement {
 public:
  // The placement every ad event carries until the first real request of its format.
  static constexpr const char* kStartPlacement = "loaing|||start_init_ads";

  // Writes "======> Call Init Ads", subscribes to every step hook and the paid hook of the
  // manager, starts it (Initialize), holds app-open ads on return to the app back until
  // the loading screen allows them, and presets the four stored placements (interstitial,
  // app open, native, rewarded) to kStartPlacement. Without a manager (the run is ending)
  // it logs and stays idle.
  NoluMobileAdImplement();
  ~NoluMobileAdImplement();
  NoluMobileAdImplement(const NoluMobileAdImplement&) = delete;
  NoluMobileAdImplement& operator=(const NoluMobileAdImplement&) = delete;

  // The manager it started, or null once the manager is gone.
  KobuToolKit::Advertisements* manager() const { return ads_.get(); }

  // ---- showing ----
  // The game's requests (interstitial, rewarded, app open, MREC, banner, native
  // interstitial) are added here with their own file.

 private:
  void Subscribe(KobuToolKit::Advertisements& ads);
  void Unsubscribe(KobuToolKit::Advertisements& ads);

  engine::Ref<KobuToolKit::Advertisements> ads_;
};

}  // namespace game
