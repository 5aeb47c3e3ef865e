// The aiming math of the built-in player: view angles and the camera rotation agree, and the
// view it solves for sends the arrow, on the bow's own flight model, through the target.
#include "game/autoplay/aim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::aim {
namespace {

using engine::Vector3;

// The shipped bow: the nocking point below and right of the eye, the aim point raised far
// ahead, 45 m/s.
Launcher ShippedBow() {
  Launcher bow;
  bow.eye = {0, 2.3f, 0};
  bow.rope = {0.07f, -0.25f, 0.55f};
  bow.aimPoint = {0, 1, 25};
  bow.speed = 45;
  bow.gravity = 9.81f;
  return bow;
}

TEST(ViewAngles, MatchTheCameraRotationTheyNameBothWays) {
  const struct {
    ViewAngles view;
    Vector3 forward;
  } cases[] = {
      {{0, 0}, {0, 0, 1}},
      {{90, 0}, {1, 0, 0}},  // positive yaw turns right
      {{-90, 0}, {-1, 0, 0}},
      {{0, 30}, {0, 0.5f, std::sqrt(3.f) / 2}},  // positive elevation looks up
      {{180, -45}, {0, -std::sqrt(0.5f), -std::sqrt(0.5f)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "yaw " << c.view.yaw << ", elevation " << c.view.elevation);
    const Vector3 forward = RotationOf(c.view) * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.x, c.forward.x, 1e-5f);
    EXPECT_NEAR(forward.y, c.forward.y, 1e-5f);
    EXPECT_NEAR(forward.z, c.forward.z, 1e-5f);
    const ViewAngles back = AnglesOf(c.forward);
    EXPECT_NEAR(std::remainder(back.yaw - c.view.yaw, 360.f), 0, 1e-3f);
    EXPECT_NEAR(back.elevation, c.view.elevation, 1e-3f);
    const Vector3 right = RotationOf(c.view) * Vector3(1, 0, 0);
    EXPECT_NEAR(right.y, 0, 1e-5f) << "the camera never rolls";
  }
}

TEST(Solve, TheSolvedFlightPassesThroughTheTargetWhereverItStands) {
  const Launcher bow = ShippedBow();
  // Near and far, ahead, to the sides, behind, below the eye and above it.
  const Vector3 targets[] = {{0, 0.9f, 5},   {0, 0.9f, 20}, {-6, 0.9f, 8}, {7, 0.9f, 17},
                             {3, 0.9f, -10}, {-12, 3, 30},  {0.5f, 6, 12}, {10, 0.9f, 2}};
  for (const Vector3& target : targets) {
    SCOPED_TRACE(::testing::Message()
                 << "target " << target.x << ", " << target.y << ", " << target.z);
    const auto flight = Solve(bow, target);
    ASSERT_TRUE(flight);
    EXPECT_NEAR(glm::length(flight->velocity), bow.speed, 1e-3f);
    const Vector3 at = PositionAt(*flight, bow.gravity, flight->seconds);
    EXPECT_LT(glm::length(at - target), 0.005f);
    // The flight is the one the bow makes from that view.
    const Flight loosed = FlightFrom(bow, flight->view);
    EXPECT_LT(glm::length(loosed.start - flight->start), 1e-4f);
    EXPECT_LT(glm::length(loosed.velocity - flight->velocity), 1e-3f);
  }
}

TEST(Solve, WithoutOffsetsOrGravityTheViewLooksStraightAtTheTarget) {
  Launcher bow;
  bow.eye = {1, 2, 3};
  bow.rope = {0, 0, 0};
  bow.aimPoint = {0, 0, 10};
  bow.gravity = 0;
  const Vector3 target(6, 7, 8);
  const auto flight = Solve(bow, target);
  ASSERT_TRUE(flight);
  const ViewAngles straight = AnglesOf(target - bow.eye);
  EXPECT_NEAR(flight->view.yaw, straight.yaw, 1e-3f);
  EXPECT_NEAR(flight->view.elevation, straight.elevation, 1e-3f);
  EXPECT_NEAR(flight->seconds, glm::length(target - bow.eye) / bow.speed, 1e-5f);
}

TEST(Solve, GravityMakesTheViewAimAboveTheStraightLine) {
  Launcher bow = ShippedBow();
  bow.rope = {0, 0, 0};
  bow.aimPoint = {0, 0, 1};
  const Vector3 target(0, 2.3f, 40);
  const auto flight = Solve(bow, target);
  ASSERT_TRUE(flight);
  // sin(2a) = g d / v² for a target at the eye's height.
  const float expected = 0.5f * std::asin(9.81f * 40 / (45.f * 45.f)) * engine::math::kRad2Deg;
  EXPECT_NEAR(flight->view.elevation, expected, 1e-3f);
}

TEST(Solve, LeadsATargetThatMoves) {
  const Launcher bow = ShippedBow();
  const Vector3 start(-4, 0.9f, 12);
  const Vector3 velocity(2, 0, -0.5f);
  const TargetPath walking = [&](float t) { return start + velocity * t; };
  const auto flight = Solve(bow, walking);
  ASSERT_TRUE(flight);
  EXPECT_LT(
      glm::length(PositionAt(*flight, bow.gravity, flight->seconds) - walking(flight->seconds)),
      0.005f);
  const auto still = Solve(bow, start);
  ASSERT_TRUE(still);
  EXPECT_GT(flight->view.yaw, still->view.yaw + 0.5f) << "aimed ahead of the walker";
}

TEST(Solve, RefusesTargetsOutOfReach) {
  const Launcher bow = ShippedBow();
  // The longest throw at 45 m/s is about 206 m; straight up has no heading.
  EXPECT_FALSE(Solve(bow, Vector3(0, 0, 400)));
  EXPECT_FALSE(Solve(bow, Vector3(0, 150, 1)));
  Launcher still = bow;
  still.speed = 0;
  EXPECT_FALSE(Solve(still, Vector3(0, 1, 10)));
}

TEST(DragFor, IsTheTurnOverTheDegreesAPixelTurnsInAFrame) {
  const struct {
    ViewAngles turn;
    float sensitivity;
    float frame;
    engine::Vector2 pixels;
  } cases[] = {
      {{30, 0}, 4, 1 / 60.f, {450, 0}},
      {{-10, 5}, 4, 1 / 60.f, {-150, 75}},
      {{6, -3}, 2.5f, 1 / 30.f, {72, -36}},
      {{5, 5}, 0, 1 / 60.f, {0, 0}},  // a bow that does not turn needs no drag
  };
  for (const auto& c : cases) {
    const engine::Vector2 drag = DragFor(c.turn, c.sensitivity, c.frame);
    EXPECT_NEAR(drag.x, c.pixels.x, 1e-2f);
    EXPECT_NEAR(drag.y, c.pixels.y, 1e-2f);
  }
}

}  // namespace
}  // namespace game::aim
