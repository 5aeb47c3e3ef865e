/*
 * Puts the haptics plug-in in place as the engine's haptics service and checks that impacts asked
 * of the service end up in the plug-in's own record, in order and with their time. A pulse asked
 * of the plug-in directly joins the same record.
 */
#include "sdk/haptics/haptic_feedback.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/platform/haptics_service.h"
#include "tests/support/test_world.h"

namespace sdk::haptics {
namespace {

TEST(HapticFeedback, InUseItRecordsTheGamesImpactsWithTheirKindAndTime) {
  engine::testing::TestWorld tw;
  // The default recorder is shared, so it is emptied first for the zero count at the end to mean
  // something.
  engine::RecordingHaptics::Default().Clear();
  HapticFeedback plugin;
  engine::ServiceScope<engine::HapticsService> inUse(plugin);
  tw.Advance(0.5);
  // No frame passes between this reading and the impacts, so the recorded time must equal it.
  const double askedAt = engine::Time::realtimeSinceStartup();

  engine::HapticsService::Current().Impact(engine::HapticStrength::Medium);
  engine::HapticsService::Current().Impact(engine::HapticStrength::Light);
  engine::HapticsService::Current().Impact(engine::HapticStrength::Heavy);
  plugin.Haptic(HapticType::Success);

  ASSERT_EQ(plugin.pulses().size(), 4u);
  EXPECT_EQ(plugin.pulses()[0].type, HapticType::MediumImpact);
  EXPECT_DOUBLE_EQ(plugin.pulses()[0].realTime, askedAt);
  EXPECT_EQ(plugin.pulses()[1].type, HapticType::LightImpact);
  EXPECT_EQ(plugin.pulses()[2].type, HapticType::HeavyImpact);
  EXPECT_EQ(plugin.Count(HapticType::MediumImpact), 1u);
  EXPECT_EQ(plugin.Count(HapticType::Success), 1u);
  EXPECT_EQ(engine::RecordingHaptics::Default().impacts().size(), 0u)
      << "a plug-in in use takes the pulses instead of the engine's default";
}

}  // namespace
}  // namespace sdk::haptics
