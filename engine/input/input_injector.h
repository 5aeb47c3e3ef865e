// InputInjector: writes input the way a finger, a mouse or a keyboard would, for tests,
// scripts and the scenario runner. Calls only queue events on the input system; they take
// effect in the input step of the next frames. NextFrame() marks where one frame's events
// end, so a whole gesture can be queued at once and played out by ticking frames.
// Positions are pixels, bottom-left origin. An injector must not outlive its world.
#pragma once

#include <map>
#include <string_view>

#include "engine/input/input_system.h"

namespace engine {

class InputInjector {
 public:
  // Which device plays the primary pointer for Press / MoveTo / Release / Tap.
  enum class Device { Touch, Mouse };

  explicit InputInjector(Device pointer = Device::Touch);
  explicit InputInjector(InputSystem& system, Device pointer = Device::Touch);

  // The primary pointer: a new finger (the first one down becomes the primary pointer) or
  // mouse button 0. Press while pressed and Release while released are refused with a warning.
  void Press(Vector2 pixels);
  void MoveTo(Vector2 pixels);
  void Release();
  bool pressed() const { return pointerFinger_ >= 0 || mousePressed_; }
  // Press now and release one frame later.
  void Tap(Vector2 pixels);
  // The events queued after this wait for the frame after the events queued before it.
  void NextFrame();

  // Fingers one by one. TouchDown returns the finger id it used: the lowest one free.
  int TouchDown(Vector2 pixels);
  void TouchMove(int fingerId, Vector2 pixels);
  void TouchUp(int fingerId);
  void TouchCancel(int fingerId);

  // Two fingers land `fromDistance` pixels apart on a horizontal line through `center`, move
  // evenly to `toDistance` apart over the `frames` frames after landing, and lift in the
  // frame after that (frames + 2 frames in all).
  void Pinch(Vector2 center, float fromDistance, float toDistance, int frames = 10);

  void MouseMove(Vector2 pixels);
  void MouseDown(Vector2 pixels, int button = 0);
  void MouseUp(int button = 0);
  void Scroll(Vector2 steps);

  void KeyDown(Key key);
  void KeyUp(Key key);
  // Down now, up one frame later.
  void KeyPress(Key key);
  // Typed text for the focused field; "\b" deletes and "\n" submits.
  void Type(std::string_view utf8);

 private:
  int FreeFinger() const;

  InputSystem* system_;
  Device device_;
  std::map<int, Vector2> fingers_;  // fingers this injector holds down, and where
  int pointerFinger_ = -1;
  bool mousePressed_ = false;
  Vector2 mousePosition_{0, 0};
};

}  // namespace engine
