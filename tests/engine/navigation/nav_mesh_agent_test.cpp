// Agents walking the mesh: paths, arrival, stopping, switching off, turning.
#include "engine/navigation/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_data.h"
#include "tests/engine/navigation/nav_test_level.h"
#include "tests/support/test_world.h"

namespace engine::tests {
namespace {

// What remainingDistance answers without a known path, and the starting value for the searches for
// a minimum.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Ground with a 1 x 10 m wall across the straight line from `start` to `goal`.
class NavMeshAgentTest : public ::testing::Test {
 protected:
  // The ground spans 15 m each way and the wall covers x -0.5 to 0.5, z -5 to 5, so a walk from
  // start to goal has to round one of its ends. The mesh is not built here; the test that needs it
  // before adding an agent calls Build itself.
  void SetUp() override {
    AddGround();
    AddWall(wallCentre, wallSize);
  }
  // The time scale is global. Resetting it here also covers a test that an ASSERT leaves while
  // time is frozen.
  void TearDown() override { Time::SetTimeScale(1); }

  // Frames until the agent stands still at the end of its path (or `seconds` pass).
  bool WalkToEnd(NavMeshAgent& agent, double seconds = 20) {
    return tw.RunUntil([&] { return Arrived(agent); }, seconds);
  }
  // Zero velocity alone would also hold before the first step, hence the checks on the path. The
  // remaining distance runs to the end of the path, so an agent on a partial path can arrive as
  // well. With a stopping distance of 1.5, anything up to 1.56 m counts.
  static bool Arrived(const NavMeshAgent& agent) {
    return agent.hasPath() && !agent.pathPending() && agent.velocity() == Vector3(0) &&
           agent.remainingDistance() <= agent.stoppingDistance + 0.06f;
  }

  testing::TestWorld tw;
  // The tests both build the wall from these values and measure against them. The y of the centre
  // is the foot of the wall, since AddWall lifts the box by half its height.
  const Vector3 wallCentre{0, 0, 0};
  const Vector3 wallSize{1, 2, 10};
  const Vector3 start{-5, 0, 0};
  const Vector3 goal{5, 0, 0};
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
  for (const float stoppingDistance : {0.f, 1.5f}) {
    SCOPED_TRACE(stoppingDistance);
    NavMeshAgent& agent = AddAgent(start);
    agent.stoppingDistance = stoppingDistance;
    ASSERT_TRUE(agent.SetDestination(goal));

    bool enteredWall = false;
    float closestToWall = kInfinity;
    float hardestChange = 0;  // of velocity in one frame
    Vector3 lastVelocity(0);
    // Steps by single frames instead of using WalkToEnd, because the checks need every position
    // and velocity on the way. The limit of 1200 frames is 20 s at 60 frames a second.
    for (int frame = 0; frame < 60 * 20 && !Arrived(agent); ++frame) {
      tw.Frames(1);
      const Vector3 p = agent.transform().position();
      // The flag is sticky, so one frame over the wall fails the test even if the agent leaves it
      // again.
      enteredWall |= OverFootprint(p, wallCentre, wallSize);
      closestToWall = std::min(closestToWall, FootprintDistance(p, wallCentre, wallSize));
      // The length of the vector difference catches sharp turns as well as jumps in speed.
      hardestChange = std::max(hardestChange, glm::length(agent.velocity() - lastVelocity));
      lastVelocity = agent.velocity();
    }

    ASSERT_TRUE(Arrived(agent));
    EXPECT_FALSE(enteredWall);
    EXPECT_GT(closestToWall, 0.1f) << "the mesh keeps bodies off the wall";
    const float left = Flat(agent.transform().position(), goal);
    EXPECT_LE(left, stoppingDistance + 0.06f);
    // With a stopping distance of 1.5 the agent must rest between 1.25 and 1.56 m from the goal.
    // With 0 this lower bound is negative and always holds.
    EXPECT_GE(left, stoppingDistance - 0.25f)
        << "it halts at the stopping distance, not at the goal";
    // Speeding up and braking within its acceleration (8 m/s² is 0.13 m/s a frame), give or
    // take the last crawl to a halt.
    EXPECT_LT(hardestChange, 0.3f);
    // Arrived means staying put.
    const Vector3 there = agent.transform().position();
    tw.Advance(1);
    EXPECT_EQ(agent.transform().position(), there);
    EXPECT_EQ(agent.velocity(), Vector3(0));
    // Arriving does not drop the path, and Arrived depends on that.
    EXPECT_TRUE(agent.hasPath());
    // Both rounds share one world, so the agent is removed and a frame stepped before the next one
    // starts from the same place.
    Destroy(agent.gameObject());
    tw.Frames(1);
  }
}

TEST_F(NavMeshAgentTest, RemainingDistanceFollowsThePathAndShrinksAsItWalks) {
  NavMeshAgent& agent = AddAgent(start);
  EXPECT_EQ(agent.remainingDistance(), kInfinity) << "no path yet";
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_TRUE(agent.pathPending());
  EXPECT_EQ(agent.remainingDistance(), kInfinity) << "unknown while pending";

  // Asked for between frames, the path stays pending until a frame has run.
  tw.Frames(1);
  ASSERT_FALSE(agent.pathPending());
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
  std::vector<Vector3> corners;
  // A separate query from the agent's present position serves as the yardstick for its own figure.
  ASSERT_TRUE(NavMesh::CalculatePath(agent.transform().position(), goal, corners));
  EXPECT_NEAR(agent.remainingDistance(), NavPathLength(corners), 0.2f);
  // The straight line is about 10 m, so this asks for over 13. Touching the wall's corners would
  // already take 2 * hypot(4.5, 5) + 1, about 14.5 m.
  EXPECT_GT(agent.remainingDistance(), Flat(agent.transform().position(), goal) + 3)
      << "measured round the wall, not straight through it";

  float last = agent.remainingDistance();
  int samples = 0;
  // The cap of 100 samples of 0.25 s ends the loop after 25 s if the agent never arrives.
  while (!Arrived(agent) && samples < 100) {
    tw.Advance(0.25);
    ++samples;
    const float now = agent.remainingDistance();
    // The sample in which it arrives is left out of the comparison below, which demands a strict
    // decrease.
    if (Arrived(agent)) break;
    EXPECT_LT(now, last) << "after " << samples * 0.25 << " s";
    last = now;
  }
  EXPECT_TRUE(Arrived(agent));
  // More than 8 samples means the walk took over 2 s.
  EXPECT_GT(samples, 8) << "it walks, it does not jump";
}

// Sets a destination from Update, as game code does.
struct Walker : Behaviour {
  // Holds the result of the request, so a refused destination is asked for again in the next
  // Update and an accepted one is not repeated. The agent must sit on the same object, as the
  // pointer is used unchecked.
  Vector3 target{0};
  bool asked = false;
  void Update() override {
    if (!asked) asked = GetComponent<NavMeshAgent>()->SetDestination(target);
  }
};

TEST_F(NavMeshAgentTest, APathAskedForInUpdateIsKnownTheSameFrame) {
  NavMeshAgent& agent = AddAgent(start);
  auto* walker = agent.gameObject().AddComponent<Walker>();
  walker->target = goal;
  // Update asks and the path is worked out later in the same frame, so nothing is pending once the
  // frame is over.
  tw.Frames(1);
  ASSERT_TRUE(walker->asked);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());
  EXPECT_LT(agent.remainingDistance(), kInfinity);
  EXPECT_EQ(agent.destination(), goal);
}

TEST_F(NavMeshAgentTest, AFrozenAgentHoldsItsPlaceAndPathThenWalksOn) {
  struct Freeze {
    const char* what;
    // The time scale pair ignores its agent because the scale is global, while isStopped acts on
    // the one agent.
    std::function<void(NavMeshAgent&)> apply, undo;
  };
  const Freeze freezes[] = {
      {"isStopped", [](NavMeshAgent& a) { a.isStopped = true; },
       [](NavMeshAgent& a) { a.isStopped = false; }},
      {"timeScale 0", [](NavMeshAgent&) { Time::SetTimeScale(0); },
       [](NavMeshAgent&) { Time::SetTimeScale(1); }},
  };
  for (const Freeze& f : freezes) {
    SCOPED_TRACE(f.what);
    NavMeshAgent& agent = AddAgent(start);
    ASSERT_TRUE(agent.SetDestination(goal));
    tw.Advance(1);
    ASSERT_GT(glm::length(agent.velocity()), 1) << "walking before the freeze";

    f.apply(agent);
    // The freeze gets one frame to take hold before the place and distance are recorded; from then
    // on neither may change.
    tw.Frames(1);
    const Vector3 held = agent.transform().position();
    const float left = agent.remainingDistance();
    tw.Advance(1);
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_EQ(agent.velocity(), Vector3(0));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), left);

    // No new destination is set: the path kept through the freeze must be enough to finish the
    // walk.
    f.undo(agent);
    EXPECT_TRUE(WalkToEnd(agent));
    EXPECT_LT(Flat(agent.transform().position(), goal), 0.1f);
    Destroy(agent.gameObject());
    tw.Frames(1);
  }
}

TEST_F(NavMeshAgentTest, ASwitchedOffAgentIgnoresDestinationsAndStandsStill) {
  struct Off {
    const char* what;
    std::function<void(NavMeshAgent&, bool)> set;
  };
  const Off offs[] = {
      {"component disabled", [](NavMeshAgent& a, bool on) { a.SetEnabled(on); }},
      {"object inactive", [](NavMeshAgent& a, bool on) { a.gameObject().SetActive(on); }},
  };
  for (const Off& off : offs) {
    SCOPED_TRACE(off.what);
    NavMeshAgent& agent = AddAgent(start);
    ASSERT_TRUE(agent.SetDestination(goal));
    tw.Advance(0.5);

    off.set(agent, false);
    // Read straight after the switch, with no frame between, so not even one more step is
    // tolerated.
    const Vector3 there = agent.transform().position();
    // Emptied first, so that the message found below can only come from this SetDestination.
    Log::ClearRecent();
    EXPECT_FALSE(agent.SetDestination({-5, 0, 5}));
    EXPECT_TRUE(Log::Contains("destination ignored"));
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    tw.Advance(1);
    EXPECT_EQ(agent.transform().position(), there);

    // Switching on again does not bring the old path back; the agent needs a new destination.
    off.set(agent, true);
    EXPECT_FALSE(agent.hasPath()) << "switching off dropped the path";
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(WalkToEnd(agent));
    Destroy(agent.gameObject());
    tw.Frames(1);
  }
}

TEST_F(NavMeshAgentTest, UnreachableDestinations) {
  // A closed pen around (8, 0, 8), walkable inside but cut off from the rest.
  const Vector3 pen(8, 0, 8), penOutline(5, 2, 5);
  // The four walls cover x and z from 5.5 to 10.5 and leave a floor of 3 x 3 m inside, from 6.5 to
  // 9.5.
  AddWall({8, 0, 6}, {5, 2, 1});
  AddWall({8, 0, 10}, {5, 2, 1});
  AddWall({6, 0, 8}, {1, 2, 3});
  AddWall({10, 0, 8}, {1, 2, 3});
  NavMeshAgent& agent = AddAgent(start);

  // Far off the mesh: refused, nothing changes.
  EXPECT_FALSE(agent.SetDestination({60, 0, 60}));
  EXPECT_FALSE(agent.pathPending());
  tw.Advance(0.5);
  EXPECT_LT(Flat(agent.transform().position(), start), 0.01f);
  EXPECT_FALSE(agent.hasPath());

  // Inside the pen: accepted, walked as near as the mesh allows.
  ASSERT_TRUE(agent.SetDestination(pen));
  // The status is known only once a frame has worked out the path.
  tw.Frames(1);
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
  bool enteredPen = false;
  for (int frame = 0; frame < 60 * 20 && !Arrived(agent); ++frame) {
    tw.Frames(1);
    enteredPen |= OverFootprint(agent.transform().position(), pen, penOutline);
  }
  // Holds although the pen is never reached, because the distance is measured to the end of the
  // partial path.
  EXPECT_TRUE(Arrived(agent));
  EXPECT_FALSE(enteredPen);
  // The outline's corners lie hypot(2.5, 2.5) = 3.54 m from the middle, so 3.6 allows a stop close
  // to any point of the outside.
  EXPECT_LT(Flat(agent.transform().position(), pen), 3.6f) << "beside the pen, not left behind";
}

TEST_F(NavMeshAgentTest, IsPlacedOnTheMeshWhenEnabledAndWarpsOnlyOntoIt) {
  // Built before the agent is added, so that it can be placed at once. AddAgent positions the
  // object before adding the component, so it is placed from the right spot.
  ASSERT_TRUE(Nav().Build());
  NavMeshAgent& agent = AddAgent({-3, 0.7f, 4});
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(agent.transform().position().y, 0, 0.12f) << "snapped at once";

  Log::ClearRecent();
  // The ground ends at 15 m, so nothing walkable is near. The agent is left exactly where it was
  // put, not pulled onto the mesh.
  NavMeshAgent& lost = AddAgent({40, 0, 40}, nullptr, "Lost");
  EXPECT_FALSE(lost.isOnNavMesh());
  EXPECT_TRUE(Log::Contains("not near the navigation mesh"));
  EXPECT_FALSE(lost.SetDestination(goal));
  tw.Advance(0.5);
  EXPECT_EQ(lost.transform().position(), Vector3(40, 0, 40));

  EXPECT_FALSE(lost.Warp({40, 0, 41}));
  ASSERT_TRUE(lost.Warp({4, 0.5f, 4}));
  EXPECT_TRUE(lost.isOnNavMesh());
  // The full length includes height, so the 0.5 m it was warped above the ground must be gone.
  EXPECT_LT(glm::length(lost.transform().position() - Vector3(4, 0, 4)), 0.12f);

  // Warping mid-walk drops the path.
  ASSERT_TRUE(agent.SetDestination(goal));
  tw.Advance(0.5);
  ASSERT_TRUE(agent.Warp({-10, 0, -10}));
  EXPECT_FALSE(agent.hasPath());
  // Half a second more would show if the agent still walked towards the old goal.
  tw.Advance(0.5);
  EXPECT_LT(Flat(agent.transform().position(), {-10, 0, -10}), 0.01f);
}

TEST_F(NavMeshAgentTest, ResetPathHaltsTheAgent) {
  NavMeshAgent& agent = AddAgent(start);
  ASSERT_TRUE(agent.SetDestination(goal));
  tw.Advance(1);
  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), kInfinity);
  // The agent has this one frame to come to rest; after it the position must not change at all.
  tw.Frames(1);
  const Vector3 there = agent.transform().position();
  tw.Advance(1);
  EXPECT_EQ(agent.transform().position(), there);
  EXPECT_EQ(agent.velocity(), Vector3(0));
}

TEST_F(NavMeshAgentTest, MovingTheTransformFromOutsideWalksOnFromTheNewPlace) {
  NavMeshAgent& agent = AddAgent(start);
  ASSERT_TRUE(agent.SetDestination(goal));
  tw.Advance(0.5);
  // Sets the transform behind the agent's back, unlike Warp, and the destination is meant to
  // survive.
  agent.transform().SetPosition({3, 0, 8});
  tw.Frames(1);
  EXPECT_LT(Flat(agent.transform().position(), {3, 0, 8}), 0.2f) << "not dragged back";
  ASSERT_TRUE(agent.hasPath());
  // From (3, 0, 8) the straight way to the goal is hypot(2, 8), about 8.2 m, and clear of the
  // wall. The first route was over 14 m long, so a figure below 10 shows a new plan.
  EXPECT_LT(agent.remainingDistance(), 10) << "planned again from the new place";
  EXPECT_TRUE(WalkToEnd(agent));
}

TEST_F(NavMeshAgentTest, TurnsOnlyWhenAskedTo) {
  for (const bool turn : {false, true}) {
    SCOPED_TRACE(turn);
    NavMeshAgent& agent = AddAgent({-5, 0, -12});
    agent.updateRotation = turn;
    // A yaw of 180 degrees faces along the z axis, square to the walk along x, so turning and not
    // turning are easy to tell apart.
    agent.transform().SetEulerAngles({0, 180, 0});
    const Quaternion initial = agent.transform().rotation();
    // Straight along +x, clear of the wall.
    ASSERT_TRUE(agent.SetDestination({5, 0, -12}));
    tw.Advance(2);
    // Must still be walking on its 10 m way: normalising a zero velocity gives no heading.
    ASSERT_GT(glm::length(agent.velocity()), 1);
    const Vector3 heading = glm::normalize(agent.velocity());
    if (turn) {
      // A dot product of 0.95 allows about 18 degrees between facing and heading.
      EXPECT_GT(glm::dot(agent.transform().forward(), heading), 0.95f);
    } else {
      EXPECT_LT(math::Angle(agent.transform().rotation(), initial), 0.01f);
    }
    Destroy(agent.gameObject());
    tw.Frames(1);
  }
}

TEST_F(NavMeshAgentTest, AgentsKeepApartAndDoNotShoveAStoppedOne) {
  NavMeshAgent& a = AddAgent({-6, 0, -10}, nullptr, "A");
  NavMeshAgent& b = AddAgent({6, 0, -10}, nullptr, "B");
  NavMeshAgent& bystander = AddAgent({0, 0, -12}, nullptr, "Bystander");
  bystander.isStopped = true;
  // Lets the bystander settle on the mesh before its place is recorded.
  tw.Frames(1);
  const Vector3 standing = bystander.transform().position();
  // Head on, and the third one's path runs straight through the bystander.
  ASSERT_TRUE(a.SetDestination({6, 0, -10}));
  ASSERT_TRUE(b.SetDestination({-6, 0, -10}));
  NavMeshAgent& c = AddAgent({-4, 0, -12}, nullptr, "C");
  ASSERT_TRUE(c.SetDestination({4, 0, -12}));

  float closest = kInfinity;
  // Up to 600 frames, or 10 s. The gap is taken every frame, as A and B are close only while they
  // pass each other.
  for (int frame = 0; frame < 60 * 10 && !(Arrived(a) && Arrived(b) && Arrived(c)); ++frame) {
    tw.Frames(1);
    closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
  }
  EXPECT_TRUE(Arrived(a) && Arrived(b) && Arrived(c));
  // Bodies touch when their centres are the sum of both radii apart; 10 cm of overlap is allowed.
  EXPECT_GT(closest, a.radius + b.radius - 0.1f);
  EXPECT_LT(Flat(bystander.transform().position(), standing), 1e-4f);
}

TEST_F(NavMeshAgentTest, AnAgentWhoseEndIsTakenStopsBesideIt) {
  const Vector3 spot(-6, 0, -10);
  NavMeshAgent& first = AddAgent({-8, 0, -10}, nullptr, "First");
  NavMeshAgent& second = AddAgent({-6, 0, -5}, nullptr, "Second");
  ASSERT_TRUE(first.SetDestination(spot));
  // The first agent must stand on the spot before the second one asks for it.
  ASSERT_TRUE(WalkToEnd(first));
  ASSERT_TRUE(second.SetDestination(spot));
  tw.Advance(0.5);
  // Makes sure the second agent is on its way; otherwise the wait for zero velocity below would
  // succeed at once.
  ASSERT_GT(glm::length(second.velocity()), 0.5f);
  // Waits for a standstill and not for Arrived, since the second agent may rest further from the
  // end than Arrived accepts.
  ASSERT_TRUE(tw.RunUntil([&] { return second.velocity() == Vector3(0); }, 10))
      << "it gives up pushing instead of treading on the spot for ever";
  EXPECT_TRUE(second.hasPath());
  EXPECT_LT(Flat(second.transform().position(), spot), first.radius + second.radius + 0.3f);
  EXPECT_LT(Flat(first.transform().position(), spot), 0.06f) << "the first one was not shoved";
}

// Heads for its partner every frame, as a character walking up to another does.
struct Follower : Behaviour {
  Ref<NavMeshAgent> partner;
  // Asks again every frame, also after arriving, so the agent keeps getting new requests while it
  // stands. Without a partner it asks for nothing.
  void Update() override {
    if (partner) GetComponent<NavMeshAgent>()->SetDestination(partner->transform().position());
  }
};

TEST_F(NavMeshAgentTest, FollowingAPartnerEndsAtTheStoppingDistanceAndStaysThere) {
  NavMeshAgent& partner = AddAgent({-5, 0, -12}, nullptr, "Partner");
  NavMeshAgent& follower = AddAgent({-8, 0, -9}, nullptr, "Follower");
  // The destination is the place where the partner itself stands, so the stopping distance is what
  // keeps the two apart.
  follower.stoppingDistance = 1.5f;
  follower.gameObject().AddComponent<Follower>()->partner = &partner;
  ASSERT_TRUE(partner.SetDestination({6, 0, -12}));

  // Both must have arrived, since the follower's place is final only once its partner rests. It
  // starts hypot(3, 3), about 4.2 m away, so this cannot hold at the outset.
  ASSERT_TRUE(tw.RunUntil([&] { return Arrived(partner) && Arrived(follower); }, 20));
  const float apart = Flat(follower.transform().position(), partner.transform().position());
  EXPECT_LE(apart, 1.5f + 0.06f);
  // Braking may carry it at most 0.3 m inside the stopping distance.
  EXPECT_GT(apart, 1.2f);
  // Asked again every frame for a spot it is already close enough to: it stays put.
  const Vector3 there = follower.transform().position();
  tw.Advance(2);
  EXPECT_LT(Flat(follower.transform().position(), there), 1e-3f);
}

}  // namespace
}  // namespace engine::tests
