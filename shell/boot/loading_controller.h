// LoadingController: the loading screen. It fills its bar over loadingTime seconds with the
// percentage beside it while the level scene of the player's stored level loads behind it
// with its activation held; the scene is chosen once the remote configuration has settled,
// so a remote level order applies to the first level too. When the bar is full (and the
// configuration has settled) it gives the ads one chance: an app-open ad when this launch's
// draw says so (GameData.AoaRateIvailable), else an interstitial, each waited for at most
// the format's from-start interval by the ad manager. Then LoadCompleted: "loading_end", the
// manager's manual loads, app-open ads on return to the app, the menu, and the level scene
// activated (the loading scene goes; the persistent objects stay).
//
// Authored fields: "loadingTime" (seconds of game time), "loadingSlider" (the bar, a filled
// image), "txtLoading" (the "{0}%" text), "objLoading" (the bar group), "objWaitData" (shown
// while the ads have their chance). Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/scene_manager.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class LoadingController : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LoadingController";
  std::string_view TypeName() const override { return kTypeName; }

  // The loading screen of the run, or null once its scene is gone.
  static LoadingController* instance();

  float loadingTime = 5;
  engine::Ref<engine::ui::Image> loadingSlider;
  engine::Ref<engine::ui::Text> txtLoading;
  engine::Ref<engine::GameObject> objLoading;
  engine::Ref<engine::GameObject> objWaitData;

  template <class S>
  static void Fields(S& f) {
    f("loadingTime", &LoadingController::loadingTime)("loadingSlider",
                                                      &LoadingController::loadingSlider)(
        "txtLoading", &LoadingController::txtLoading)("objLoading", &LoadingController::objLoading)(
        "objWaitData", &LoadingController::objWaitData);
  }

  // Starts the bar and, once the configuration has settled, the level scene's load.
  void LoadGame();
  // The end of loading; the first call acts, later ones (the age prompt and the loading
  // screen may both get here) do nothing.
  void LoadCompleted();
  // What LoadCompleted does after "loading_end" (the age prompt may call it too): the first
  // call completes the loading, and the level scene activates as soon as it is loaded.
  void ActionActiveScene();

  // The bar's text for a fill of 0..1: the percentage truncated ("99%" at 0.999).
  static std::string PercentText(float fill);
  // The level scene's pending load, or null before it started (or when it could not).
  const std::shared_ptr<engine::AsyncOperation>& pendingLoad() const { return load_; }
  bool loadCompleted() const { return completed_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadRoutine();
  void ShowBar(float fill);
  void GiveTheAdsTheirChance();

  std::shared_ptr<engine::AsyncOperation> load_;
  bool barFull_ = false;
  bool completed_ = false;
  bool activated_ = false;
  static inline engine::Ref<LoadingController> instance_;
};

}  // namespace game
