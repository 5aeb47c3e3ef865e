// ScreenSize: the size of the screen in pixels as the UI lays it out, one per world. The app
// (or the platform layer, once it owns the screen) sets it when the window changes; tests set
// it directly. Canvases follow a change at once.
#pragma once

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/world.h"

namespace engine::ui {

class ScreenSize final : public WorldSystem {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  // The screen of the current world (made on first use).
  static ScreenSize& Current();

  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // Pixels; a size that is not positive on both axes is refused with an error and changes
  // nothing.
  void Set(int width, int height);

  // Raised after the size changed.
  Signal<> changed;

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
};

}  // namespace engine::ui
