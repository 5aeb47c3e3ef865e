/*
 * Range checks in front of two static values: a bad argument is logged and the earlier value
 * stays.
 */
#include "engine/platform/app_settings.h"

#include "engine/core/log.h"

namespace engine {

void AppSettings::SetTargetFrameRate(int framesPerSecond) {
  // The default is -1, so it is let past the positive-only test; 0 and -2 are refused.
  if (framesPerSecond <= 0 && framesPerSecond != kDefaultFrameRate) {
    Log::Error("app settings: ignored target frame rate {}; use a positive rate or {}",
               framesPerSecond, kDefaultFrameRate);
    return;
  }
  s_.targetFrameRate = framesPerSecond;
}

void QualitySettings::SetVSyncCount(int count) {
  if (count < 0 || count > kMaxVSyncCount) {
    Log::Error("quality settings: ignored vSyncCount {}; use 0 to {}", count, kMaxVSyncCount);
    return;
  }
  s_.vSyncCount = count;
}

}  // namespace engine
