// HapticFeedback: the stand-in of the platform's haptic-feedback plug-in. It vibrates nothing
// and records every pulse it is asked for, with its kind and the real time it was asked at,
// so the headless runner and tests can see what the player would have felt. The game only
// uses the medium impact; the other kinds exist because the plug-in offers them.
//
// It is the engine's haptics service while a scope is open over it
// (engine::ServiceScope<engine::HapticsService>); the composition root owns both. With no
// scope open the engine is on its recording default. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/platform/haptics_service.h"

namespace sdk::haptics {

// The plug-in's pulse kinds.
enum class HapticType {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact
};

// One pulse as it was asked for.
struct HapticPulse {
  HapticType type = HapticType::MediumImpact;
  double realTime = 0;  // engine::Time::realtimeSinceStartup() when asked, seconds
};

class HapticFeedback final : public engine::HapticsService {
 public:
  // The engine's impact strengths map to the plug-in's impact kinds.
  void Impact(engine::HapticStrength strength) override;
  // A pulse of any kind, as the plug-in's own entry point takes it.
  void Haptic(HapticType type);

  // Every pulse asked for, oldest first.
  const std::vector<HapticPulse>& pulses() const { return pulses_; }
  std::size_t Count(HapticType type) const;
  void Clear() { pulses_.clear(); }

 private:
  std::vector<HapticPulse> pulses_;
};

}  // namespace sdk::haptics
