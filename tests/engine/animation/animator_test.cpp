/*
 * Steps an Animator through a test world in frames of a quarter second and checks which events
 * fire, in which frame, and where the playhead ends up. Play chooses a clip from the library owned
 * by the world's AnimationSystem, each frame then sweeps a stretch of that clip, and the events
 * inside the stretch call the handlers registered with RegisterEvent. Handlers run during the
 * frame, not during Play, so a test calls Play, runs frames and then reads what the recorder
 * collected.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One handler call with the frame it ran in. The defaulted comparison lets ElementsAre match whole
// calls, so an event that fires a frame late fails the test even when the order is right.
struct Call {
  std::string function;
  std::uint64_t frame;
  bool operator==(const Call&) const = default;
};

// A component of the animated object that records the events it was registered for.
class EventRecorder : public Behaviour {
 public:
  std::vector<Call> calls;
  // The registration is tied to this component as well as to the name, so two recorders can listen
  // for the same event, while a second registration by one component replaces its first. The name
  // is captured by value because the handler runs long after Listen returns.
  void Listen(Animator& animator, const std::string& function) {
    animator.RegisterEvent(*this, function, [this, function] {
      calls.push_back({function, Time::frameCount()});
    });
  }
  int Count(std::string_view function) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const Call& c) { return c.function == function; }));
  }
  std::vector<std::string> functions() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.function);
    return out;
  }
};

int LinesMentioning(std::string_view needle) {
  int count = 0;
  for (const LogEntry& e : Log::Recent()) count += e.text.find(needle) != std::string::npos;
  return count;
}

// Quarter-second frames keep every playhead position exact in binary, so an event's frame is
// known without rounding doubts.
class AnimatorTest : public ::testing::Test {
 protected:
  // Clips go into the library before anything plays. None of them carries a motion, and their
  // events are chosen to fall at the start, inside a frame, on a frame boundary or at the very
  // end.
  AnimatorTest() {
    Clips().SetDirectory(clipsDir_.path());
    Clips().Add({"Walking", 1.f, true, {{0.f, "Begin"}, {0.6f, "PlayActionLove"}}});
    Clips().Add({"Love", 1.f, false, {{0.5f, "Half"}, {1.f, "End"}}});
    Clips().Add({"Dance", 1.f, true, {{0.2f, "A"}, {0.5f, "B"}, {0.8f, "C"}}});
    object_ = &GameObject::Create("Archer");
    animator_ = object_->AddComponent<Animator>();
    recorder_ = object_->AddComponent<EventRecorder>();
    // Every event name used by the clips above gets a handler here. A test that wants an unhandled
    // event has to bring a new name, as Blink does below.
    for (const char* f : {"Begin", "PlayActionLove", "Half", "End", "A", "B", "C"}) {
      recorder_->Listen(*animator_, f);
    }
  }

  AnimationClipLibrary& Clips() { return tw_.world().GetSystem<AnimationSystem>().clips(); }
  static std::uint64_t Frame() { return Time::frameCount(); }

  testing::TestWorld tw_{0.25};
  testing::TempDir clipsDir_;
  // Plain pointers into the world, which owns the object and its components.
  GameObject* object_ = nullptr;
  Animator* animator_ = nullptr;
  EventRecorder* recorder_ = nullptr;
};

// Frame 1 sweeps 0 to 0.25 and takes the event at 0; frame 3 sweeps 0.5 to 0.75 and takes the one
// at 0.6; frame 5 opens the next pass. Frame 12 lands exactly on 3.0, which already counts as the
// third loop, but the fourth Begin waits for the frame that leaves that point.
TEST_F(AnimatorTest, LoopingStateFiresEachEventOncePerPassAtItsFrame) {
  const std::uint64_t f0 = Frame();
  animator_->Play("Walking");
  tw_.Frames(12);  // three passes of one second
  EXPECT_THAT(recorder_->calls,
              ElementsAre(Call{"Begin", f0 + 1}, Call{"PlayActionLove", f0 + 3},
                          Call{"Begin", f0 + 5}, Call{"PlayActionLove", f0 + 7},
                          Call{"Begin", f0 + 9}, Call{"PlayActionLove", f0 + 11}));
  EXPECT_EQ(animator_->loopCount(), 3);
  EXPECT_TRUE(animator_->IsPlaying("Walking"));
}

TEST_F(AnimatorTest, AFrameThatJumpsSeveralPassesFiresEveryEventInOrder) {
  animator_->speed = 10;  // 2.5 s of animation in one frame
  animator_->Play("Dance");
  tw_.Frames(1);
  // Two full passes and half of a third. B lies at 0.5, exactly where the playhead stops, so it is
  // left for the next frame: a sweep includes its start and excludes its end. Were both ends
  // included, B would fire twice.
  EXPECT_THAT(recorder_->functions(), ElementsAre("A", "B", "C", "A", "B", "C", "A"));
  EXPECT_EQ(animator_->loopCount(), 2);
  EXPECT_FLOAT_EQ(animator_->time(), 0.5f);
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, NonLoopingStateEndsOnceAndHoldsItsLastPose) {
  std::vector<std::string> ended;
  animator_->stateEnded.Connect([&](std::string_view s) { ended.emplace_back(s); });
  animator_->Play("Love");
  tw_.Frames(3);
  EXPECT_THAT(recorder_->functions(), ElementsAre("Half"));
  EXPECT_THAT(ended, IsEmpty());
  tw_.Frames(1);  // lands exactly on the end: the end-time event fires with it
  EXPECT_THAT(recorder_->functions(), ElementsAre("Half", "End"));
  EXPECT_THAT(ended, ElementsAre("Love"));
  // Eight more frames pass over a finished state. Neither the end event nor stateEnded may repeat,
  // although the playhead still sits on the event's time.
  tw_.Frames(8);
  EXPECT_THAT(recorder_->functions(), ElementsAre("Half", "End"));
  EXPECT_THAT(ended, ElementsAre("Love"));
  EXPECT_FALSE(animator_->IsPlaying("Love"));
  // Finished is not the same as gone: the state stays current so that its last pose can still be
  // drawn, and IsPlaying is what tells the two apart.
  EXPECT_EQ(animator_->currentState(), "Love");
  const AnimatorPose pose = animator_->pose();
  EXPECT_EQ(pose.state, "Love");
  EXPECT_FLOAT_EQ(pose.normalizedTime, 1.f);
  EXPECT_FLOAT_EQ(pose.time, 1.f);
}

TEST_F(AnimatorTest, AnEndedHandlerCanPlayTheNextState) {
  // The handler runs inside the fourth frame, while Love is being finished. The new state must
  // survive the rest of that update and starts from 0, so the fifth frame brings it to 0.25 and
  // fires Begin.
  animator_->stateEnded.Connect([&](std::string_view) { animator_->Play("Walking"); });
  animator_->Play("Love");
  tw_.Frames(5);
  EXPECT_EQ(animator_->currentState(), "Walking");
  EXPECT_FLOAT_EQ(animator_->time(), 0.25f);
  EXPECT_THAT(recorder_->functions(), ElementsAre("Half", "End", "Begin"));
}

TEST_F(AnimatorTest, PlayWithATimeRestartsTheStateAndItsStartEvents) {
  animator_->Play("Walking");
  tw_.Frames(2);
  ASSERT_FLOAT_EQ(animator_->time(), 0.5f);
  // With an explicit time Play restarts even the state that is already running. The playhead moves
  // at once, but the start event waits for the next frame, when the sweep from 0 takes it again.
  animator_->Play("Walking", 0, 0);
  EXPECT_FLOAT_EQ(animator_->time(), 0.f);
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0.f);
  tw_.Frames(1);
  EXPECT_THAT(recorder_->functions(), ElementsAre("Begin", "Begin"));
  EXPECT_FLOAT_EQ(animator_->time(), 0.25f);

  // Starting in the middle skips what lies before: Begin at 0 is not made up for.
  animator_->Play("Walking", 0, 0.5f);
  EXPECT_FLOAT_EQ(animator_->time(), 0.5f);
  tw_.Frames(1);  // sweeps 0.5..0.75, past the event at 0.6
  EXPECT_THAT(recorder_->functions(), ElementsAre("Begin", "Begin", "PlayActionLove"));
}

TEST_F(AnimatorTest, PlayOfTheRunningStateLeavesItAloneButStartsAFinishedOneOver) {
  animator_->Play("Walking");
  tw_.Frames(2);
  // Without a time this call must change nothing, so scripts may ask for the same state every
  // frame without freezing it at its start. The third frame then goes on from 0.5 past the event
  // at 0.6.
  animator_->Play("Walking");
  EXPECT_FLOAT_EQ(animator_->time(), 0.5f);
  tw_.Frames(1);
  EXPECT_THAT(recorder_->functions(), ElementsAre("Begin", "PlayActionLove"));

  animator_->Play("Love");
  EXPECT_EQ(animator_->currentState(), "Love");
  EXPECT_FLOAT_EQ(animator_->time(), 0.f);
  tw_.Frames(4);
  ASSERT_FALSE(animator_->IsPlaying("Love"));
  // Love has ended but is still the current state, so here the same kind of call does start over.
  animator_->Play("Love");
  EXPECT_TRUE(animator_->IsPlaying("Love"));
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0.f);
}

// The expected time is two frames of 0.25 multiplied by both factors, so a speed of 3 gives 0.5 *
// 3 = 1.5. A negative speed holds the playhead at 0 instead of running backwards.
struct RateCase {
  float timeScale;
  float speed;
  float expectedTime;  // after two quarter-second frames of a four-second clip
};

TEST_F(AnimatorTest, PlaybackFollowsGameTimeAndSpeed) {
  Clips().Add({"Slow", 4.f, false, {{0.f, "Begin"}}});
  const RateCase kCases[] = {
      {1, 1, 0.5f}, {0, 1, 0.f}, {0.5f, 1, 0.25f}, {1, 3, 1.5f}, {1, 0, 0.f}, {1, -2, 0.f},
  };
  for (const RateCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "timeScale " << c.timeScale << " speed " << c.speed);
    recorder_->calls.clear();
    Time::SetTimeScale(c.timeScale);
    animator_->speed = c.speed;
    // The explicit time is needed because Slow is still running from the case before, and a plain
    // Play would leave its playhead there.
    animator_->Play("Slow", 0, 0);
    tw_.Frames(2);
    EXPECT_FLOAT_EQ(animator_->time(), c.expectedTime);
    // A frozen animator fires nothing, not even the events at its start.
    EXPECT_EQ(recorder_->calls.size(), c.expectedTime > 0 ? 1u : 0u);
  }
  // The time scale is not part of the animator, so it is put back for whatever runs next.
  Time::SetTimeScale(1);
}

// The eight idle frames come in two kinds, four with the component disabled and four with the
// object inactive. Neither may add time or be caught up later: one frame before and two after give
// 0.75.
TEST_F(AnimatorTest, ASwitchedOffAnimatorHoldsItsStateAndTime) {
  animator_->Play("Walking");
  tw_.Frames(1);
  animator_->SetEnabled(false);
  tw_.Frames(4);
  EXPECT_FLOAT_EQ(animator_->time(), 0.25f);
  animator_->SetEnabled(true);
  object_->SetActive(false);
  tw_.Frames(4);
  EXPECT_FLOAT_EQ(animator_->time(), 0.25f);
  object_->SetActive(true);
  tw_.Frames(2);
  EXPECT_FLOAT_EQ(animator_->time(), 0.75f);
  EXPECT_THAT(recorder_->functions(), ElementsAre("Begin", "PlayActionLove"));
}

TEST_F(AnimatorTest, OnlyLiveEnabledRegistrantsAreCalled) {
  // Both share the animated object with the recorder. One is destroyed before the first frame and
  // the other is switched off, so only the recorder may hear the first Begin.
  auto* doomed = object_->AddComponent<EventRecorder>();
  auto* sleeper = object_->AddComponent<EventRecorder>();
  int doomedCalls = 0;
  animator_->RegisterEvent(*doomed, "Begin", [&] { ++doomedCalls; });
  sleeper->Listen(*animator_, "Begin");
  sleeper->SetEnabled(false);
  Destroy(doomed);  // still alive while this frame runs, already on its way out
  animator_->Play("Walking");
  tw_.Frames(1);
  EXPECT_EQ(recorder_->Count("Begin"), 1);
  EXPECT_EQ(doomedCalls, 0);
  EXPECT_THAT(sleeper->calls, IsEmpty());

  // Being disabled silences the registration without removing it, so the next pass reaches this
  // component with no new RegisterEvent.
  sleeper->SetEnabled(true);
  tw_.Frames(4);  // the next pass
  EXPECT_EQ(recorder_->Count("Begin"), 2);
  EXPECT_EQ(sleeper->Count("Begin"), 1);

  Destroy(sleeper);
  tw_.Frames(4);
  EXPECT_EQ(recorder_->Count("Begin"), 3);
  EXPECT_EQ(doomedCalls, 0);
}

TEST_F(AnimatorTest, RegisteringAgainReplacesAndUnregisteringStopsCalls) {
  int replaced = 0;
  // Replaces the handler the fixture registered for this component and name, which is why Begin no
  // longer shows up in the recorder's calls.
  animator_->RegisterEvent(*recorder_, "Begin", [&] { ++replaced; });
  animator_->Play("Walking");
  tw_.Frames(4);
  EXPECT_EQ(replaced, 1);
  EXPECT_THAT(recorder_->functions(), ElementsAre("PlayActionLove"));
  // Takes away one name and leaves the component's other registrations, so PlayActionLove is still
  // recorded in the second pass. UnregisterEvents below drops the rest.
  animator_->UnregisterEvent(*recorder_, "Begin");
  tw_.Frames(4);
  EXPECT_EQ(replaced, 1);
  EXPECT_THAT(recorder_->functions(), ElementsAre("PlayActionLove", "PlayActionLove"));
  animator_->UnregisterEvents(*recorder_);
  tw_.Frames(4);
  EXPECT_EQ(recorder_->calls.size(), 2u);
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheOldPass) {
  // A component of its own, so its handler for A joins the recorder's instead of replacing it.
  auto* switcher = object_->AddComponent<EventRecorder>();
  animator_->RegisterEvent(*switcher, "A", [&] { animator_->Play("Love"); });
  animator_->speed = 4;  // the whole Dance pass fits in one frame
  animator_->Play("Dance");
  tw_.Frames(1);
  EXPECT_THAT(recorder_->functions(), ElementsAre("A"));  // B and C belong to the old state
  EXPECT_EQ(animator_->currentState(), "Love");
  // What was left of the frame after the switch is not spent on the new state. Love starts at 0
  // and moves in the next frame.
  EXPECT_FLOAT_EQ(animator_->time(), 0.f);
  animator_->speed = 3;  // 0..0.75 of Love
  tw_.Frames(1);
  EXPECT_THAT(recorder_->functions(), ElementsAre("A", "Half"));
}

TEST_F(AnimatorTest, AnEventNobodyHandlesIsNotedOnceWithoutAnError) {
  Clips().Add({"Idle", 0.5f, true, {{0.1f, "Blink"}}});
  animator_->Play("Idle");
  // Two seconds of a half-second loop pass Blink four times, yet one note is expected, and it has
  // to stay below the level of a warning.
  tw_.Frames(8);
  int notes = 0;
  for (const LogEntry& e : Log::Recent()) {
    EXPECT_LT(e.level, LogLevel::Warning) << e.text;
    notes += e.text.find("Blink") != std::string::npos;
  }
  EXPECT_EQ(notes, 1);
}

TEST_F(AnimatorTest, AListedStateWithoutAClipPlaysAsAPlainSecondAndIsLoggedOnce) {
  std::vector<std::string> ended;
  animator_->stateEnded.Connect([&](std::string_view s) { ended.emplace_back(s); });
  auto& other = GameObject::Create("Other");
  // A second animator in the same world asks for the same missing clip, so the single log line at
  // the end has to hold across animators and not just for each one.
  auto* late = other.AddComponent<Animator>();
  late->stateNames = {"Ghost"};
  animator_->stateNames = {"Ghost", "Walking"};
  for (int i = 0; i < 2; ++i) {
    animator_->Play("Ghost", 0, 0);
    late->Play("Ghost");
    EXPECT_TRUE(animator_->IsPlaying("Ghost"));
    EXPECT_FLOAT_EQ(animator_->length(), 1.f);
    EXPECT_EQ(animator_->pose().motion, MotionStyle::Still);
    tw_.Frames(3);
    EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0.75f);
    tw_.Frames(1);
    EXPECT_FALSE(animator_->IsPlaying("Ghost"));
  }
  EXPECT_THAT(ended, ElementsAre("Ghost", "Ghost"));
  EXPECT_EQ(LinesMentioning("Ghost"), 1);
}

TEST_F(AnimatorTest, AStateOutsideTheAuthoredListIsIgnoredAndLoggedOnce) {
  animator_->stateNames = {"Walking"};
  animator_->Play("Walking");
  tw_.Frames(1);
  animator_->Play("Love");
  // Asking twice must still log once, and a refused name leaves the running state and its time
  // alone.
  animator_->Play("Love", 0, 0);
  // An empty list admits any name, as the other tests rely on, but an empty state name is ignored
  // even then.
  animator_->stateNames.clear();
  animator_->Play("");
  EXPECT_EQ(animator_->currentState(), "Walking");
  EXPECT_FLOAT_EQ(animator_->time(), 0.25f);
  EXPECT_EQ(LinesMentioning("'Love'"), 1);
}

TEST_F(AnimatorTest, ClipFilesAreLoadedFromTheLibraryDirectory) {
  std::ofstream(clipsDir_.path() / "Bow.json") << R"({"name": "Bow", "length": 0.5, "motion": "Bow",
      "events": [{"time": 0.25, "function": "Half"}]})";
  animator_->Play("Bow");
  EXPECT_FLOAT_EQ(animator_->length(), 0.5f);
  EXPECT_EQ(animator_->pose().motion, MotionStyle::Bow) << "the pose carries its clip's motion";
  // The first frame lands exactly on 0.25, so Half fires in the second one, the same frame that
  // finishes the clip.
  tw_.Frames(2);
  EXPECT_THAT(recorder_->functions(), ElementsAre("Half"));
  EXPECT_FALSE(animator_->IsPlaying("Bow"));
}

}  // namespace
}  // namespace engine
