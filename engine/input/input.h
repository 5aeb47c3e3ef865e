// Input: class-wide reads of this frame's pointer, touches and keys, for game code.
// Positions are pixels with the origin at the bottom-left corner of the screen, y up.
// The first finger down doubles as mouse button 0, so code written for the mouse works with
// touches. Values change only in the input step at the start of a frame; without a world
// every read is empty.
#pragma once

#include <string>

#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

class Input {
 public:
  static int touchCount();
  // The i-th touch of this frame, in landing order; an empty Canceled touch when out of range.
  static Touch GetTouch(int index);

  // Down: the frame the button went down; Up: the frame it came up (held reads false then).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  // Wheel steps this frame; +y scrolls up.
  static Vector2 mouseScrollDelta();

  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  // Text typed this frame, UTF-8; "\b" stands for a deletion and "\n" for submit.
  static std::string inputString();
};

}  // namespace engine
