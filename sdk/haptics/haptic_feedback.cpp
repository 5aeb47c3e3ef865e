/*
 * Records haptic requests in a list: Impact translates the engine's strength and hands it to
 * Haptic, which appends the pulse with its time, and Count tallies one kind from that list.
 */
#include "sdk/haptics/haptic_feedback.h"

#include <algorithm>

#include "engine/core/time.h"

namespace sdk::haptics {

void HapticFeedback::Impact(engine::HapticStrength strength) {
  // There is no default case, so a value outside these three records nothing.
  switch (strength) {
    case engine::HapticStrength::Light:
      Haptic(HapticType::LightImpact);
      return;
    case engine::HapticStrength::Medium:
      Haptic(HapticType::MediumImpact);
      return;
    case engine::HapticStrength::Heavy:
      Haptic(HapticType::HeavyImpact);
      return;
  }
}

void HapticFeedback::Haptic(HapticType type) {
  pulses_.push_back(HapticPulse{type, engine::Time::realtimeSinceStartup()});
}

std::size_t HapticFeedback::Count(HapticType type) const {
  return static_cast<std::size_t>(std::count_if(
      pulses_.begin(), pulses_.end(), [type](const HapticPulse& p) { return p.type == type; }));
}

}  // namespace sdk::haptics
