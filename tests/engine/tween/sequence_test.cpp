/*
 * Checks how tweens, pauses and callbacks play on the shared timeline of a Sequence. The tests
 * build a sequence, advance the world's game time by hand and compare values with what the
 * timeline gives at that moment. Note records callbacks with their game time, so order and timing
 * can both be checked. Most tweens are linear, which makes the expected value a plain fraction of
 * the elapsed time.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "tests/support/checks_log_only.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SequenceTest : public ::testing::Test {
 protected:
  // A linear tween of `value` to `end`.
  static Tween Linear(float& value, float end, float duration) {
    // Both lambdas hold a reference to the float, so it must outlive every frame in which the
    // tween plays.
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  // What happened, with the game time it happened at.
  void Note(const std::string& what) { events_.emplace_back(what, Time::time()); }

  testing::TestWorld tw_;
  std::vector<std::pair<std::string, double>> events_;
};

TEST_F(SequenceTest, AppendedMovesChainFromWhereThePreviousOneEnded) {
  GameObject& coin = GameObject::Create("coin");
  Transform& t = coin.transform();
  int completes = 0;
  Tweens::NewSequence()
      .Append(Tweens::Move(t, {5, 0, 0}, 1).SetEase(Ease::Linear))
      .Append(Tweens::Move(t, {5, 0, 5}, 1).SetEase(Ease::Linear))
      .OnComplete([&] { ++completes; });
  tw_.Advance(0.5);
  ExpectNear(t.position(), {2.5f, 0, 0});
  // At 1.5 s the second move is half done. It began at (5, 0, 0), where the first one ended, so x
  // stays at 5 while z reaches 2.5.
  tw_.Advance(1);
  ExpectNear(t.position(), {5, 0, 2.5f});
  // The total is now 2.1 s, just past the end of the sequence at 2 s.
  tw_.Advance(0.6);
  ExpectNear(t.position(), {5, 0, 5});
  EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, JoinedTweensRunAlongsideAndIntervalsAndCallbacksFallInPlace) {
  float a = 0, b = 0, c = 0;
  // The first tween runs from 0 to 1, and the joined one starts with it and ends at 0.5. The pause
  // lasts until 1.5, where the callback and the next tween both sit; that tween ends at 2. Insert
  // takes a time counted from the start of the sequence, here 0.25.
  const Sequence s = Tweens::NewSequence()
                         .Append(Linear(a, 1, 1).OnComplete([&] { Note("a"); }))
                         .Join(Linear(b, 1, 0.5f).OnComplete([&] { Note("b"); }))
                         .AppendInterval(0.5f)
                         .AppendCallback([&] { Note("callback"); })
                         .Append(Linear(c, 1, 0.5f).OnStart([&] { Note("c starts"); }))
                         .Insert(0.25f, Linear(c, 1, 0.1f).OnStart([&] { Note("inserted"); }))
                         .OnComplete([&] { Note("sequence"); });
  // 1 + 0.5 + 0.5 = 2; the joined and inserted tweens lie within that span and add nothing.
  EXPECT_NEAR(s.Duration(), 2, 1e-5);
  tw_.Advance(2.2);
  // Two events share the time 1.5, and the one appended first comes first.
  const std::vector<std::pair<std::string, double>> expected = {
      {"inserted", 0.25}, {"b", 0.5},        {"a", 1},
      {"callback", 1.5},  {"c starts", 1.5}, {"sequence", 2}};
  ASSERT_EQ(events_.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(events_[i].first, expected[i].first);
    // Events fire in the frame that reaches their time, so they may be one frame of 1/60 s off.
    EXPECT_NEAR(events_[i].second, expected[i].second, 1.0 / 60 + 1e-6) << expected[i].first;
  }
  // Two tweens drive this float, the inserted one until 0.35 and the appended one from 1.5. They
  // do not overlap, and both end at 1.
  EXPECT_EQ(c, 1.f);
}

TEST_F(SequenceTest, ANestedTweensDelayTakesItsPlaceOnTheTimeline) {
  float a = 0, b = 0;
  // The first tween ends at 0.5, the delay lasts until 1 and the second tween ends at 1.5, so the
  // delay lengthens the sequence.
  Tweens::NewSequence()
      .Append(Linear(a, 1, 0.5f))
      .Append(Linear(b, 1, 0.5f).SetDelay(0.5f).OnStart([&] { Note("b"); }))
      .OnComplete([&] { Note("sequence"); });
  tw_.Advance(1.6);
  ASSERT_EQ(events_.size(), 2u);
  // OnStart waits for the delay to pass: it fires at 1, not at 0.5 where the part was appended.
  EXPECT_NEAR(events_[0].second, 1, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(events_[1].second, 1.5, 1.0 / 60 + 1e-6);
}

TEST_F(SequenceTest, KillingASequenceWithCompleteFinishesEveryPartInOrder) {
  float a = 0, b = 0;
  const Sequence s = Tweens::NewSequence()
                         .Append(Linear(a, 1, 1).OnComplete([&] { Note("a"); }))
                         .AppendCallback([&] { Note("callback"); })
                         .Append(Linear(b, 1, 1).OnComplete([&] { Note("b"); }))
                         .OnComplete([&] { Note("sequence"); });
  tw_.Advance(0.5);
  // At 0.5 s the first tween is halfway and nothing after it has begun. Completing must still run
  // the later parts in timeline order, with the sequence's own callback last.
  s.Kill(true);
  EXPECT_EQ(a, 1.f);
  EXPECT_EQ(b, 1.f);
  std::vector<std::string> order;
  for (const auto& e : events_) order.push_back(e.first);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "callback", "b", "sequence"}));
  EXPECT_FALSE(s.IsActive());
  // The count covers the parts too, so none of them may be left running by itself.
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, KillingASequenceWithoutCompletingStopsItsPartsWhereTheyAre) {
  float a = 0, b = 0;
  // The handle is kept so that the part can be asked about after the sequence that holds it is
  // killed.
  const Tween inner = Linear(b, 1, 1);
  const Sequence s = Tweens::NewSequence().Append(Linear(a, 1, 1)).Append(inner);
  // At 1.5 s the first tween is done and the inner one is halfway, at 0.5.
  tw_.Advance(1.5);
  s.Kill();
  EXPECT_FALSE(inner.IsActive());
  // Another second would have carried the inner tween to 1 had it survived the kill.
  tw_.Advance(1);
  EXPECT_EQ(a, 1.f);
  EXPECT_NEAR(b, 0.5f, 1e-3);
}

TEST_F(SequenceTest, ARestartingSequencePutsEveryPartBackToItsStartEachPass) {
  GameObject& coin = GameObject::Create("coin");
  Transform& t = coin.transform();
  int callbacks = 0, passes = 0;
  // A pass lasts 2 s, and SetLoops counts passes in total, so three of them end at 6 s.
  Tweens::NewSequence()
      .Append(Tweens::Move(t, {4, 0, 0}, 1).SetEase(Ease::Linear))
      .Append(Tweens::Scale(t, 3.f, 1).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(3)
      .OnStepComplete([&] { ++passes; });
  tw_.Advance(2.5);  // the second pass, halfway along the move, unscaled again
  ExpectNear(t.position(), {2, 0, 0});
  ExpectNear(t.localScale(), {1, 1, 1});
  // The callback sits at the end of a pass, so by 2.5 s it has run once, at 2 s.
  EXPECT_EQ(callbacks, 1);
  // The time is now 6.5 s, past the last pass; the values stay at their ends instead of going back
  // to the start again.
  tw_.Advance(4);
  ExpectNear(t.position(), {4, 0, 0});
  ExpectNear(t.localScale(), {3, 3, 3});
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(passes, 3);
}

TEST_F(SequenceTest, APartWhoseObjectIsDestroyedDropsOutAndTheRestPlaysOn) {
  // Coins fly to the counter one after another; one is picked up meanwhile.
  GameObject& first = GameObject::Create("first coin");
  GameObject& second = GameObject::Create("second coin");
  int landed = 0;
  bool counted = false;
  Tweens::NewSequence()
      .Append(Tweens::Move(first.transform(), {0, 5, 0}, 1).OnComplete([&] { ++landed; }))
      .Append(Tweens::Move(second.transform(), {0, 5, 0}, 1).OnComplete([&] { ++landed; }))
      .AppendCallback([&] { counted = true; });
  // The first coin is halfway through its move when it is destroyed, so its OnComplete does not
  // run and landed stays at 1 at the end.
  tw_.Advance(0.5);
  Destroy(first);
  // At 2.5 s in total, the second move, planned from 1 to 2, and the callback after it have had
  // time to finish.
  tw_.Advance(2);
  EXPECT_EQ(landed, 1);
  EXPECT_TRUE(counted);
  ExpectNear(second.transform().position(), {0, 5, 0});
}

TEST_F(SequenceTest, ATweenAlreadyPlayingOrAlreadyPlacedCannotBeAdded) {
  // The misuse below fails checks on purpose, and the test reads their messages back from the log.
  engine::testing::ChecksLogOnly misuse;
  float a = 0, b = 0;
  const Tween playing = Linear(a, 1, 1);
  // One frame is enough to make the tween count as playing, and from then on it can no longer be
  // added.
  tw_.Frames(1);
  const Sequence s = Tweens::NewSequence().Append(playing);
  EXPECT_TRUE(Log::Contains("only a fresh tween"));
  const Tween placed = Linear(b, 1, 1);
  // The tween is still fresh here because no frame has run since it was created, so this sequence
  // accepts it.
  s.Append(placed);
  // The first refusal logged the same words, so the log is emptied to let the next check see just
  // the second one.
  Log::ClearRecent();
  detail::ResetCheckReports();  // the same call site reports once per run
  Tweens::NewSequence().Append(placed);
  EXPECT_TRUE(Log::Contains("only a fresh tween"));
  // The sequence holds the one accepted tween of 1 s; the refused one has added no time.
  EXPECT_NEAR(s.Duration(), 1, 1e-5);
  tw_.Advance(1.1);
  EXPECT_EQ(a, 1.f) << "the refused tween plays on its own";
  EXPECT_EQ(b, 1.f);
}

TEST_F(SequenceTest, ASequenceCanHoldAnotherSequence) {
  float a = 0, b = 0, c = 0;
  // The inner sequence lasts 0.5 + 0.5 = 1 s and takes up that span in the outer one, so the last
  // tween runs from 1 to 2.
  const Sequence inner =
      Tweens::NewSequence().Append(Linear(a, 1, 0.5f)).Append(Linear(b, 1, 0.5f));
  Tweens::NewSequence().Append(inner).Append(Linear(c, 1, 1)).OnComplete([&] { Note("outer"); });
  // At 0.75 s the second inner tween, running from 0.5 to 1, is half done, and the outer one after
  // it has not begun.
  tw_.Advance(0.75);
  EXPECT_EQ(a, 1.f);
  EXPECT_NEAR(b, 0.5f, 1e-3);
  EXPECT_EQ(c, 0.f);
  // This brings the total to 2.05 s, just past the outer end at 2 s.
  tw_.Advance(1.3);
  EXPECT_EQ(c, 1.f);
  // A single event means that the outer sequence completed exactly once.
  ASSERT_EQ(events_.size(), 1u);
}

}  // namespace
}  // namespace engine
