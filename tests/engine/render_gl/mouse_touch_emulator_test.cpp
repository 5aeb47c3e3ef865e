/*
 * Checks how mouse buttons, motion and wheel steps become the touches, pointer position and scroll
 * that the game reads. A test hands a lambda to Frame, which stores it and advances the world by
 * one frame; during that frame Poll runs the lambda so the emulator can append its events, then
 * lets the emulator finish the poll. The assertions read the static Input state afterwards, so
 * they see the result of the frame just run.
 */
#include "engine/render/gl/mouse_touch_emulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/support/test_world.h"

namespace engine::gl {
namespace {

// The emulator behind a real input system, polled once a frame as the SDL backend does, so
// the tests read what the game reads.
class MouseTouchEmulatorTest : public ::testing::Test, public InputBackend {
 protected:
  MouseTouchEmulatorTest() {
    // The y flip is measured from this height: window y 900 becomes 960 - 900 = 60.
    mouse.SetScreenHeight(960);
    InputSystem::Current().SetBackend(this);
  }
  // The destructor body runs before the members are destroyed, so the input system has let go of
  // this object before tw is torn down.
  ~MouseTouchEmulatorTest() override { InputSystem::Current().SetBackend(nullptr); }

  void Poll(std::vector<InputEvent>& out) override {
    if (next) next(out);
    // Clearing it makes the events happen once; a later Frame() without events polls with nothing
    // but EndPoll.
    next = nullptr;
    mouse.EndPoll(out);
  }
  // One frame in which `events` happen.
  void Frame(std::function<void(std::vector<InputEvent>&)> events = nullptr) {
    next = std::move(events);
    tw.Frames(1);
  }
  float FingerSpread() const {
    return glm::length(Input::GetTouch(0).position - Input::GetTouch(1).position);
  }

  testing::TestWorld tw;
  MouseTouchEmulator mouse;
  std::function<void(std::vector<InputEvent>&)> next;
};

TEST_F(MouseTouchEmulatorTest, TheLeftButtonIsFingerZeroAndThePointerWithYFlipped) {
  Frame([&](auto& out) { mouse.ButtonDown(0, {100, 900}, out); });
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 60)) << "the window's top-left origin flips";
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  Frame([&](auto& out) { mouse.Motion({130, 880}, out); });
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // From window (100, 900) to (130, 880): x grows by 30, and 20 pixels up the window counts as +20
  // after the flip.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 20));
  EXPECT_EQ(Input::mousePosition(), Vector2(130, 80));

  Frame([&](auto& out) { mouse.ButtonUp(0, {130, 880}, out); });
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame([&](auto& out) { mouse.Motion({10, 10}, out); });
  EXPECT_EQ(Input::touchCount(), 0) << "moving without a button touches nothing";
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 950)) << "but it moves the pointer";
}

// The wheel zooms the game through its own scroll input: landing fingers would press.
TEST_F(MouseTouchEmulatorTest, WheelStepsAreScrollStepsAndNoFingerLands) {
  Frame([&](auto& out) {
    mouse.Motion({270, 480}, out);
    mouse.Wheel(2, out);
  });
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2)) << "away from the user is +y";
  Frame([&](auto& out) { mouse.Wheel(-3, out); });
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -3));
  EXPECT_FALSE(mouse.pinching());
  Frame();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0)) << "a resting wheel scrolls nothing";
}

TEST_F(MouseTouchEmulatorTest, ARightButtonDragUpOrDownPinchesUntilReleased) {
  Frame([&](auto& out) { mouse.ButtonDown(1, {270, 500}, out); });
  ASSERT_EQ(Input::touchCount(), 2);
  // The starting spread is measured rather than assumed, so the checks below depend on the change
  // alone.
  const float landed = FingerSpread();
  Frame([&](auto& out) { mouse.Motion({270, 440}, out); });  // 60 pixels up the screen
  EXPECT_FLOAT_EQ(FingerSpread(), landed + 60 * MouseTouchEmulator::kDragPixelsPerPixel);
  // This goes 400 pixels below where the drag began, which asks for less than the minimum spread,
  // so the lower limit decides the result.
  Frame([&](auto& out) { mouse.Motion({270, 900}, out); });
  EXPECT_FLOAT_EQ(FingerSpread(), MouseTouchEmulator::kPinchMinSpread) << "the fingers never cross";
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Input::touchCount(), 2) << "a held drag does not lift by itself";
  Frame([&](auto& out) { mouse.ButtonUp(1, {270, 900}, out); });
  // Lifted fingers are still reported, as Ended, in the frame of the release; they are gone one
  // frame later.
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(MouseTouchEmulatorTest, LosingTheWindowCancelsEveryFinger) {
  Frame([&](auto& out) { mouse.ButtonDown(0, {50, 50}, out); });
  Frame([&](auto& out) { mouse.CancelAll(out); });
  // A cancelled touch stays readable for the frame it is cancelled in, although the emulator
  // itself already has no finger down.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(mouse.fingerDown());
  Frame([&](auto& out) { mouse.ButtonUp(0, {50, 50}, out); });
  EXPECT_EQ(Input::touchCount(), 0) << "the release after a cancel is not a second lift";
}

}  // namespace
}  // namespace engine::gl
