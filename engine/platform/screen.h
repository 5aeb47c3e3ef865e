// The screen the game draws on: size in pixels, density and orientation, set by whoever
// owns the surface (the window player on resize, the headless runner, tests), and the
// sleep time-out the window player honours. Main thread only.
//
// The default is a 540 x 960 portrait screen at 160 dpi: the game is designed for phones
// held upright, so headless runs and tests lay the UI out as on a small phone unless they
// say otherwise.
#pragma once

namespace engine {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

namespace detail {
struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = 160;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int sleepTimeout = SleepTimeout::SystemSetting;
};
}  // namespace detail

class Screen {
 public:
  static constexpr int kDefaultWidth = detail::ScreenState{}.width;
  static constexpr int kDefaultHeight = detail::ScreenState{}.height;
  static constexpr float kDefaultDpi = detail::ScreenState{}.dpi;

  static int width() { return s_.width; }    // pixels
  static int height() { return s_.height; }  // pixels
  static float dpi() { return s_.dpi; }      // dots per inch
  static ScreenOrientation orientation() { return s_.orientation; }
  // Seconds of no input before the display may dim, or a SleepTimeout value.
  static int sleepTimeout() { return s_.sleepTimeout; }

  // A new size and density. The orientation follows the shape: a taller screen is portrait,
  // a wider one landscape, keeping the current variant (upside down, right) when it still
  // fits. Sizes or a density that are not positive are logged and ignored.
  static void Set(int width, int height, float dpi);
  // Turns the screen: width and height swap when the new orientation has the other shape.
  // AutoRotation keeps the size.
  static void SetOrientation(ScreenOrientation orientation);
  // Seconds (> 0) or a SleepTimeout value; anything else is logged and ignored.
  static void SetSleepTimeout(int timeout);
  // Back to the defaults (a new run, a test).
  static void Reset() { s_ = detail::ScreenState{}; }

 private:
  static inline detail::ScreenState s_{};
};

}  // namespace engine
