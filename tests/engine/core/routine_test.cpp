/*
 * Runs coroutine routines and delayed calls on small behaviours and checks when they resume, fire
 * or stop. Each test builds a TestWorld, creates its objects, starts the work, then steps the
 * world by seconds or frames and reads what the behaviours recorded. Waits and delayed calls end
 * when their owner is switched off, cancelled or destroyed, as the case may be. The time scale is
 * shared static state, so tests that set it to zero put it back to one.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

class Waiter : public Behaviour {
 public:
  bool done = false;
  int steps = 0;
  Routine WaitGame(double s) {
    co_await Wait::Seconds(s);
    done = true;
  }
  Routine WaitReal(double s) {
    co_await Wait::RealSeconds(s);
    done = true;
  }
  // Never finishes by itself, so steps grows by one at the start and by one for each frame it is
  // resumed. A counter that stands still shows that the routine was stopped.
  Routine Count() {
    for (;;) {
      ++steps;
      co_await Wait::NextFrame();
    }
  }
  // The coroutine keeps the pointer, not the value, so the bool must live as long as the wait and
  // later changes to it are seen.
  Routine UntilFlag(bool* flag) {
    co_await Wait::Until([flag] { return *flag; });
    done = true;
  }
  Routine SelfStop() {
    ++steps;
    // Stopping includes the routine that is running now. It still goes on to its next co_await but
    // is not resumed from there, so the second increment is never reached.
    StopAllRoutines();
    co_await Wait::NextFrame();
    ++steps;
  }
};

struct TimeCase {
  const char* name;
  bool realTime;
  bool expectDone;
};

class RoutineTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(RoutineTime, OneSecondWaitUnderTimeScaleZero) {
  testing::TestWorld tw;
  auto* w = GameObject::Create("w").AddComponent<Waiter>();
  Time::SetTimeScale(0);
  w->StartRoutine(GetParam().realTime ? w->WaitReal(1.0) : w->WaitGame(1.0));
  // The step is longer than the wait, so only the frozen game clock can keep the routine from
  // finishing.
  tw.Advance(1.1);
  EXPECT_EQ(w->done, GetParam().expectDone);
  Time::SetTimeScale(1);
}

// The lambda turns each case's name into part of the test name, so names must be unique and hold
// only characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineTime,
                         ::testing::Values(TimeCase{"RealTimeFinishes", true, true},
                                           TimeCase{"GameTimeDoesNot", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, GameTimeWaitEndsAfterItsDurationNotBefore) {
  testing::TestWorld tw;
  auto* w = GameObject::Create("w").AddComponent<Waiter>();
  w->StartRoutine(w->WaitGame(0.5));
  tw.Advance(0.45);
  EXPECT_FALSE(w->done);
  // The total is now 0.55 seconds, just past the 0.5 asked for; at 0.45 the wait still had to
  // hold.
  tw.Advance(0.1);
  EXPECT_TRUE(w->done);
}

TEST(Routine, SwitchingTheObjectOffStopsItsRoutines) {
  testing::TestWorld tw;
  GameObject& g = GameObject::Create("g");
  auto* w = g.AddComponent<Waiter>();
  RoutineId id = w->StartRoutine(w->Count());
  EXPECT_EQ(w->steps, 1) << "the first part runs at once";
  tw.Frames(3);
  EXPECT_EQ(w->steps, 4);
  // Switching off ends the routine rather than pausing it. Its id is dead at once, and switching
  // the object on again does not bring it back, so steps stays at 4.
  g.SetActive(false);
  EXPECT_FALSE(w->IsRunning(id));
  g.SetActive(true);
  tw.Frames(3);
  EXPECT_EQ(w->steps, 4);
  // A Routine with no coroutine behind it is accepted, and the id returned tests as false.
  EXPECT_FALSE(w->StartRoutine(Routine{}));
}

TEST(Routine, DestroyingTheOwnerStopsItsRoutinesCleanly) {
  testing::TestWorld tw;
  GameObject& g = GameObject::Create("g");
  auto* w = g.AddComponent<Waiter>();
  w->StartRoutine(w->Count());
  w->StartRoutine(w->WaitGame(5));
  Destroy(g);
  tw.Frames(2);
  // The count is read from the world because w belongs to a destroyed object by now.
  EXPECT_EQ(tw.world().runningRoutineCount(), 0u);
}

TEST(Routine, UntilWaitsForItsPredicateAndARoutineMayStopItself) {
  testing::TestWorld tw;
  auto* w = GameObject::Create("w").AddComponent<Waiter>();
  bool flag = false;
  w->StartRoutine(w->UntilFlag(&flag));
  tw.Frames(5);
  EXPECT_FALSE(w->done);
  flag = true;
  // One frame is enough for the predicate to be asked again after the flag changes.
  tw.Frames(1);
  EXPECT_TRUE(w->done);

  auto* s = GameObject::Create("s").AddComponent<Waiter>();
  s->StartRoutine(s->SelfStop());
  tw.Frames(3);
  EXPECT_EQ(s->steps, 1);
}

TEST(Routine, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
  testing::TestWorld tw;
  struct Probe : Behaviour {
    std::vector<std::string> order;
    void LateUpdate() override { order.push_back("late"); }
    Routine Run() {
      co_await Wait::EndOfFrame();
      order.push_back("end:" + std::to_string(Time::frameCount()));
    }
  };
  auto* p = GameObject::Create("p").AddComponent<Probe>();
  tw.Frames(1);
  p->StartRoutine(p->Run());
  tw.Frames(1);
  // The first "late" comes from the frame before the routine started. The second frame then runs
  // LateUpdate before resuming the routine, and the frame number in "end:2" proves it did not slip
  // into the next frame.
  EXPECT_EQ(p->order, (std::vector<std::string>{"late", "late", "end:2"}));
}

class Caller : public Behaviour {
 public:
  int a = 0, b = 0;
  void A() { ++a; }
  void B() { ++b; }
};

TEST(Invoke, CancelInvokeByMethodLeavesOtherDelayedCallsAlone) {
  testing::TestWorld tw;
  auto* c = GameObject::Create("c").AddComponent<Caller>();
  // Both calls share one delay, so the method alone tells them apart when one is cancelled.
  c->Invoke(&Caller::A, 0.5f);
  c->Invoke(&Caller::B, 0.5f);
  EXPECT_TRUE(c->IsInvoking(&Caller::A));
  c->CancelInvoke(&Caller::A);
  EXPECT_FALSE(c->IsInvoking(&Caller::A));
  EXPECT_TRUE(c->IsInvoking(&Caller::B));
  tw.Advance(0.6);
  EXPECT_EQ(c->a, 0);
  EXPECT_EQ(c->b, 1);
}

TEST(Invoke, DelayedCallsRunOnGameTimeAndRepeat) {
  testing::TestWorld tw;
  auto* c = GameObject::Create("c").AddComponent<Caller>();
  c->InvokeRepeating(&Caller::A, 0.1f, 0.25f);
  tw.Advance(0.6);  // at 0.1, 0.35, 0.6
  EXPECT_EQ(c->a, 3);
  Time::SetTimeScale(0);
  tw.Advance(1.0);
  EXPECT_EQ(c->a, 3);
  Time::SetTimeScale(1);
  c->CancelInvoke();
  // Had the repeat survived the cancel, further calls would fall within this second.
  tw.Advance(1.0);
  EXPECT_EQ(c->a, 3);
}

// Counts into a tally that outlives it, so a call that reaches a destroyed caller shows.
class TallyCaller : public Behaviour {
 public:
  int* tally = nullptr;
  void Count() { ++*tally; }
};

TEST(Invoke, ADestroyedOwnersCallsNeverRun) {
  testing::TestWorld tw;
  auto make = [](int& tally) -> TallyCaller& {
    auto* c = GameObject::Create("caller").AddComponent<TallyCaller>();
    c->tally = &tally;
    return *c;
  };
  int kept = 0, destroyedAtOnce = 0, destroyedWhilePending = 0, destroyedAfterOne = 0;
  make(kept).Invoke(&TallyCaller::Count, 0.2f);
  TallyCaller& atOnce = make(destroyedAtOnce);
  atOnce.Invoke(&TallyCaller::Count, 0.2f);
  Destroy(atOnce.gameObject());
  TallyCaller& pending = make(destroyedWhilePending);
  pending.Invoke(&TallyCaller::Count, 0.2f);
  TallyCaller& repeating = make(destroyedAfterOne);
  // First due at 0.05 and then at 0.25. The owner is destroyed at 0.1, between the two, so exactly
  // one call counts.
  repeating.InvokeRepeating(&TallyCaller::Count, 0.05f, 0.2f);
  tw.Advance(0.1);
  Destroy(pending.gameObject());
  Destroy(repeating.gameObject());
  tw.Advance(0.5);
  EXPECT_EQ(kept, 1) << "the call of a caller that lives runs";
  EXPECT_EQ(destroyedAtOnce, 0);
  EXPECT_EQ(destroyedWhilePending, 0);
  EXPECT_EQ(destroyedAfterOne, 1) << "a repeating call stops with its caller";
}

}  // namespace
}  // namespace engine
