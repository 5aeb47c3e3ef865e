#include "engine/platform/haptics_service.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class CountingHaptics final : public HapticsService {
 public:
  void Impact(HapticStrength) override { ++impacts; }
  int impacts = 0;
};

TEST(HapticsServiceTest, CallsReachTheScopedServiceAndTheDefaultOnceTheScopeCloses) {
  RecordingHaptics::Default().Clear();
  HapticsService::Current().Impact(HapticStrength::Light);
  {
    CountingHaptics device;
    ServiceScope<HapticsService> scope(device);
    HapticsService::Current().Impact(HapticStrength::Heavy);
    EXPECT_EQ(device.impacts, 1);
  }
  HapticsService::Current().Impact(HapticStrength::Medium);
  EXPECT_EQ(RecordingHaptics::Default().impacts(),
            (std::vector<HapticStrength>{HapticStrength::Light, HapticStrength::Medium}));
}

}  // namespace
}  // namespace engine
