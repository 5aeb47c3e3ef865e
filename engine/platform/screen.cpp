/*
 * Checks each change to the shared screen state and keeps size and orientation agreeing: Set
 * derives the orientation from the shape, while SetOrientation derives the shape from the
 * orientation.
 */
#include "engine/platform/screen.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

bool IsPortrait(ScreenOrientation orientation) {
  return orientation == ScreenOrientation::Portrait ||
         orientation == ScreenOrientation::PortraitUpsideDown;
}

bool IsLandscape(ScreenOrientation orientation) {
  return orientation == ScreenOrientation::LandscapeLeft ||
         orientation == ScreenOrientation::LandscapeRight;
}

}  // namespace

void Screen::Set(int width, int height, float dpi) {
  // The negated test also rejects NaN, which dpi <= 0 would let through. Returning before the
  // first assignment keeps the old size and density together.
  if (width <= 0 || height <= 0 || !(dpi > 0) || !std::isfinite(dpi)) {
    Log::Error("screen: ignored size {} x {} at {} dpi; sizes and density must be positive", width,
               height, dpi);
    return;
  }
  s_.width = width;
  s_.height = height;
  s_.dpi = dpi;
  // A square screen keeps whatever orientation it had.
  if (height > width && !IsPortrait(s_.orientation)) s_.orientation = ScreenOrientation::Portrait;
  if (width > height && !IsLandscape(s_.orientation)) {
    s_.orientation = ScreenOrientation::LandscapeLeft;
  }
}

void Screen::SetOrientation(ScreenOrientation orientation) {
  // AutoRotation is neither portrait nor landscape, so it never swaps. Turning 540 x 960 to
  // LandscapeLeft gives 960 x 540; a square stays as it is.
  const bool swap = (IsPortrait(orientation) && s_.width > s_.height) ||
                    (IsLandscape(orientation) && s_.height > s_.width);
  if (swap) std::swap(s_.width, s_.height);
  s_.orientation = orientation;
}

void Screen::SetSleepTimeout(int timeout) {
  // The two SleepTimeout values are negative, so they must be exempted from the positive-seconds
  // test; zero is refused.
  if (timeout <= 0 && timeout != SleepTimeout::NeverSleep &&
      timeout != SleepTimeout::SystemSetting) {
    Log::Error("screen: ignored sleep time-out {}; use seconds or a SleepTimeout value", timeout);
    return;
  }
  s_.sleepTimeout = timeout;
}

}  // namespace engine
