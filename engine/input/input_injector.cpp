/*
 * Turns gestures into events queued in call order on an input system. The primary pointer calls
 * build on the finger and mouse calls, and multi-step gestures put frame breaks between their
 * steps. Held fingers and the last mouse position are recorded at queue time, so a release can be
 * placed before the system has played the earlier events.
 */
#include "engine/input/input_injector.h"

#include "engine/core/log.h"

namespace engine {

// The system is looked up once, so a later change of current world does not redirect the injector.
InputInjector::InputInjector(Device pointer) : InputInjector(InputSystem::Current(), pointer) {}

InputInjector::InputInjector(InputSystem& system, Device pointer)
    : system_(&system), device_(pointer) {}

void InputInjector::Press(Vector2 pixels) {
  if (pressed()) {
    Log::Warning("InputInjector::Press: the pointer is already down; Release it first");
    return;
  }
  if (device_ == Device::Touch) {
    pointerFinger_ = TouchDown(pixels);
  } else {
    MouseDown(pixels, 0);
    mousePressed_ = true;
  }
}

void InputInjector::MoveTo(Vector2 pixels) {
  if (device_ == Device::Touch) {
    if (pointerFinger_ < 0) {
      Log::Warning("InputInjector::MoveTo: no finger is down; Press first");
      return;
    }
    TouchMove(pointerFinger_, pixels);
  } else {
    // A mouse can move with no button held, so unlike a finger it needs no press first.
    MouseMove(pixels);
  }
}

void InputInjector::Release() {
  if (!pressed()) {
    Log::Warning("InputInjector::Release: the pointer is not down");
    return;
  }
  if (pointerFinger_ >= 0) {
    TouchUp(pointerFinger_);
    pointerFinger_ = -1;
  } else {
    MouseUp(0);
    mousePressed_ = false;
  }
}

void InputInjector::Tap(Vector2 pixels) {
  Press(pixels);
  NextFrame();
  Release();
}

void InputInjector::NextFrame() {
  system_->Inject(InputEvent::FrameBreak());
}

// An id is taken while this injector holds it, perhaps still only in the queue, or while the
// system lists it, which covers other sources' fingers and a touch in its last frame. Holding 0
// and 2 gives 1.
int InputInjector::FreeFinger() const {
  for (int id = 0;; ++id) {
    if (!fingers_.contains(id) && !system_->FindTouch(id)) return id;
  }
}

int InputInjector::TouchDown(Vector2 pixels) {
  const int id = FreeFinger();
  fingers_[id] = pixels;
  system_->Inject(InputEvent::TouchDown(id, pixels));
  return id;
}

void InputInjector::TouchMove(int fingerId, Vector2 pixels) {
  auto it = fingers_.find(fingerId);
  if (it == fingers_.end()) {
    Log::Warning("InputInjector::TouchMove: finger {} is not down", fingerId);
    return;
  }
  it->second = pixels;
  system_->Inject(InputEvent::TouchMove(fingerId, pixels));
}

void InputInjector::TouchUp(int fingerId) {
  auto it = fingers_.find(fingerId);
  if (it == fingers_.end()) {
    Log::Warning("InputInjector::TouchUp: finger {} is not down", fingerId);
    return;
  }
  // Lifts at the finger's last queued position, read before the erase invalidates the iterator.
  system_->Inject(InputEvent::TouchUp(fingerId, it->second));
  fingers_.erase(it);
  if (fingerId == pointerFinger_) pointerFinger_ = -1;
}

void InputInjector::TouchCancel(int fingerId) {
  auto it = fingers_.find(fingerId);
  if (it == fingers_.end()) {
    Log::Warning("InputInjector::TouchCancel: finger {} is not down", fingerId);
    return;
  }
  system_->Inject(InputEvent::TouchCancel(fingerId, it->second));
  fingers_.erase(it);
  if (fingerId == pointerFinger_) pointerFinger_ = -1;
}

void InputInjector::Pinch(Vector2 center, float fromDistance, float toDistance, int frames) {
  // Without at least one step the fingers would lift before reaching toDistance.
  if (frames < 1) frames = 1;
  const Vector2 axis(0.5f, 0);
  const int a = TouchDown(center - axis * fromDistance);
  const int b = TouchDown(center + axis * fromDistance);
  for (int i = 1; i <= frames; ++i) {
    NextFrame();
    // From 100 to 200 over 2 frames, d is 150, then 200; axis halves it, so each finger's offset
    // from the center goes 50, 75, 100. The cast avoids integer division, which would give 0 for
    // every step but the last.
    const float d = math::Lerp(fromDistance, toDistance, static_cast<float>(i) / frames);
    TouchMove(a, center - axis * d);
    TouchMove(b, center + axis * d);
  }
  NextFrame();
  TouchUp(a);
  TouchUp(b);
}

void InputInjector::MouseMove(Vector2 pixels) {
  mousePosition_ = pixels;
  system_->Inject(InputEvent::MouseMove(pixels));
}

void InputInjector::MouseDown(Vector2 pixels, int button) {
  mousePosition_ = pixels;
  system_->Inject(InputEvent::MouseDown(pixels, button));
}

void InputInjector::MouseUp(int button) {
  system_->Inject(InputEvent::MouseUp(mousePosition_, button));
}

void InputInjector::Scroll(Vector2 steps) {
  system_->Inject(InputEvent::Scroll(steps));
}

void InputInjector::KeyDown(Key key) {
  system_->Inject(InputEvent::KeyDown(key));
}
void InputInjector::KeyUp(Key key) {
  system_->Inject(InputEvent::KeyUp(key));
}

void InputInjector::KeyPress(Key key) {
  KeyDown(key);
  NextFrame();
  KeyUp(key);
}

void InputInjector::Type(std::string_view utf8) {
  // Feeds the text stream alone; key states do not change.
  system_->Inject(InputEvent::Text(utf8));
}

}  // namespace engine
