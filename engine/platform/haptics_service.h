// Vibration feedback as the game asks for it; the device service behind it lives in sdk/.
// The game reaches whichever service is in use through HapticsService::Current(). Main
// thread only.
#pragma once

#include <vector>

#include "engine/core/service_scope.h"

namespace engine {

enum class HapticStrength { Light, Medium, Heavy };

class HapticsService {
 public:
  // Close its scopes first; one left open is dropped (a misuse).
  virtual ~HapticsService();
  virtual void Impact(HapticStrength strength) = 0;

  // The service of the innermost open engine::ServiceScope<HapticsService>, else the
  // recording default; never null.
  static HapticsService& Current();
};

// Plays nothing and remembers every impact: the service until sdk/ provides one, and a
// probe for tests.
class RecordingHaptics final : public HapticsService {
 public:
  void Impact(HapticStrength strength) override { impacts_.push_back(strength); }
  const std::vector<HapticStrength>& impacts() const { return impacts_; }
  void Clear() { impacts_.clear(); }

  // The instance Current() falls back to.
  static RecordingHaptics& Default();

 private:
  std::vector<HapticStrength> impacts_;
};

}  // namespace engine
