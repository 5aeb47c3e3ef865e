// MainController: the loading scene's owner of the run's start-up. The first one made becomes
// the instance and persists across scene loads; a later one (the loading scene loaded again)
// destroys its own object, so the start-up runs once per run. Its Start sets the frame pace,
// starts the toolkit and builds the game shell through GameBoot, switches the in-game debug
// console and measures the screen; once the remote configuration has settled it makes the ad
// facade and hands the ad-loading overlay to the FadeController.
//
// Authored field: "_inGameDebugObj". Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "shell/boot/game_boot.h"

namespace game {

// What the tablet check makes of a screen: the integer ratio of the longer to the shorter
// side (0 when a side is 0) and whether the screen is tablet-sized (diagonal over 6.5 inches
// at a ratio under 2). A density that is not positive says nothing about inches: no tablet.
struct ScreenShape {
  int aspectRatio = 0;
  bool isTablet = false;
};
ScreenShape MeasureScreen(int widthPixels, int heightPixels, float dpi);

class MainController : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "MainController";
  std::string_view TypeName() const override { return kTypeName; }

  // The controller of the run, or null. Valid until the frame ends.
  static MainController* Instance();

  engine::Ref<engine::GameObject> _inGameDebugObj;
  // False until the loading screen has finished.
  bool isLoadingDone = false;
  // Runs once after an app-open ad closed, through CallBackAoAAds.
  std::function<void()> onClosedAoa;
  bool IsTablet = false;
  int aspectRatio = 0;

  template <class S>
  static void Fields(S& f) {
    f("_inGameDebugObj", &MainController::_inGameDebugObj);
  }

  // The game's ad facade; null until the remote configuration has settled.
  NoluMobileAdImplement* adsController() const;
  // True once the remote configuration has settled (GameData holds the remote values).
  bool settled() const { return boot_ && boot_->settled(); }
  // The toolkit and shell start-up; null before Start or when the shell could not be built.
  GameBoot* boot() const { return boot_.get(); }

  // Whether the game wants a medium-rectangle ad on screen (the facade keeps the wish).
  bool isShowingMrec() const;
  // After an app-open ad closed: two frame-ends later, onClosedAoa once (then forgotten).
  void CallBackAoAAds();
  // The ad-loading overlay's show (the fade) and hide.
  void ActionShowloading();
  void HideFadeLoading();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSettled();

  std::unique_ptr<GameBoot> boot_;
  bool started_ = false;
  static inline engine::Ref<MainController> instance_;
};

}  // namespace game
