// Transform shortcuts, paths walked by objects, speed-based durations, and tweens whose
// object is destroyed under them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_path.h"
#include "engine/tween/tweens.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Compares axis by axis, so a failure tells which component is off. The default tolerance leaves
// room for the float error that turning vectors by 90 degrees brings in.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A component some tweens write into through a plain pointer, the way UI shortcuts will.
class Gauge final : public Behaviour {
 public:
  // The gauge goes away with the game object that owns it, so a setter holding its bare address
  // must not run after that.
  float value = 0;
};

class TransformTweensTest : public ::testing::Test {
 protected:
  // Hands back a plain reference, not ownership. The object lives on until Destroy, so tests that
  // loop over cases destroy theirs before the next round.
  GameObject& Make(const std::string& name, const Vector3& position = {0, 0, 0}) {
    GameObject& g = GameObject::Create(name);
    g.transform().SetPosition(position);
    return g;
  }

  // Supplies the clock and the frames: a tween moves only when a test calls Advance or Frames.
  // GoogleTest builds a new fixture for each test, so none inherits a world from another.
  testing::TestWorld tw_;
};

struct ShortcutCase {
  const char* name;
  std::function<void(Transform&)> start;  // starts the tween(s) on the object
  std::function<void(Transform&)> check;  // once they are done
};

// Each case runs on a child whose parent stands at (10, 0, 0) and faces +x, which makes world and
// local results differ. Local (1, 2, 3) under that parent is world (13, 2, -1), so a shortcut
// working in the wrong space misses its end value by whole units.
TEST_F(TransformTweensTest, EachShortcutLandsItsTransformOnTheEndValue) {
  const ShortcutCase cases[] = {
      {"a move is in world space under a moved and turned parent",
       [](Transform& t) {
         Tweens::Move(t, {1, 2, 3}, 1);
       },
       [](Transform& t) {
         ExpectNear(t.position(), {1, 2, 3});
       }},
      {"a local move is in the parent's space",
       [](Transform& t) {
         Tweens::LocalMove(t, {1, 2, 3}, 1);
       },
       [](Transform& t) {
         ExpectNear(t.localPosition(), {1, 2, 3});
       }},
      {"single-axis moves leave the other axes to each other",
       [](Transform& t) {
         // Two tweens share one position here, for different times. If MoveX wrote back a whole
         // position remembered from its start, it would drag y from 5 to 0 again; z stays 2
         // because neither tween owns it.
         t.SetPosition({1, 0, 2});
         Tweens::MoveX(t, 3, 1);
         Tweens::MoveY(t, 5, 0.5f);
       },
       [](Transform& t) {
         ExpectNear(t.position(), {3, 5, 2});
       }},
      {"a local single-axis move",
       [](Transform& t) {
         t.SetLocalPosition({1, 1, 1});
         Tweens::LocalMoveZ(t, -4, 1);
       },
       [](Transform& t) {
         ExpectNear(t.localPosition(), {1, 1, -4});
       }},
      {"a uniform scale", [](Transform& t) { Tweens::Scale(t, 2.f, 1); },
       [](Transform& t) {
         ExpectNear(t.localScale(), {2, 2, 2});
       }},
      {"a scale per axis", [](Transform& t) { Tweens::Scale(t, Vector3(1, 3, 0.5f), 1); },
       [](Transform& t) {
         ExpectNear(t.localScale(), {1, 3, 0.5f});
       }},
      {"a world rotation",
       [](Transform& t) {
         // The angles are meant in world space. Read as local ones they would add to the parent's
         // quarter turn and leave the child facing -z.
         Tweens::Rotate(t, {0, 90, 0}, 1);
       },
       [](Transform& t) {
         ExpectNear(t.forward(), {1, 0, 0});
       }},
      {"a local rotation adds to the parent's turn",
       [](Transform& t) {
         Tweens::LocalRotate(t, {0, 90, 0}, 1);
       },
       // the parent faces +x already; another quarter turn faces -z
       [](Transform& t) {
         ExpectNear(t.forward(), {0, 0, -1});
       }},
  };
  for (const ShortcutCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = Make("parent", {10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    GameObject& child = Make("child");
    child.transform().SetParent(&parent.transform(), false);
    c.start(child.transform());
    // The longest shortcut takes 1 s, so 1.1 s finishes them all and IsTweening has to be false
    // below.
    tw_.Advance(1.1);
    c.check(child.transform());
    EXPECT_FALSE(Tweens::IsTweening(child.transform()));
    Destroy(parent);
    // Destroy takes effect at the end of a frame, so one frame has to pass before the next case
    // builds its own parent and child.
    tw_.Frames(1);
  }
}

// 720 degrees in 2 s is 360 degrees per second. As an orientation 720 equals 0, so a tween that
// blended between the two end orientations would not move at all; the samples at 0.5, 0.75 and
// 1.25 s show that the angle itself is what advances.
TEST_F(TransformTweensTest, ARotationBeyond360TurnsThroughEveryAngleGiven) {
  GameObject& g = Make("spinner");
  Tweens::Rotate(g.transform(), {0, 720, 0}, 2, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  tw_.Advance(0.5);  // a quarter: 180 degrees
  ExpectNear(g.transform().forward(), {0, 0, -1});
  tw_.Advance(0.25);  // 270 degrees
  ExpectNear(g.transform().forward(), {-1, 0, 0});
  tw_.Advance(0.5);  // 450 degrees
  ExpectNear(g.transform().forward(), {1, 0, 0});
}

// Every pass adds 90 degrees to where the last one ended: five passes make 450, and half of the
// sixth adds 45. With restarting loops the turntable would be at 45 degrees instead and z would be
// positive.
TEST_F(TransformTweensTest, AnEndlessIncrementalRotationKeepsTurningByItsStep) {
  GameObject& g = Make("turntable");
  Tweens::Rotate(g.transform(), {0, 90, 0}, 1)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  tw_.Advance(5.5);  // 495 degrees, one full turn and 135 more
  // Facing after a turn by angle a about y is (sin a, 0, cos a). For 135 degrees that gives
  // (0.707, 0, -0.707).
  ExpectNear(g.transform().forward(), {std::sqrt(0.5f), 0, -std::sqrt(0.5f)});
}

TEST_F(TransformTweensTest, LookAtAimsFromWhereTheObjectIsWhenItStarts) {
  GameObject& free = Make("free");
  GameObject& upright = Make("upright");
  const Vector3 point(10, 5, 0);
  // The aim must not be worked out when the tween is made. From the origin the point lies towards
  // +x, while from the place the object has when the delay ends it lies towards -x.
  Tweens::LookAt(free.transform(), point, 1).SetDelay(0.5f);
  Tweens::LookAt(upright.transform(), point, 1, true).SetDelay(0.5f);
  tw_.Advance(0.25);
  // Both move during the delay: the aim is taken from the new place.
  free.transform().SetPosition({20, 0, 0});
  // From (20, 0, 0) to the point is (-10, 5, 0). The free object aims along that, climbing; the
  // upright one ignores the height and faces (-1, 0, 0).
  upright.transform().SetPosition({20, 0, 0});
  tw_.Advance(1.5);
  ExpectNear(free.transform().forward(), glm::normalize(Vector3(-10, 5, 0)));
  ExpectNear(upright.transform().forward(), {-1, 0, 0});
}

// The point is 40 units up, so any use of its height would upset the pitch at once. Pitch and roll
// are checked halfway as well as at the end, because a blend of whole orientations could agree at
// the end and still wobble between.
TEST_F(TransformTweensTest, LookAtAboutTheVerticalAxisKeepsPitchAndRoll) {
  GameObject& g = Make("archer");
  g.transform().SetEulerAngles({20, 0, 10});
  Tweens::LookAt(g.transform(), {-5, 40, 0}, 1, true);
  tw_.Advance(0.5);
  const Vector3 mid = g.transform().eulerAngles();
  EXPECT_NEAR(mid.x, 20, 0.05f);
  EXPECT_NEAR(mid.z, 10, 0.05f);
  tw_.Advance(0.6);
  const Vector3 end = g.transform().eulerAngles();
  EXPECT_NEAR(end.x, 20, 0.05f);
  // The point lies towards -x when seen from the origin, and that is a yaw of 270 degrees.
  EXPECT_NEAR(end.y, 270, 0.05f);
  EXPECT_NEAR(end.z, 10, 0.05f);
}

TEST_F(TransformTweensTest, APathPassesThroughEachWaypointAndAnnouncesItOnceInOrder) {
  // The legs add up to about 23.5 units, walked in 2 s, so a frame covers about 0.02. With frames
  // of 1/60 s it would be about 0.2, and a callback could see the walker further from its waypoint
  // than the 0.05 allowed below.
  tw_.clock().SetStep(1.0 / 600);  // fine frames: where a callback sees the object is tight
  const std::vector<Vector3> waypoints = {{4, 0, 0}, {4, 2, 6}, {-3, 1, 6}, {-3, 0, 0}};
  Vector3 mids[2];
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    SCOPED_TRACE(type == PathType::Linear ? "linear" : "catmull-rom");
    GameObject& g = Make("walker", {0, 0, 0});
    std::vector<std::pair<int, Vector3>> reached;
    Tweens::Path(g.transform(), waypoints, 2, type)
        .SetEase(Ease::Linear)
        .OnWaypointChange([&](int i) { reached.emplace_back(i, g.transform().position()); });
    tw_.Advance(1);
    // Taken at half the time for both types, to compare the two routes after the loop.
    mids[type == PathType::Linear ? 0 : 1] = g.transform().position();
    tw_.Advance(1.1);
    // One more than the waypoints, because the start is announced too. This is an ASSERT since the
    // loop below would otherwise index past the waypoints if there were too many calls.
    ASSERT_EQ(reached.size(), waypoints.size() + 1);
    // 0 is the start; a frame of 1/600 s moves well under 0.05 here.
    for (std::size_t i = 0; i < reached.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(reached[i].first, static_cast<int>(i));
      // The path puts the object's own position in front of the given points, so index i stands
      // for waypoints[i - 1].
      ExpectNear(reached[i].second, i == 0 ? Vector3(0) : waypoints[i - 1], 0.05f);
    }
    // Compared exactly: the last write must land on the waypoint itself, not on a rounded spot
    // beside it.
    EXPECT_EQ(g.transform().position(), waypoints.back());
    Destroy(g);
    tw_.Frames(1);
  }
  // The spline bends between its points where the polyline runs straight.
  EXPECT_GT(glm::length(mids[0] - mids[1]), 0.1f);
}

struct PathLoopCase {
  const char* name;
  int loops;
  LoopType type;
  Ease ease;
  // Indices in the order of the calls, where 0 is the place the walk began.
  std::vector<int> expected;
  Vector3 end;
};

// A restarted or incremental pass announces 0 again, while a yoyo pass turns on the point just
// announced and does not repeat it, hence 0 1 2, then 1 0, then 1 2. The elastic ease swings
// around the end several times, yet 2 may be reported only once.
TEST_F(TransformTweensTest, PathLoopsAnnounceTheWaypointsOfEveryPassInTheOrderMet) {
  const std::vector<Vector3> waypoints = {{2, 0, 0}, {2, 0, 2}};
  const PathLoopCase cases[] = {
      {"once with an ease that swings about the end",
       1,
       LoopType::Restart,
       Ease::OutElastic,
       {0, 1, 2},
       {2, 0, 2}},
      {"restart", 2, LoopType::Restart, Ease::Linear, {0, 1, 2, 0, 1, 2}, {2, 0, 2}},
      {"yoyo", 3, LoopType::Yoyo, Ease::Linear, {0, 1, 2, 1, 0, 1, 2}, {2, 0, 2}},
      {"incremental", 2, LoopType::Incremental, Ease::InOutSine, {0, 1, 2, 0, 1, 2}, {4, 0, 4}},
  };
  for (const PathLoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& g = Make("walker");
    std::vector<int> reached;
    Tweens::Path(g.transform(), waypoints, 0.5f, PathType::CatmullRom)
        .SetEase(c.ease)
        .SetLoops(c.loops, c.type)
        .OnWaypointChange([&](int i) { reached.push_back(i); });
    // Each pass takes 0.5 s, so three passes end at 1.5 s and 0.1 s is left over. Incremental
    // passes each add (2, 0, 2), which puts two of them at (4, 0, 4).
    tw_.Advance(0.5 * c.loops + 0.1);
    EXPECT_EQ(reached, c.expected);
    ExpectNear(g.transform().position(), c.end);
    Destroy(g);
    tw_.Frames(1);
  }
}

TEST_F(TransformTweensTest, ALocalPathWalksInTheParentsSpace) {
  GameObject& parent = Make("cart", {0, 0, 10});
  GameObject& rider = Make("rider");
  rider.transform().SetParent(&parent.transform(), false);
  // The last argument makes the points local to the parent. The cart shifts by 10 halfway through,
  // and the rider must end at (1, 1, 0) on it, which is (1, 1, 20) in the world.
  Tweens::Path(rider.transform(), {{1, 0, 0}, {1, 1, 0}}, 1, PathType::Linear, true);
  tw_.Advance(0.5);
  parent.transform().SetPosition({0, 0, 20});  // the cart moves on; the walk stays on it
  tw_.Advance(0.6);
  ExpectNear(rider.transform().localPosition(), {1, 1, 0});
  ExpectNear(rider.transform().position(), {1, 1, 20});
}

TEST_F(TransformTweensTest, APathCanTurnTheWalkerToFaceTheWayItGoes) {
  GameObject& g = Make("runner");
  PathOptions options;
  options.orientToPath = true;
  // The legs measure about 5.83 and 5 units, walked at about 5.4 units per second. At 0.5 s the
  // runner is on the first leg, and at 1.5 s it is past the corner on the second.
  Tweens::Path(g.transform(), {{0, 3, 5}, {5, 3, 5}}, 2, options).SetEase(Ease::Linear);
  tw_.Advance(0.5);
  ExpectNear(g.transform().forward(), {0, 0, 1});  // climbing, but turned about the vertical only
  tw_.Advance(1);
  ExpectNear(g.transform().forward(), {1, 0, 0});
}

struct SpeedCase {
  const char* name;
  std::function<Tween(Transform&)> start;  // started with a speed of 5 units per second
  float seconds;
};

// With SetSpeedBased the number given as duration is read as a speed. The move covers a distance
// of 10 and takes 2 s, the straight path covers 3 + 4 + 6 = 13 and takes 2.6 s, and the rotation
// covers 45 degrees in 9 s.
TEST_F(TransformTweensTest, ASpeedBasedTweenTakesItsDistanceOverItsSpeed) {
  // The start point is listed here by hand, because a path tween takes it from the object, which
  // Make puts at the origin.
  const float curve =
      TweenPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, PathType::CatmullRom).length();
  const SpeedCase cases[] = {
      {"a move",
       [](Transform& t) {
         return Tweens::Move(t, {6, 8, 0}, 5);
       },
       2},
      {"a linear path along its legs",
       [](Transform& t) {
         return Tweens::Path(t, {{3, 0, 0}, {3, 4, 0}, {3, 4, 6}}, 5);
       },
       2.6f},
      {"a catmull-rom path along its curve",
       [](Transform& t) {
         return Tweens::Path(t, {{10, 0, 0}, {10, 0, 10}}, 5, PathType::CatmullRom);
       },
       curve / 5},
      {"a rotation in degrees",
       [](Transform& t) {
         return Tweens::Rotate(t, {0, 45, 0}, 5);
       },
       9},
      {"a scale", [](Transform& t) { return Tweens::Scale(t, Vector3(1, 1, 11), 5); }, 2},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& g = Make("mover");
    int completes = 0;
    const Tween t = c.start(g.transform()).SetSpeedBased().OnComplete([&] { ++completes; });
    // The distance depends on the start value, which is read only when the tween starts, so there
    // is no duration to report before the first frame.
    EXPECT_EQ(t.Duration(), 0.f) << "unknown until the start";
    tw_.Frames(1);
    EXPECT_NEAR(t.Duration(), c.seconds, 1e-3);
    tw_.Advance(c.seconds - 0.1);
    EXPECT_EQ(completes, 0);
    // The extra 1/60 s covers time steps that do not add up exactly to the expected length.
    tw_.Advance(0.1 + 1.0 / 60);
    EXPECT_EQ(completes, 1);
    Destroy(g);
    tw_.Frames(1);
  }
}

struct DestroyedCase {
  const char* name;
  // Starts a tween that writes into the gauge or the transform; returns it.
  std::function<Tween(GameObject&, Gauge&, int& completes)> start;
  int completes;  // a sequence that outlives its parts still completes
};

TEST_F(TransformTweensTest, ATweenOnADestroyedObjectStopsWithoutTouchingIt) {
  const DestroyedCase cases[] = {
      {"a transform shortcut",
       [](GameObject& g, Gauge&, int& completes) {
         // No count is given for this case, so the last field is zero-initialised: no completion
         // is expected.
         return Tweens::Move(g.transform(), {5, 0, 0}, 1).OnComplete([&] { ++completes; });
       }},
      {"a value tween targeting a component",
       [](GameObject&, Gauge& gauge, int& completes) {
         Gauge* raw = &gauge;
         // The lambdas hold a bare pointer and cannot tell that the gauge is gone. Only the target
         // set below lets the tween notice it in time.
         return Tweens::To([raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1, 1)
             .SetTarget(gauge)
             .OnComplete([&] { ++completes; });
       },
       0},
      {"a value tween linked to its object",
       [](GameObject& g, Gauge& gauge, int& completes) {
         Gauge* raw = &gauge;
         // Nothing is targeted here; the link alone ties the tween's life to the game object.
         return Tweens::To([raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1, 1)
             .SetLink(g)
             .OnComplete([&] { ++completes; });
       },
       0},
      {"a path",
       [](GameObject& g, Gauge&, int& completes) {
         return Tweens::Path(g.transform(), {{1, 0, 0}, {1, 0, 1}}, 1, PathType::CatmullRom)
             .OnComplete([&] { ++completes; });
       },
       0},
      {"a tween inside a sequence",
       [](GameObject& g, Gauge& gauge, int& completes) {
         Gauge* raw = &gauge;
         // The sequence itself has no target, so it outlives its parts. The scale fills the first
         // 0.5 s and the gauge tween the second, which is the one running when the object goes.
         return Tween(Tweens::NewSequence()
                          .Append(Tweens::Scale(g.transform(), 2.f, 0.5f))
                          .Append(Tweens::To([raw] { return raw->value; },
                                             [raw](float v) { raw->value = v; }, 1, 0.5f)
                                      .SetTarget(gauge))
                          .OnComplete([&] { ++completes; }));
       },
       1},
  };
  for (const DestroyedCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& g = Make("coin");
    Gauge& gauge = *g.AddComponent<Gauge>();
    int completes = 0;
    const Tween t = c.start(g, gauge, completes);
    // At 0.6 s the one-second tweens are under way and the sequence is in its second part, so
    // every case has a tween writing when its object is destroyed.
    tw_.Advance(0.6);
    Destroy(g);
    // With a sanitizer, a write into the freed gauge or transform fails the run here.
    tw_.Advance(1);
    EXPECT_EQ(completes, c.completes);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
  }
}

TEST_F(TransformTweensTest, CompletingTheTweensOfAnObjectJustDestroyedLeavesThemUntouched) {
  GameObject& g = Make("target");
  Gauge& gauge = *g.AddComponent<Gauge>();
  Gauge* raw = &gauge;
  int completes = 0;
  Tweens::To([raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1, 1)
      .SetTarget(g)
      .OnComplete([&] { ++completes; });
  Tweens::Move(g.transform(), {1, 0, 0}, 1).OnComplete([&] { ++completes; });
  tw_.Frames(1);
  // Copied while the object still exists, since the reference may not be used after the frame that
  // removes it.
  const ObjectId id = g.id();
  Destroy(g);
  tw_.Frames(1);  // gone at the end of this frame; its tweens have not noticed yet
  // The id finds the value tween aimed at the object, and the move aimed at its transform is left
  // for KillAll. Both are counted as ended, but although completion is asked for, neither writes
  // its end value or calls OnComplete.
  EXPECT_EQ(Tweens::Kill(id, true), 1);
  EXPECT_EQ(Tweens::KillAll(true), 1);
  EXPECT_EQ(completes, 0);
}

TEST_F(TransformTweensTest, KillingAGameObjectsTweensIncludesThoseOfItsTransform) {
  GameObject& g = Make("coin");
  GameObject& other = Make("other");
  float v = 0;
  Tweens::Move(g.transform(), {1, 0, 0}, 1);
  Tweens::Scale(g.transform(), 2.f, 1);
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetTarget(g);
  Tweens::Move(other.transform(), {1, 0, 0}, 1);
  EXPECT_TRUE(Tweens::IsTweening(g));
  // Counts the move and the scale, which target the transform, and the value tween, which targets
  // the object. No frame has run yet, so completing has to start them first and then put them on
  // their end values.
  EXPECT_EQ(Tweens::Kill(g, true), 3);
  ExpectNear(g.transform().position(), {1, 0, 0});
  EXPECT_FALSE(Tweens::IsTweening(g));
  EXPECT_FALSE(Tweens::IsTweening(g.transform()));
  EXPECT_TRUE(Tweens::IsTweening(other.transform()));
}

}  // namespace
}  // namespace engine
