// ToastNoVideo: the "Video is not ready yet" toast of the toolkit's UI layer: the text
// fades in over a background, waits, then drifts up and fades out, and the toast switches
// itself off. Runs on real time, so it plays while the game is paused.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace KobuToolKit {

class ToastNoVideo : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ToastNoVideo";
  std::string_view TypeName() const override { return kTypeName; }

  // Seconds of real time the drift up and the fade-out last.
  static constexpr float duration = 1.5f;
  static constexpr float kFadeInSeconds = 0.5f;
  static constexpr float kHoldSeconds = 1.0f;
  static constexpr float kStartY = 200;  // local position of the background, canvas units
  static constexpr float kEndY = 600;
  static constexpr float kBackgroundAlpha = 0.8f;

  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::ui::Text> text;

  // Starts the animation from the start with `showText`, stopping one that is running.
  // With neither element the call does nothing.
  void StartShow(std::string_view showText);

  static void Fields(engine::FieldSet<ToastNoVideo>& f);

 private:
  void StopTweens();
};

}  // namespace KobuToolKit
