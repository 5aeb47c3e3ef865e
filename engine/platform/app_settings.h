// Frame pacing the window player honours: the target frame rate and the vertical-sync
// interval. Plain stored values; headless runs step a manual clock and ignore them.
// Main thread only.
#pragma once

namespace engine {
namespace detail {
struct AppSettingsState {
  int targetFrameRate = -1;
};
struct QualitySettingsState {
  int vSyncCount = 1;
};
}  // namespace detail

class AppSettings {
 public:
  // The platform's own pace.
  static constexpr int kDefaultFrameRate = detail::AppSettingsState{}.targetFrameRate;

  // Frames per second the player aims for, or kDefaultFrameRate. Ignored while vSyncCount
  // is not 0, as on desktops.
  static int targetFrameRate() { return s_.targetFrameRate; }
  // A positive rate or kDefaultFrameRate; anything else is logged and ignored.
  static void SetTargetFrameRate(int framesPerSecond);
  static void Reset() { s_ = detail::AppSettingsState{}; }

 private:
  static inline detail::AppSettingsState s_{};
};

class QualitySettings {
 public:
  static constexpr int kMaxVSyncCount = 4;

  // Display refreshes per frame; 0 turns vertical sync off.
  static int vSyncCount() { return s_.vSyncCount; }
  // 0 to kMaxVSyncCount; anything else is logged and ignored.
  static void SetVSyncCount(int count);
  static void Reset() { s_ = detail::QualitySettingsState{}; }

 private:
  static inline detail::QualitySettingsState s_{};
};

}  // namespace engine
