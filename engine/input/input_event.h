// A raw input event as a backend or a script hands it over, before the input system turns
// the events of a frame into that frame's state. Positions are pixels, bottom-left origin.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine {

enum class InputEventType {
  MouseMove,
  MouseDown,
  MouseUp,
  Scroll,
  TouchDown,
  TouchMove,
  TouchUp,
  TouchCancel,
  KeyDown,
  KeyUp,
  Text,        // typed UTF-8 text; "\b" deletes, "\n" submits
  FrameBreak,  // scripts only: the events after it wait for the next frame
};

struct InputEvent {
  InputEventType type = InputEventType::MouseMove;
  Vector2 position{0, 0};  // pixels, bottom-left origin (mouse and touch events)
  int button = 0;          // mouse button: 0 primary, 1 secondary, 2 middle
  int fingerId = 0;        // touch events
  Key key = Key::None;     // key events
  Vector2 scroll{0, 0};    // wheel steps; +y scrolls up (away from the user)
  std::string text;        // text events

  static InputEvent MouseMove(Vector2 p) { return Make(InputEventType::MouseMove, p); }
  static InputEvent MouseDown(Vector2 p, int b = 0) {
    InputEvent e = Make(InputEventType::MouseDown, p);
    e.button = b;
    return e;
  }
  static InputEvent MouseUp(Vector2 p, int b = 0) {
    InputEvent e = Make(InputEventType::MouseUp, p);
    e.button = b;
    return e;
  }
  static InputEvent Scroll(Vector2 delta) {
    InputEvent e = Make(InputEventType::Scroll);
    e.scroll = delta;
    return e;
  }
  static InputEvent TouchDown(int finger, Vector2 p) {
    return MakeTouch(InputEventType::TouchDown, finger, p);
  }
  static InputEvent TouchMove(int finger, Vector2 p) {
    return MakeTouch(InputEventType::TouchMove, finger, p);
  }
  static InputEvent TouchUp(int finger, Vector2 p) {
    return MakeTouch(InputEventType::TouchUp, finger, p);
  }
  static InputEvent TouchCancel(int finger, Vector2 p) {
    return MakeTouch(InputEventType::TouchCancel, finger, p);
  }
  static InputEvent KeyDown(Key k) {
    InputEvent e = Make(InputEventType::KeyDown);
    e.key = k;
    return e;
  }
  static InputEvent KeyUp(Key k) {
    InputEvent e = Make(InputEventType::KeyUp);
    e.key = k;
    return e;
  }
  static InputEvent Text(std::string_view utf8) {
    InputEvent e = Make(InputEventType::Text);
    e.text = std::string(utf8);
    return e;
  }
  static InputEvent FrameBreak() { return Make(InputEventType::FrameBreak); }

 private:
  static InputEvent Make(InputEventType type, Vector2 p = {0, 0}) {
    InputEvent e;
    e.type = type;
    e.position = p;
    return e;
  }
  static InputEvent MakeTouch(InputEventType type, int finger, Vector2 p) {
    InputEvent e = Make(type, p);
    e.fingerId = finger;
    return e;
  }
};

}  // namespace engine
