// NativeInterClose: the native interstitial's close countdown. Enabled, it waits 1 s of real
// time, shows the countdown from 5 and takes 0.02 off it every frame (not every second: 250
// frames, about 4.2 s at 60 frames a second), shows the information group at 3 or less and,
// at 0 or less, swaps the countdown for the close group (the close button's parent). The tap
// on close hides both and ends the page through NativeAdSettings::HideNativeInter. Frames
// and real time go on while the page holds the game at time scale 0. Main thread only.
#pragma once

#include <string_view>

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace KobuToolKit {

class NativeInterClose : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NativeInterClose";
  std::string_view TypeName() const override { return kTypeName; }

  static constexpr float kStart = 5;
  static constexpr double kStepPerFrame = 0.02;
  static constexpr float kInfoAt = 3;
  static constexpr float kFirstWait = 1;  // seconds of real time

  engine::Ref<engine::ui::Text> countDownText;
  engine::Ref<engine::GameObject> countDownObj;
  engine::Ref<engine::GameObject> groupInfor;
  // Its parent object is the close group.
  engine::Ref<engine::ui::Button> btnClose;

  // Holds the countdown where it is while set.
  bool stopCountdown = false;
  float _countdown = kStart;
  bool isShowGroupInfor = false;

  // Starts the countdown from the start.
  void Show();
  void Reset();
  void Pause() { stopCountdown = true; }
  void UnPause() { stopCountdown = false; }
  void Stop();
  void ShowPopupGroupInfor();
  // The close button's tap.
  void OnCloseTapped();

  static void Fields(engine::FieldSet<NativeInterClose>& f);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CountdownRoutine();
  engine::RoutineId routine_;
  // Frames the countdown has stepped since it started, so 0.02 a frame lands on the
  // thresholds in whole frames (a running float sum drifts a frame late).
  int steps_ = 0;
};

}  // namespace KobuToolKit
