/*
 * Holds the world's screen size and raises `changed` only when a valid size differs from the
 * current one.
 */
#include "engine/ui/screen_size.h"

#include "engine/core/log.h"

namespace engine::ui {

ScreenSize& ScreenSize::Current() {
  return World::Current().GetSystem<ScreenSize>();
}

void ScreenSize::Set(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("ScreenSize::Set({}, {}): a screen needs a positive width and height", width,
               height);
    return;
  }
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // Raised after both fields are written, so listeners read the new width and height together.
  changed.Raise();
}

}  // namespace engine::ui
