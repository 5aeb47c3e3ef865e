// Vibration feedback as the game asks for it; the device service behind it lives in sdk/.
// The game reaches whichever service is in use through HapticsService::Current(). Main
// thread only.
#pragma once

#include <vector>

namespace engine {

enum class HapticStrength { Light, Medium, Heavy };

class HapticsService {
 public:
  // Leaves Current() on the recording default when this service was in use.
  virtual ~HapticsService();
  virtual void Impact(HapticStrength strength) = 0;

  // The service set by Use, else the recording default; never null.
  static HapticsService& Current();
  // Does not take ownership; null goes back to the default.
  static void Use(HapticsService* service);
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
