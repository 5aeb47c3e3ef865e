/*
 * Checks that deferred callbacks are run by the frame loop, in due order and on real time. Each
 * test creates a TestWorld, schedules through the static Delivery functions, then steps frames and
 * looks at what ran.
 */
#include "sdk/common/delivery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "tests/support/test_world.h"

namespace sdk {
namespace {

TEST(Delivery, AnswersComeOnALaterFrameNeverInsideTheCall) {
  engine::testing::TestWorld world(0.1);
  // Stepping to frame 1 first makes the expected frame 2 distinct from the initial 0, which means
  // "not run".
  world.Frames(1);
  std::uint64_t ranAt = 0;
  Delivery::NextFrame([&] { ranAt = engine::Time::frameCount(); });
  EXPECT_EQ(ranAt, 0u);
  world.Frames(1);
  EXPECT_EQ(ranAt, 2u);
}

TEST(Delivery, ADelayedTaskWaitsForThatMuchEngineRealTimeEvenWhenTheGameIsPaused) {
  // 0.125 is exact in binary: three frames give 0.375, the fourth exactly 0.5.
  engine::testing::TestWorld world(0.125);
  engine::Time::SetTimeScale(0);
  double ranAt = -1;
  Delivery::After(0.5, [&] { ranAt = engine::Time::realtimeSinceStartup(); });
  world.Frames(3);
  EXPECT_LT(ranAt, 0);
  world.Frames(1);
  EXPECT_DOUBLE_EQ(ranAt, 0.5);
}

TEST(Delivery, TasksWithTheSameDelayKeepTheirOrder) {
  engine::testing::TestWorld world(0.1);
  std::vector<std::string> order;
  Delivery::After(0.3, [&] { order.push_back("a"); });
  Delivery::After(0.3, [&] { order.push_back("b"); });
  Delivery::NextFrame([&] { order.push_back("now"); });
  world.Advance(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"now", "a", "b"}));
}

TEST(Delivery, TasksStillWaitingWhenTheWorldEndsNeverRun) {
  bool ran = false;
  {
    engine::testing::TestWorld world(0.1);
    Delivery::After(5, [&] { ran = true; });
    world.Advance(1);
  }
  // Ten seconds in a second world would bring the five-second task due if it had survived the
  // first.
  engine::testing::TestWorld next(0.1);
  next.Advance(10);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace sdk
