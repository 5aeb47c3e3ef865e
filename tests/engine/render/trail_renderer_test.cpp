/*
 * Tests which points a TrailRenderer records as its object moves, when it drops them and how the
 * drawn streak tapers. Fly() moves the arrow and steps the world frame by frame; the tests then
 * read trail.points(), oldest first, or the vertices in the last frame.
 */
#include "engine/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class TrailTest : public RenderTest {
 protected:
  TrailTest() : arrow(Make("Arrow")), trail(*arrow.AddComponent<TrailRenderer>()) {}

  // Moves the arrow `step` along +x before each of `frames` frames.
  void Fly(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      // Moving first lets the frame that follows record the new place.
      arrow.transform().Translate({step, 0, 0}, Space::World);
      tw.Frames(1);
    }
  }
  double OldestAge() const { return Time::time() - trail.points().front().time; }

  // Must stay declared before trail: members are initialised in declaration order, and trail is
  // made from arrow.
  GameObject& arrow;
  TrailRenderer& trail;
};

TEST_F(TrailTest, ATrailKeepsOnlyThePointsYoungerThanItsTime) {
  // Ages run from 0 to 30/60 = 0.5, which makes 31 points; 31/60 = 0.517 is too old. As 0.51 lies
  // between two frames, rounding cannot shift the count.
  trail.time = 0.51f;
  Fly(60, 0.5f);
  ASSERT_EQ(trail.points().size(), 31u) << "one point a frame for 0.51 s at 60 frames a second";
  for (const TrailPoint& p : trail.points()) EXPECT_LT(Time::time() - p.time, 0.51);
  EXPECT_GE(OldestAge() + kFrame, 0.51) << "no younger point was dropped";
  EXPECT_EQ(trail.points().back().position, arrow.transform().position())
      << "the newest is where the arrow is";
  // The arrow is at 60 * 0.5 = 30 and the oldest point is 30 frames back: 30 - 15 = 15.
  EXPECT_FLOAT_EQ(trail.points().front().position.x, 15);

  Fly(40, 0);
  EXPECT_LE(trail.points().size(), 1u) << "a still arrow leaves no streak";
  EXPECT_TRUE(system().lastFrame().trails.empty()) << "one point cannot be drawn";
}

TEST_F(TrailTest, PointsAreRecordedOnlyOnceTheArrowMovedFarEnough) {
  trail.minVertexDistance = 0.1f;
  trail.time = 10;
  // Two steps cover 0.08, three 0.12, so points come with frames 1, 4, 7 and so on to 28: ten.
  Fly(30, 0.04f);
  const auto& points = trail.points();
  ASSERT_EQ(points.size(), 10u) << "every third frame at 0.04 a frame";
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float gap = math::Distance(points[i - 1].position, points[i].position);
    EXPECT_GE(gap, 0.1f - 1e-5f);
    EXPECT_LT(gap, 0.14f) << "recorded as soon as it is far enough";
  }
}

TEST_F(TrailTest, TheDrawnStreakNarrowsAndFadesFromTheNewestToTheOldestPoint) {
  trail.time = 0.5f;
  trail.startWidth = 0.2f;
  trail.endWidth = 0.05f;
  trail.color = {1, 1, 1, 0.9f};
  Fly(45, 0.3f);
  const RenderFrame& f = system().lastFrame();
  ASSERT_EQ(f.trails.size(), 1u);
  EXPECT_EQ(f.trails[0].renderer, trail.id());
  const std::vector<TrailVertex>& v = f.trails[0].vertices;
  ASSERT_EQ(v.size(), trail.points().size());
  EXPECT_FLOAT_EQ(v.back().width, 0.2f);
  EXPECT_FLOAT_EQ(v.back().color.a, 0.9f);
  // The oldest point may be up to a frame short of 0.5 s, so it only comes near the end width and
  // zero alpha.
  EXPECT_NEAR(v.front().width, 0.05f, 0.01f);
  EXPECT_NEAR(v.front().color.a, 0, 0.05f);
  for (std::size_t i = 1; i < v.size(); ++i) {
    EXPECT_GT(v[i].width, v[i - 1].width) << "wider towards the newest";
    EXPECT_GT(v[i].color.a, v[i - 1].color.a);
  }
}

TEST_F(TrailTest, NotEmittingLetsTheStreakAgeOutAndSwitchingOffClearsIt) {
  trail.time = 0.25f;
  Fly(20, 0.5f);
  trail.emitting = false;
  const std::size_t before = trail.points().size();
  Fly(5, 0.5f);
  EXPECT_LT(trail.points().size(), before) << "old points still drop off";
  EXPECT_LT(trail.points().back().position.x, arrow.transform().position().x)
      << "nothing new recorded";
  // Now 25 frames, 0.42 s, have passed without recording, longer than the 0.25 s a point lasts.
  Fly(20, 0.5f);
  EXPECT_TRUE(trail.points().empty());

  trail.emitting = true;
  Fly(5, 0.5f);
  trail.Clear();
  EXPECT_TRUE(trail.points().empty());

  Fly(5, 0.5f);
  trail.SetEnabled(false);
  EXPECT_TRUE(trail.points().empty()) << "a switched-off trail forgets its streak";
  // Moved while off: the single point at y = 50 shows that no streak joins the old place to the
  // new.
  arrow.transform().SetPosition({0, 50, 0});
  tw.Frames(1);
  trail.SetEnabled(true);
  Fly(1, 0.5f);
  ASSERT_EQ(trail.points().size(), 1u);
  EXPECT_FLOAT_EQ(trail.points().front().position.y, 50) << "it starts again from where it is";
}

}  // namespace
}  // namespace engine::testing
