// Building the mesh from authored boxes and querying it.
#include "engine/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/navigation/nav_mesh_data.h"
#include "tests/engine/navigation/nav_test_level.h"
#include "tests/support/test_world.h"

namespace engine::tests {
namespace {

// Taken from the default build settings, so the expected clearances and tolerances follow when
// those change.
constexpr float kRadius = NavBuildSettings{}.agentRadius;
constexpr float kCell = NavBuildSettings{}.cellSize;

// The least horizontal distance between the polyline (sampled every 2 cm) and the footprint.
float Clearance(const std::vector<Vector3>& corners, const Vector3& centre, const Vector3& size) {
  // Fewer than two corners leave this at infinity, which would pass any lower bound, so callers
  // check the number of corners first.
  float least = std::numeric_limits<float>::infinity();
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const Vector3 a = corners[i - 1], b = corners[i];
    // The added 1 keeps the count above zero, so two equal corners do not divide by zero below. It
    // also keeps the spacing at 2 cm or less.
    const int steps = static_cast<int>(glm::length(b - a) / 0.02f) + 1;
    for (int s = 0; s <= steps; ++s) {
      const Vector3 p = glm::mix(a, b, static_cast<float>(s) / steps);
      least = std::min(least, FootprintDistance(p, centre, size));
    }
  }
  return least;
}

class NavMeshTest : public ::testing::Test {
 protected:
  testing::TestWorld tw;
};

TEST_F(NavMeshTest, IsBuiltWhenItsSceneActivates) {
  Scene& level = tw.world().CreateScene("Level");
  AddGround(&level);
  AddWall({0, 0, 0}, {1, 2, 10}, &level);
  // Added 0.6 m above the ground while the scene is inactive, so the height checked at the end
  // shows that activation placed it.
  NavMeshAgent& agent = AddAgent({-5, 0.6f, 0}, &level);
  Vector3 hit;
  EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 0}, 0.5f, hit))
      << "a scene still loading has no say";

  tw.world().ActivateScene(level);

  EXPECT_TRUE(Nav().hasMesh());
  EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, 0.5f, hit));
  // Placed by the build, before any frame.
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(agent.transform().position().y, 0, 0.15f);
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestWalkablePoint) {
  // Neither Build nor a frame follows: the first query must already see these boxes.
  AddGround();
  AddWall({0, 0, 0}, {1, 2, 4});
  struct Case {
    const char* what;
    Vector3 point;
    float maxDistance;
    bool found;
    Vector3 expected;
  };
  // The wall's side is at x = 0.5 and the mesh starts kRadius further out. A point at 0.55 is
  // therefore off the mesh although it is outside the wall, and is found only with enough reach.
  const Case cases[] = {
      {"on the ground", {4, 0, 4}, 0.2f, true, {4, 0, 4}},
      {"above the ground", {4, 0.8f, 4}, 1, true, {4, 0, 4}},
      {"inside the wall", {0, 0, 0}, 0.3f, false, {}},
      {"against the wall, inside its clearance", {0.55f, 0, 0}, 0.05f, false, {}},
      {"beside the wall, within reach of the edge",
       {0.5f, 0, 0},
       0.6f,
       true,
       {0.5f + kRadius, 0, 0}},
      {"off the level", {40, 0, 0}, 2, false, {}},
      {"a negative distance", {4, 0, 4}, -1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts far from every expected point, so a result that was never written cannot pass.
    Vector3 hit(-99);
    ASSERT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, hit), c.found);
    if (c.found) {
      EXPECT_NEAR(hit.x, c.expected.x, kCell);
      EXPECT_NEAR(hit.y, c.expected.y, 0.12f);
      EXPECT_NEAR(hit.z, c.expected.z, kCell);
      // Being near the expected point is not enough; the hit must also lie within the distance
      // asked for.
      EXPECT_LE(glm::length(hit - c.point), c.maxDistance + 1e-4f);
    }
  }
}

TEST_F(NavMeshTest, PathGoesAroundAWallAndKeepsItsClearance) {
  AddGround();
  const Vector3 wallCentre(0, 0, 0), wallSize(1, 2, 10);
  AddWall(wallCentre, wallSize);
  const Vector3 from(-5, 0, 0), to(5, 0, 0);

  std::vector<Vector3> corners;
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, corners));

  // Also guards the clearance check below, which would mean nothing for a path without segments.
  ASSERT_GE(corners.size(), 3u) << "a straight line would cross the wall";
  EXPECT_LT(Flat(corners.front(), from), 0.05f);
  EXPECT_LT(Flat(corners.back(), to), 0.05f);
  // Around the end of the wall and back: at least twice the diagonal to its corner.
  EXPECT_GT(NavPathLength(corners), 2 * std::hypot(5.f, 5.f));
  // Voxels round the clearance by up to a cell.
  EXPECT_GE(Clearance(corners, wallCentre, wallSize), kRadius - kCell);
}

TEST_F(NavMeshTest, AOneMetreGapBetweenObstaclesStaysWalkable) {
  AddGround();
  // Two walls across the level, 1 m apart; where the gap falls on the voxel grid varies.
  for (const float offset : {0.f, 0.05f, 0.1f, 0.37f}) {
    SCOPED_TRACE(offset);
    // The walls end at z = -0.5 and 0.5, shifted by the offset, so the gap is centred on the line
    // from x = -5 to 5. Straight through is 10 m.
    NavObstacle& left = AddWall({0, 0, -7.5f + offset}, {1, 2, 14});
    NavObstacle& right = AddWall({0, 0, 7.5f + offset}, {1, 2, 14});
    std::vector<Vector3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, offset}, {5, 0, offset}, corners));
    EXPECT_LT(NavPathLength(corners), 10.5f) << "the way through the gap, not around";
    // The old pair has to go before the next offset, or its walls would narrow the new gap.
    Destroy(left.gameObject());
    Destroy(right.gameObject());
    tw.Frames(1);
  }
}

TEST_F(NavMeshTest, TurnedObstaclesAreCutOutAlongTheirOwnSides) {
  AddGround();
  // A 1 x 6 m wall turned 45 degrees: its bounding square covers much that it does not.
  AddWall({0, 0, 0}, {1, 2, 6}, nullptr, 45);
  Vector3 hit;
  // (1, 0, 1) is 1.41 m along the wall, within its half length of 3.
  EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, 0.2f, hit)) << "on the wall's long axis";
  // This point is 2.55 m from the middle, square to the wall, whose half width is 0.5. The
  // bounding square reaches (3 + 0.5) * 0.707 = 2.47 on each axis, so a cut along it would remove
  // the point.
  EXPECT_TRUE(NavMesh::SamplePosition({1.8f, 0, -1.8f}, 0.2f, hit)) << "inside its bounding square";
}

TEST_F(NavMeshTest, WalkableBoxesFollowTheirTransforms) {
  // A raised platform, scaled and moved by its object, beside the ground.
  AddGround(nullptr, {10, 0.2f, 10});
  NavWalkable& deck = AddGround(nullptr, {1, 1, 1}, {20, 0, 0});
  // Scaled, the 1 m cube is 4 m wide and 0.6 m high, so its top is half of that, 0.3 m, above its
  // centre at 0.2.
  deck.transform().SetLocalScale({4, 0.6f, 4});
  deck.transform().SetPosition({20, 0.5f - 0.3f, 0});  // top at 0.5 m
  // The deck was moved after it was added, so the mesh is built on demand to take in its final
  // place.
  ASSERT_TRUE(Nav().Build());
  Vector3 hit;
  ASSERT_TRUE(NavMesh::SamplePosition({20, 1, 0}, 1, hit));
  EXPECT_NEAR(hit.y, 0.5f, 0.12f);
  // The deck spans x 18 to 22, so x = 23 is 1 m away with a reach of 0.5.
  EXPECT_FALSE(NavMesh::SamplePosition({23, 0.5f, 0}, 0.5f, hit)) << "beyond the scaled deck";
}

TEST_F(NavMeshTest, UnreachablePointsGiveAPartialPathAndFalse) {
  AddGround();
  // A closed pen around (8, 0, 8), walkable inside but cut off.
  AddWall({8, 0, 6}, {5, 2, 1});
  AddWall({8, 0, 10}, {5, 2, 1});
  AddWall({6, 0, 8}, {1, 2, 3});
  AddWall({10, 0, 8}, {1, 2, 3});
  Vector3 hit;
  // Shows that the path below fails because the floor is cut off, not because the target is off
  // the mesh.
  ASSERT_TRUE(NavMesh::SamplePosition({8, 0, 8}, 0.2f, hit)) << "the pen's floor is walkable";

  std::vector<Vector3> corners;
  // False means the target was not reached, but the corners still lead to where the path had to
  // end.
  EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, -5}, {8, 0, 8}, corners));
  ASSERT_FALSE(corners.empty());
  EXPECT_FALSE(OverFootprint(corners.back(), {8, 0, 8}, {5, 0, 5})) << "it ends outside the pen";

  // `corners` still holds the partial path here, so the call must empty it, not just leave it
  // alone.
  EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, -5}, {60, 0, 0}, corners));
  EXPECT_TRUE(corners.empty()) << "an end off the mesh gives no path at all";
}

TEST_F(NavMeshTest, FollowsObstaclesComingAndGoingAndRebuildsOnDemand) {
  AddGround();
  const Vector3 from(-5, 0, 0), to(5, 0, 0);
  std::vector<Vector3> corners;
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, corners));
  EXPECT_LT(NavPathLength(corners), 10.1f);

  NavObstacle& wall = AddWall({0, 0, 0}, {1, 2, 10});
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, corners));
  // The shortest way round an end of the wall is about 14.5 m, against 10 m before.
  EXPECT_GT(NavPathLength(corners), 14) << "an obstacle enabled after the build counts";

  // Moved: baked in until the next build.
  wall.transform().SetPosition({0, 1, 8});  // now z 3..13
  Vector3 hit;
  // The moved wall no longer covers this point, but the mesh still has the hole from its old
  // place.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 0.2f, hit));
  ASSERT_TRUE(Nav().Build());
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 0.2f, hit));

  // Unlike a move, this takes effect without a call to Build. The path asked for next runs along z
  // = 8, through the middle of the wall's new place, and is 6 m long if straight.
  wall.SetEnabled(false);
  ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, 8}, {3, 0, 8}, corners));
  EXPECT_LT(NavPathLength(corners), 6.1f) << "a disabled obstacle no longer blocks";
}

TEST_F(NavMeshTest, WithoutWalkablesThereIsNoMeshAndQueriesFindNothing) {
  // An obstacle alone gives nothing to walk on, so the build reports failure.
  AddWall({0, 0, 0}, {1, 2, 1});
  EXPECT_FALSE(Nav().Build());
  EXPECT_FALSE(Nav().hasMesh());
  Vector3 hit;
  // Starts with a corner in it, so the check at the end shows that a failed query empties the
  // list.
  std::vector<Vector3> corners{{1, 2, 3}};
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 100, hit));
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, corners));
  EXPECT_TRUE(corners.empty());
}

}  // namespace
}  // namespace engine::tests
