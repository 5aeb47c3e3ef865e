/*
 * Runs the medium pulse against a recording plugin, lent as the haptics service for the length of
 * the test, and checks that the stored vibration setting decides both the return value and what
 * reaches the plugin.
 */
#include "shell/data/haptics.h"

#include <gtest/gtest.h>

#include "engine/platform/haptics_service.h"
#include "sdk/haptics/haptic_feedback.h"
#include "tests/shell/data/shell_fixture.h"

namespace game::testing {
namespace {

using HapticsTest = ShellTest;

TEST_F(HapticsTest, AMediumPulseReachesThePluginOnlyWhileVibrationIsOn) {
  sdk::haptics::HapticFeedback plugin;
  engine::ServiceScope<engine::HapticsService> inUse(plugin);
  struct Case {
    const char* setting;
    int stored;  // -1: never set
    bool pulses;
  };
  const Case cases[] = {
      {"fresh install", -1, true}, {"on", 1, true}, {"off", 0, false}, {"unreadable", 2, false}};
  for (const Case& c : cases) {
    plugin.Clear();
    // The rows share one store, so the row that leaves the key unwritten has to come first.
    if (c.stored >= 0) store_.SetInt("KeyVibrate", c.stored);
    EXPECT_EQ(Haptics::Medium(), c.pulses) << c.setting;
    EXPECT_EQ(plugin.Count(sdk::haptics::HapticType::MediumImpact), c.pulses ? 1u : 0u)
        << c.setting;
    // The total over all types shows that no other kind of pulse was sent along.
    EXPECT_EQ(plugin.pulses().size(), c.pulses ? 1u : 0u) << c.setting;
  }
}

}  // namespace
}  // namespace game::testing
