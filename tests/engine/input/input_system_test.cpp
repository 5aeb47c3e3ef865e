/*
 * Queues pointer, touch, key, scroll and text events, steps a test world by whole frames, and
 * checks what the static Input queries answer in each frame. Events come from an injector,
 * straight from the input system or from a scripted backend, and the tests read them back only
 * after a frame has taken them in. Phases, button edges, scroll and typed text last for a single
 * frame, so the number of frames stepped between two reads is part of what is checked. A press and
 * its release never share a frame, even when queued together.
 */
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "tests/support/checks_log_only.h"
#include "tests/support/test_world.h"

namespace engine {

// gtest finds this by argument-dependent lookup in the enum's own namespace, so it has to stay in
// engine, outside the unnamed namespace below. Any value other than Touch prints as mouse.
void PrintTo(InputInjector::Device d, std::ostream* os) {
  *os << (d == InputInjector::Device::Touch ? "touch" : "mouse");
}

namespace {

// What the primary pointer reads in one frame, so a whole gesture compares as one table.
struct PointerFrame {
  // held is also true in the frame that reads down, and false in the frame that reads up.
  bool down, held, up;
  bool operator==(const PointerFrame&) const = default;
};

// gtest prints rows through this when two tables differ; a pressed frame shows as {down 1, held 1,
// up 0}.
std::ostream& operator<<(std::ostream& os, const PointerFrame& f) {
  return os << "{down " << f.down << ", held " << f.held << ", up " << f.up << "}";
}

// All three reads happen with no frame between them, so they describe the same moment.
PointerFrame ReadPointer() {
  return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
}

class InputTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so no two tests share a world.
  testing::TestWorld tw_;
};

TEST_F(InputTest, ATouchGoesThroughBeganStationaryMovedEndedAndThenLeaves) {
  InputInjector in;
  in.Press({100, 200});
  tw_.Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
  // A finger that has just landed has no earlier position to differ from.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  // Nothing was queued, yet the touch stays listed and ages from Began to Stationary.
  tw_.Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // The delta is new minus old: (130 - 100, 190 - 200) = (30, -10). The single finger carries the
  // mouse position along.
  in.MoveTo({130, 190});
  tw_.Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
  EXPECT_EQ(Input::mousePosition(), Vector2(130, 190));

  // The delta covers one frame only, so it falls back to zero as soon as the finger rests.
  tw_.Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  // The lifted touch is still listed for one frame, at its last position, so that a reader can see
  // Ended.
  in.Release();
  tw_.Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(130, 190));

  tw_.Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

// The mouse and the first finger must read the same on button 0, frame by frame.
class PointerButtonTest : public InputTest,
                          public ::testing::WithParamInterface<InputInjector::Device> {};

TEST_P(PointerButtonTest, ButtonZeroReadsDownHeldUpEachInItsOwnFrame) {
  InputInjector in(GetParam());
  std::vector<PointerFrame> seen;
  // The comma operator steps the frame first and reads afterwards; swapping the two would shift
  // every row by one frame.
  seen.push_back((tw_.Frames(1), ReadPointer()));
  in.Press({10, 10});
  seen.push_back((tw_.Frames(1), ReadPointer()));
  seen.push_back((tw_.Frames(1), ReadPointer()));
  in.MoveTo({40, 10});
  seen.push_back((tw_.Frames(1), ReadPointer()));
  in.Release();
  seen.push_back((tw_.Frames(1), ReadPointer()));
  seen.push_back((tw_.Frames(1), ReadPointer()));

  const std::vector<PointerFrame> expected = {
      {false, false, false},  // nothing yet
      {true, true, false},    // pressed
      {false, true, false},   // held
      {false, true, false},   // held while moving
      {false, false, true},   // released
      {false, false, false},  // gone
  };
  EXPECT_EQ(seen, expected);
  // The last position outlives the release, here by two frames.
  EXPECT_EQ(Input::mousePosition(), Vector2(40, 10));
}

// The release has to wait for the second frame. Taken in together, the two would read as down and
// up at once, or the press would be missed.
TEST_P(PointerButtonTest, APressAndReleaseQueuedTogetherAreSeenInTwoFrames) {
  InputInjector in(GetParam());
  in.Press({5, 5});
  in.Release();
  std::vector<PointerFrame> seen;
  for (int i = 0; i < 3; ++i) seen.push_back((tw_.Frames(1), ReadPointer()));
  const std::vector<PointerFrame> expected = {
      {true, true, false}, {false, false, true}, {false, false, false}};
  EXPECT_EQ(seen, expected);
}

// The lambda's result becomes the end of each test name, so it must be unique and use only
// characters gtest accepts there.
INSTANTIATE_TEST_SUITE_P(Devices, PointerButtonTest,
                         ::testing::Values(InputInjector::Device::Touch,
                                           InputInjector::Device::Mouse),
                         [](const auto& info) {
                           return info.param == InputInjector::Device::Touch ? "Touch" : "Mouse";
                         });

TEST_F(InputTest, EventsQueuedAfterAWaitingReleaseKeepTheirOrder) {
  // The move comes after the release in time, so it must not land in the press frame.
  InputInjector in;
  in.Press({0, 0});
  in.Release();
  InputSystem::Current().Inject(InputEvent::MouseMove({300, 300}));
  // This frame takes the press and stops at the release. The next one takes the release and the
  // move behind it, which leaves the queue empty.
  tw_.Frames(1);
  EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
  tw_.Frames(1);
  EXPECT_EQ(Input::mousePosition(), Vector2(300, 300));
  EXPECT_EQ(InputSystem::Current().pendingEventCount(), 0u);
}

TEST_F(InputTest, TwoFingersAreListedAndOnlyTheFirstDrivesThePointer) {
  InputInjector in;
  const int first = in.TouchDown({100, 100});
  tw_.Frames(1);
  // The frame stepped since the first touch is what sets the phases apart: the first is Stationary
  // by the time the second reads Began.
  const int second = in.TouchDown({300, 100});
  tw_.Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_NE(first, second);
  EXPECT_EQ(Input::GetTouch(0).fingerId, first);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).fingerId, second);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a second finger is not a new press";

  // Moves name the finger by the id that TouchDown returned, not by its place in the list.
  in.TouchMove(second, {320, 100});
  tw_.Frames(1);
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 100));

  // Lifting the first finger ends the pointer press; the finger left must not start one.
  in.TouchUp(first);
  tw_.Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // With the first touch gone, the second moves up to index 0 but keeps its id. An index is
  // therefore no lasting name for a finger.
  tw_.Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, second);

  // A finger id comes free once its touch has left the list.
  EXPECT_EQ(in.TouchDown({50, 50}), first);
}

TEST_F(InputTest, APinchMovesBothFingersEvenlyToTheTargetDistance) {
  InputInjector in;
  in.Pinch({270, 480}, 100, 300, 4);
  std::vector<float> distances;
  // Frame 0 lands both fingers 100 apart, frames 1 to 4 add (300 - 100) / 4 = 50 each, and frame 5
  // lifts them at 300 while they are still listed.
  for (int frame = 0; frame < 6; ++frame) {
    tw_.Frames(1);
    ASSERT_EQ(Input::touchCount(), 2) << "frame " << frame;
    const Touch a = Input::GetTouch(0);
    const Touch b = Input::GetTouch(1);
    EXPECT_EQ(a.phase, b.phase);
    if (frame >= 1 && frame <= 4) {
      EXPECT_EQ(a.phase, TouchPhase::Moved);
    }
    distances.push_back(glm::distance(a.position, b.position));
  }
  EXPECT_EQ(distances, (std::vector<float>{100, 150, 200, 250, 300, 300}));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  tw_.Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysReadDownHeldAndUpInTheirFrames) {
  InputInjector in;
  // KeyPress queues both the down and the up, which are spread over two frames as for the pointer.
  in.KeyPress(Key::Escape);
  tw_.Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_FALSE(Input::GetKeyDown(Key::Return));
  tw_.Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  tw_.Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
}

TEST_F(InputTest, ScrollAndTypedTextLastOneFrame) {
  InputInjector in;
  // Scrolls taken in the same frame add up, 1 + 2 = 3, and typed pieces join in order. The emoji
  // takes several bytes in UTF-8 and must come through whole.
  in.Scroll({0, 1});
  in.Scroll({0, 2});
  in.Type("ab");
  in.Type("😀");
  tw_.Frames(1);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  EXPECT_EQ(Input::inputString(), "ab😀");
  tw_.Frames(1);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
  EXPECT_EQ(Input::inputString(), "");
}

// A backend hands over what arrived since the last poll.
class ScriptedBackend final : public InputBackend {
 public:
  // Appends to `out` rather than replacing it, and clears `next` so that each event is handed over
  // once. An empty poll still counts in `polls`.
  void Poll(std::vector<InputEvent>& out) override {
    ++polls;
    for (InputEvent& e : next) out.push_back(std::move(e));
    next.clear();
  }
  std::vector<InputEvent> next;
  int polls = 0;
};

TEST_F(InputTest, TheBackendIsPolledEveryFrameAndItsEventsCount) {
  ScriptedBackend backend;
  InputSystem::Current().SetBackend(&backend);
  // Both events arrive in one poll, yet the release is held back a frame just like an injected
  // one.
  backend.next = {InputEvent::MouseDown({20, 30}), InputEvent::MouseUp({20, 30})};
  tw_.Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  tw_.Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  tw_.Frames(1);
  EXPECT_EQ(backend.polls, 3);
  // The system holds a plain pointer to a local, and the fixture's world outlives this function,
  // so the backend must be taken out before it goes.
  InputSystem::Current().SetBackend(nullptr);
}

TEST_F(InputTest, MalformedEventsChangeNothing) {
  InputSystem& sys = InputSystem::Current();
  sys.Inject(InputEvent::TouchMove(7, {1, 1}));   // never landed
  sys.Inject(InputEvent::TouchUp(7, {1, 1}));     // never landed
  sys.Inject(InputEvent::TouchDown(-3, {1, 1}));  // negative id
  sys.Inject(InputEvent::MouseDown({1, 1}, 9));   // untracked button
  sys.Inject(InputEvent::MouseUp({1, 1}, 0));     // up without down
  // One frame takes all five events; a dropped one must not hold up the queue, which is empty at
  // the end.
  tw_.Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(9));
  EXPECT_FALSE(Input::GetMouseButtonDown(-1));
  // Declared this late so that only the reads below it run under it.
  testing::ChecksLogOnly misuse;  // reading a touch that is not there
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
  EXPECT_EQ(sys.pendingEventCount(), 0u);
}

}  // namespace
}  // namespace engine
