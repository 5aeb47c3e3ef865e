// Timing, loops, callbacks and control of getter/setter tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// A float some tween drives.
struct Value {
  float v = 0;
  // Getter and setter keep the address of this Value, so it must stay in place and outlive any
  // tween still using them.
  TweenGetter<float> get() {
    return [this] { return v; };
  }
  TweenSetter<float> set() {
    return [this](float x) { v = x; };
  }
};

class TweenTest : public ::testing::Test {
 protected:
  // A linear tween of `value` to `end` over `duration` seconds.
  Tween Linear(Value& value, float end, float duration = 1) {
    // Linear keeps the expected numbers proportional to time: going to 10 in 1 s, the value is 5
    // at 0.5 s.
    return Tweens::To(value.get(), value.set(), end, duration).SetEase(Ease::Linear);
  }

  testing::TestWorld tw_;
  Value x_;
};

TEST_F(TweenTest, ATweenReachesItsEndOnTimeAndCompletesOnceAfterTheFinalValueIsSet) {
  int completes = 0;
  // The tween never produces -1, so seen shows both that the callback ran and what the value was
  // at that moment.
  float seen = -1;
  const Tween t = Linear(x_, 10).OnComplete([&] {
    ++completes;
    seen = x_.v;
  });
  tw_.Advance(0.5);
  EXPECT_NEAR(x_.v, 5, 1e-3);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completes, 0);
  tw_.Advance(0.5);
  EXPECT_EQ(x_.v, 10.f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(seen, 10.f);
  EXPECT_FALSE(t.IsActive());
  tw_.Advance(1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(x_.v, 10.f);
}

TEST_F(TweenTest, ATweenWithoutAnEaseUsesOutQuad) {
  Tweens::To(x_.get(), x_.set(), 10, 1);
  tw_.Advance(0.5);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 of 10 is 7.5. A linear tween would show
  // 5.
  EXPECT_NEAR(x_.v, 7.5f, 1e-3);
}

TEST_F(TweenTest, ADelayPostponesTheStartAndTheReadingOfTheStartValue) {
  int starts = 0;
  const Tween t = Linear(x_, 10).SetDelay(0.5f).OnStart([&] { ++starts; });
  tw_.Advance(0.25);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(t.Elapsed(), 0.f);
  x_.v = 4;  // something else moves the value while the tween waits
  tw_.Advance(0.1);
  EXPECT_EQ(x_.v, 4.f) << "a waiting tween must not write its value";
  // The waits add up to 0.5 s, exactly the delay. The tween starts here and reads 4, so half a
  // second later it is at 4 + (10 - 4) / 2 = 7.
  tw_.Advance(0.15);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(x_.v, 4, 1e-3);
  tw_.Advance(0.5);
  EXPECT_NEAR(x_.v, 7, 1e-3) << "halfway from the value read at the start";
  tw_.Advance(0.5);
  EXPECT_EQ(x_.v, 10.f);
}

TEST_F(TweenTest, ARealTimeTweenAdvancesWhileTheGameIsPausedAndAGameTimeOneStandsStill) {
  Value game, real;
  int gameStarts = 0;
  const Tween g = Linear(game, 10).OnStart([&] { ++gameStarts; });
  // SetUpdate(true) puts the tween on real time, which the time scale does not touch.
  const Tween r = Linear(real, 10).SetUpdate(true);
  Time::SetTimeScale(0);
  tw_.Advance(0.5);
  EXPECT_EQ(game.v, 0.f);
  EXPECT_EQ(g.Elapsed(), 0.f);
  EXPECT_EQ(gameStarts, 0);
  EXPECT_NEAR(real.v, 5, 1e-3);
  Time::SetTimeScale(1);
  // The real-time tween has now had 1 s and is done; the other counts only the half second since
  // the game resumed.
  tw_.Advance(0.5);
  EXPECT_NEAR(game.v, 5, 1e-3);
  EXPECT_EQ(real.v, 10.f);
  EXPECT_FALSE(r.IsActive());
  EXPECT_TRUE(g.IsActive());
}

TEST_F(TweenTest, ATimeScaleOfTheGameSpeedsGameTimeTweensOnly) {
  Value game, real;
  Linear(game, 10);
  Linear(real, 10).SetUpdate(true);
  Time::SetTimeScale(2);
  // Game time runs 0.5 s in this quarter second, so that tween is halfway, while the real-time one
  // is at a quarter.
  tw_.Advance(0.25);
  EXPECT_NEAR(game.v, 5, 1e-3);
  EXPECT_NEAR(real.v, 2.5f, 1e-3);
}

struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  // Times are counted from creation and must rise within a case, because the test advances by the
  // difference between them.
  std::vector<std::pair<double, float>> samples;  // seconds since creation, value
  float final;
};

// Yoyo at 1.25 s is a quarter of the way back, at 7.5, and it ends at 0 after an even number of
// passes. Incremental at 2.5 s has two full passes behind it and half of the third, 10 + 10 + 5 =
// 25.
TEST_F(TweenTest, LoopsRestartPlayBackOrAddAPassAsTheirTypeSays) {
  const LoopCase cases[] = {
      {"restart", LoopType::Restart, 3, {{0.5, 5}, {1.5, 5}, {2.75, 7.5f}}, 10},
      {"yoyo twice", LoopType::Yoyo, 2, {{0.5, 5}, {1.25, 7.5f}, {1.75, 2.5f}}, 0},
      {"yoyo three times", LoopType::Yoyo, 3, {{1.75, 2.5f}, {2.5, 5}}, 10},
      {"incremental", LoopType::Incremental, 3, {{0.5, 5}, {1.5, 15}, {2.5, 25}}, 30},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Value value;
    int steps = 0, completes = 0;
    const Tween t = Linear(value, 10)
                        .SetLoops(c.loops, c.type)
                        .OnStepComplete([&] { ++steps; })
                        .OnComplete([&] { ++completes; });
    double elapsed = 0;
    for (const auto& [at, expected] : c.samples) {
      tw_.Advance(at - elapsed);
      elapsed = at;
      EXPECT_NEAR(value.v, expected, 1e-3) << "at " << at << " s";
    }
    // Goes half a second past the last pass, so that a surplus step or completion would show up in
    // the counts.
    tw_.Advance(c.loops + 0.5 - elapsed);
    EXPECT_EQ(value.v, c.final);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, AnEndlessIncrementalLoopGoesOnFromWhereEachPassEnded) {
  x_.v = 2;
  const Tween t = Linear(x_, 5).SetLoops(-1, LoopType::Incremental);
  for (int pass = 1; pass <= 40; ++pass) {
    tw_.Advance(1);
    // The step is fixed at 5 - 2 = 3 by the first pass, so pass n ends at 2 + 3n. The tolerance is
    // wider than elsewhere because the value climbs past 120.
    ASSERT_NEAR(x_.v, 2 + 3.f * pass, 1e-2) << "after pass " << pass;
  }
  tw_.Advance(0.5);
  EXPECT_NEAR(x_.v, 2 + 3 * 40.5f, 1e-2);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(t.CompletedLoops(), 40);
  // An endless tween has no total length, and -1 stands for that.
  EXPECT_EQ(t.Duration(true), -1.f);
}

struct KillCase {
  const char* name;
  bool complete;
  int loops;
  LoopType type;
  float delay;
  double killAt;
  float expected;
  int starts;
  int completes;
};

// Completing jumps to the end of all remaining loops, so a double yoyo lands on its start, 0, and
// three incremental passes on 30. An endless loop has no last pass: killed at 2.5 s, it finishes
// the third one, also at 30.
TEST_F(TweenTest, KillEndsATweenWhereItIsOrAtItsEndWithOnComplete) {
  const KillCase cases[] = {
      {"without completing", false, 1, LoopType::Restart, 0, 0.5, 5, 1, 0},
      {"completing", true, 1, LoopType::Restart, 0, 0.5, 10, 1, 1},
      {"completing a double yoyo ends at its start", true, 2, LoopType::Yoyo, 0, 0.5, 0, 1, 1},
      {"completing restart loops ends on the end", true, 3, LoopType::Restart, 0, 0.5, 10, 1, 1},
      {"completing incremental loops adds every pass", true, 3, LoopType::Incremental, 0, 0.5, 30,
       1, 1},
      {"completing an endless loop ends its current pass", true, -1, LoopType::Incremental, 0, 2.5,
       30, 1, 1},
      {"completing while waiting starts then ends it", true, 1, LoopType::Restart, 1, 0.5, 10, 1,
       1},
      {"killing while waiting leaves the value alone", false, 1, LoopType::Restart, 1, 0.5, 0, 0,
       0},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Value value;
    int starts = 0, completes = 0;
    float seen = -1;
    const Tween t = Linear(value, 10)
                        .SetLoops(c.loops, c.type)
                        .SetDelay(c.delay)
                        .OnStart([&] { ++starts; })
                        .OnComplete([&] {
                          ++completes;
                          seen = value.v;
                        });
    tw_.Advance(c.killAt);
    t.Kill(c.complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(value.v, c.expected, 1e-3);
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(completes, c.completes);
    if (c.completes) {
      // Equal values mean the final value was in place before OnComplete ran.
      EXPECT_EQ(seen, value.v);
    }
    const float after = value.v;
    // Two more seconds outlast both the longest delay and the remaining time, so a tween that was
    // still alive would change the value here.
    tw_.Advance(2);
    EXPECT_EQ(value.v, after);
    EXPECT_EQ(completes, c.completes);
  }
}

TEST_F(TweenTest, KillingByTargetEndsExactlyThatTargetsTweens) {
  int screen = 0, hud = 0;  // two owners, known by address
  Value a1, a2, a3, b;
  Linear(a1, 10).SetTarget(&screen);
  Linear(a2, 10).SetTarget(&screen).SetDelay(5);
  Linear(a3, 10).SetTarget(&screen).Pause();
  int hudCompletes = 0;
  Linear(b, 10).SetTarget(&hud).OnComplete([&] { ++hudCompletes; });
  EXPECT_TRUE(Tweens::IsTweening(&screen));
  // Being delayed or paused does not hide a tween from its target: all three count.
  EXPECT_EQ(Tweens::Kill(&screen), 3);
  EXPECT_FALSE(Tweens::IsTweening(&screen));
  EXPECT_TRUE(Tweens::IsTweening(&hud));
  EXPECT_EQ(Tweens::Kill(&screen), 0);
  tw_.Advance(0.5);
  EXPECT_EQ(a1.v, 0.f);
  EXPECT_NEAR(b.v, 5, 1e-3);
  EXPECT_EQ(Tweens::Kill(&hud, true), 1);
  EXPECT_EQ(b.v, 10.f);
  EXPECT_EQ(hudCompletes, 1);
  EXPECT_FALSE(Tweens::IsTweening(&hud));
}

TEST_F(TweenTest, KillAllEndsEveryTweenAndCountsSequencesOnce) {
  Value a, b, c, d;
  int completes = 0;
  Linear(a, 10).OnComplete([&] { ++completes; });
  Linear(b, 10).SetLoops(-1).OnComplete([&] { ++completes; });
  Tweens::NewSequence().Append(Linear(c, 10)).Append(Linear(d, 10)).OnComplete([&] {
    ++completes;
  });
  // Five are the two single tweens, the sequence and its two parts. KillAll returns 3, because the
  // parts end with their sequence and are not counted.
  EXPECT_EQ(Tweens::ActiveCount(), 5);
  EXPECT_EQ(Tweens::KillAll(true), 3);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(completes, 3);
  EXPECT_EQ(a.v, 10.f);
  // The endless tween counts as completed too, by finishing its current pass.
  EXPECT_EQ(b.v, 10.f);
  EXPECT_EQ(d.v, 10.f);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensWhileTheStepRuns) {
  // One kills itself on its first step.
  int selfUpdates = 0;
  Value self;
  // The handle is declared empty first so that the callback can capture it by reference; it is
  // filled before any frame runs.
  Tween selfKiller;
  selfKiller = Linear(self, 10).OnUpdate([&] {
    ++selfUpdates;
    selfKiller.Kill();
  });
  // One kills another that comes later in the step, before it runs.
  int victimWrites = 0;
  Value killer;
  Tween victim;
  // Made before its victim and so updated earlier in the step. The victim is already due in that
  // same step, and must be skipped without a single write.
  Linear(killer, 10).OnUpdate([&] { victim.Kill(); });
  victim = Tweens::To([] { return 0.f; }, [&](float) { ++victimWrites; }, 1, 1);
  // One chains the next from its OnComplete.
  Value first, second;
  Tween next;
  // The new tween is added while the step is still going through the tweens, which must not upset
  // that step.
  Linear(first, 1, 0.1f).OnComplete([&] { next = Linear(second, 10); });

  tw_.Advance(0.5);
  EXPECT_EQ(selfUpdates, 1);
  EXPECT_FALSE(selfKiller.IsActive());
  EXPECT_EQ(victimWrites, 0);
  EXPECT_EQ(first.v, 1.f);
  EXPECT_TRUE(next.IsActive());
  EXPECT_GT(second.v, 0.f);
}

TEST_F(TweenTest, ACallbackThatCompletesEveryTweenCompletesEachOnce) {
  Value a, b, c;
  int completes = 0;
  auto count = [&] { ++completes; };
  // The first update completes all three tweens, including the one whose callback is running and
  // those the step has yet to reach. When control returns to the step, none of them may complete
  // again.
  Linear(a, 10).OnComplete(count).OnUpdate([] { Tweens::KillAll(true); });
  Linear(b, 10).OnComplete(count);
  Linear(c, 10).OnComplete(count).OnUpdate([] { Tweens::KillAll(true); });
  tw_.Advance(0.1);
  EXPECT_EQ(completes, 3);
  EXPECT_EQ(a.v, 10.f);
  EXPECT_EQ(b.v, 10.f);
  EXPECT_EQ(c.v, 10.f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksComeInTheOrderStartUpdatesStepsThenComplete) {
  std::vector<std::string> log;
  float atStart = -1;
  x_.v = 3;
  Linear(x_, 10, 0.1f)
      .SetLoops(2)
      .OnStart([&] {
        log.push_back("start");
        atStart = x_.v;
      })
      .OnUpdate([&] { log.push_back("update"); })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete"); });
  tw_.Advance(0.5);
  // Stops the test here if the log is too short, since the checks below index back from its end.
  // Five is the least possible: start, one update, two steps and complete.
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log.front(), "start");
  EXPECT_EQ(atStart, 3.f) << "OnStart runs before the first value is written";
  EXPECT_EQ(std::count(log.begin(), log.end(), "start"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "step"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "complete"), 1);
  // The last frame writes the value first, then closes the pass, then the tween.
  EXPECT_EQ(log[log.size() - 3], "update");
  EXPECT_EQ(log[log.size() - 2], "step");
  EXPECT_EQ(log.back(), "complete");
}

TEST_F(TweenTest, ATweenWhoseSetterThrowsIsKilledAndTheOthersGoOn) {
  // The setter throws on its first write. The step has to catch that, log the message and drop
  // only this tween, so that the one made after it still reaches 5.
  const Tween broken =
      Tweens::To([] { return 0.f; }, [](float) { throw std::runtime_error("setter broke"); }, 1, 1);
  Linear(x_, 10);
  EXPECT_NO_THROW(tw_.Advance(0.5));
  EXPECT_FALSE(broken.IsActive());
  EXPECT_TRUE(Log::Contains("setter broke"));
  EXPECT_NEAR(x_.v, 5, 1e-3);
}

TEST_F(TweenTest, APausedTweenHoldsItsValueAndElapsedUntilPlayedAgain) {
  const Tween t = Linear(x_, 10);
  tw_.Advance(0.25);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  tw_.Advance(0.5);
  EXPECT_NEAR(x_.v, 2.5f, 1e-3);
  // The half second spent paused is not counted, so after another 0.25 s of play the tween stands
  // at 0.5 s and the value at 5.
  EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-4);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  tw_.Advance(0.25);
  EXPECT_NEAR(x_.v, 5, 1e-3);
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4);
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusedItsPlace) {
  const Tween old = Linear(x_, 10);
  old.Kill();
  Value other;
  const Tween fresh = Linear(other, 10);
  // Without a shared slot the checks below would pass even if handles were told apart by slot
  // alone.
  ASSERT_EQ(old.id().slot, fresh.id().slot) << "the test needs the slot to be reused";
  // Calls through the old handle are ignored. Had they reached the new tween, it would be paused,
  // last 5 s in all, and be completed at 10 by the Kill.
  old.SetLoops(5).Pause();
  old.Kill(true);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_EQ(fresh.Duration(true), 1.f);
  EXPECT_EQ(other.v, 0.f);

  // An empty handle takes the same calls, chained ones too, and does nothing.
  const Tween none;
  EXPECT_FALSE(none.IsActive());
  none.SetDelay(1).Kill(true);
}

TEST_F(TweenTest, EachValueTypeMovesFromItsStartToItsEnd) {
  Vector2 anchored(0, 0);
  Color tint(1, 0, 0, 1);
  Quaternion turn(1, 0, 0, 0);
  Tweens::To([&] { return anchored; }, [&](const Vector2& v) { anchored = v; }, Vector2(100, -40),
             1)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return tint; }, [&](const Color& c) { tint = c; }, Color(0, 0, 1, 0), 1)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return turn; }, [&](const Quaternion& q) { turn = q; }, math::Euler(0, 90, 0), 1)
      .SetEase(Ease::Linear);
  tw_.Advance(0.5);
  EXPECT_NEAR(anchored.x, 50, 1e-2);
  EXPECT_NEAR(anchored.y, -20, 1e-2);
  EXPECT_NEAR(tint.r, 0.5f, 1e-3);
  EXPECT_NEAR(tint.b, 0.5f, 1e-3);
  EXPECT_NEAR(tint.a, 0.5f, 1e-3);
  // Rotations are compared by the angle between them, because a quaternion and its negative stand
  // for the same rotation while their components differ.
  EXPECT_NEAR(math::Angle(turn, math::Euler(0, 45, 0)), 0, 0.05f);
  tw_.Advance(0.5);
  EXPECT_EQ(anchored, Vector2(100, -40));
  EXPECT_EQ(tint, Color(0, 0, 1, 0));
  EXPECT_NEAR(math::Angle(turn, math::Euler(0, 90, 0)), 0, 0.05f);
}

TEST_F(TweenTest, AFadeChangesOnlyTheAlphaAndLeavesTheColourToOthers) {
  Color tint(1, 1, 1, 1);
  Tweens::Fade([&] { return tint; }, [&](const Color& c) { tint = c; }, 0, 1).SetEase(Ease::Linear);
  tw_.Advance(0.5);
  // The setter takes a whole colour, so the fade has to read the current one at each write and
  // replace only the alpha. With a colour remembered from the start, green would jump back to 1.
  tint.g = 0.2f;  // another tween or the game recolours it meanwhile
  tw_.Advance(0.5);
  EXPECT_EQ(tint, Color(1, 0.2f, 1, 0));
}

TEST_F(TweenTest, ARelativeTweenEndsItsOffsetAwayFromWhereItStarted) {
  x_.v = 3;
  // The 4 is an offset from the value read after the delay: 5 + 4 = 9. Had the start been read at
  // creation, the end would be 7.
  Linear(x_, 4).SetRelative().SetDelay(0.2f);
  x_.v = 5;
  tw_.Advance(1.5);
  EXPECT_EQ(x_.v, 9.f);
}

TEST_F(TweenTest, AValueTweenAndADelayedCallNeedNoOwner) {
  std::vector<float> shown;
  Tweens::Value(0, 100, 1, [&](float v) { shown.push_back(v); }).SetEase(Ease::Linear);
  int calls = 0;
  Time::SetTimeScale(0);
  // The call runs on real time, so it comes at 0.5 s although the game stands still: not yet at
  // 0.4 s, done at 0.6 s.
  Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetUpdate(true);
  tw_.Advance(0.4);
  EXPECT_EQ(calls, 0);
  tw_.Advance(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(shown.empty()) << "the game is paused";
  Time::SetTimeScale(1);
  tw_.Advance(1);
  // An ASSERT, because back() must not be called on an empty vector.
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown.back(), 100.f);
}

}  // namespace
}  // namespace engine
