#include "sdk/facebook/facebook.h"

#include <gtest/gtest.h>

#include <optional>

#include "sdk/common/event_log.h"
#include "sdk/facebook/sandbox.h"
#include "tests/support/test_world.h"

namespace sdk::facebook {
namespace {

class FacebookTest : public ::testing::Test {
 protected:
  engine::testing::TestWorld world{0.125};
  engine::ScopedService<EventLog> log;
  engine::ScopedService<Sandbox> sandbox;
};

TEST_F(FacebookTest, InitCompletesOnALaterFrameAndThenActivationIsRecorded) {
  int completed = 0;
  Facebook::Init([&] { ++completed; });
  EXPECT_FALSE(Facebook::IsInitialized());
  EXPECT_EQ(completed, 0);
  world.Frames(1);
  EXPECT_EQ(completed, 1);
  ASSERT_TRUE(Facebook::IsInitialized());
  Facebook::ActivateApp();
  Facebook::SetAdvertiserTrackingEnabled(true);

  const auto entries = log.Entries(kServiceFacebook);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].kind, "init");
  EXPECT_EQ(entries[1].kind, "activate_app");
  EXPECT_EQ(entries[1].name, "fb_mobile_activate_app");
  EXPECT_EQ(entries[2].name, "advertiser_tracking_enabled");
  EXPECT_EQ(*entries[2].Param("value"), EventValue(std::int64_t{1}));
}

TEST_F(FacebookTest, AFailedInitStillCompletesAndActivationIsRefused) {
  sandbox.SetInitSucceeds(false);
  sandbox.SetInitDelay(0.5);
  bool completed = false;
  Facebook::Init([&] { completed = true; });
  world.Frames(3);
  EXPECT_FALSE(completed);
  world.Frames(1);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(Facebook::IsInitialized());
  Facebook::ActivateApp();
  Facebook::LogAppEvent("fb_mobile_level_achieved");
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(FacebookTest, AppEventsKeepTheirParametersAndAddTheValueToSum) {
  Facebook::Init();
  world.Frames(1);
  Facebook::LogAppEvent("level_up", 2.0, {{"level", 3}, {"mode", "normal"}});
  const auto events = log.Entries(kServiceFacebook, kKindEvent);
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0].params.size(), 3u);
  EXPECT_EQ(events[0].params[0].value, EventValue(std::int64_t{3}));
  EXPECT_EQ(events[0].params[2].name, "_valueToSum");
  EXPECT_EQ(events[0].params[2].value, EventValue(2.0));
}

TEST_F(FacebookTest, TheHideCallbackHearsWhetherTheGameIsShown) {
  std::optional<bool> shown;
  Facebook::Init({}, [&](bool isGameShown) { shown = isGameShown; });
  sandbox.SetGameShown(false);
  world.Frames(1);
  EXPECT_EQ(shown, false);
  sandbox.SetGameShown(true);
  world.Frames(1);
  EXPECT_EQ(shown, true);
}

}  // namespace
}  // namespace sdk::facebook
