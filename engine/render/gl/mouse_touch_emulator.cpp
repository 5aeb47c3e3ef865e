/*
 * Translates mouse events into touch events through a small state machine: no finger, the left
 * finger, or a two-finger pinch. Events append to the caller's list as they arrive, but pinch
 * motion only sets target_, and EndPoll turns it into at most one move per poll. EndPoll must
 * therefore follow the poll's other events.
 */
#include "engine/render/gl/mouse_touch_emulator.h"

#include <algorithm>

namespace engine::gl {

Vector2 MouseTouchEmulator::ToScreen(Vector2 windowPixels) const {
  // With a height of 960, a window y of 10 becomes 950.
  return {windowPixels.x, static_cast<float>(height_) - windowPixels.y};
}

Vector2 MouseTouchEmulator::FingerPosition(int finger) const {
  // The fingers lie level about the centre: a spread of 200 around x 500 puts them at 400 and 600.
  const float half = spread_ / 2;
  return pinchCentre_ + Vector2(finger == kPinchFingerA ? -half : half, 0);
}

void MouseTouchEmulator::ButtonDown(int button, Vector2 windowPixels,
                                    std::vector<InputEvent>& out) {
  pointer_ = ToScreen(windowPixels);
  if (button == 0) {
    // A pinch in progress ends first: a phone never has the pinch fingers and a third down.
    if (pinching()) LiftPinch(out, false);
    // A repeated press must not land finger 0 twice without a lift between.
    if (leftDown_) return;
    leftDown_ = true;
    out.push_back(InputEvent::TouchDown(0, pointer_));
  } else if (button == 1 && !leftDown_) {
    // Pinch finger A has the same id as the left button's finger, so a pinch starts only while the
    // left button is up, and an old pinch is lifted first.
    if (pinching()) LiftPinch(out, false);
    LandPinch(Pinch::Drag, out);
    dragStartY_ = pointer_.y;
    dragStartSpread_ = spread_;
  }
}

void MouseTouchEmulator::ButtonUp(int button, Vector2 windowPixels, std::vector<InputEvent>& out) {
  pointer_ = ToScreen(windowPixels);
  // A release whose press was never taken, or whose finger was already cancelled, sends nothing.
  if (button == 0 && leftDown_) {
    leftDown_ = false;
    out.push_back(InputEvent::TouchUp(0, pointer_));
  } else if (button == 1 && pinch_ == Pinch::Drag) {
    LiftPinch(out, false);
  }
}

void MouseTouchEmulator::Motion(Vector2 windowPixels, std::vector<InputEvent>& out) {
  pointer_ = ToScreen(windowPixels);
  if (leftDown_) {
    out.push_back(InputEvent::TouchMove(0, pointer_));
  } else if (pinch_ == Pinch::Drag) {
    // Measured from where the drag began, so no error builds up: 50 pixels up from a spread of 200
    // asks for 250, and 300 down would give -100 but stops at 20.
    target_ = std::max(kPinchMinSpread,
                       dragStartSpread_ + (pointer_.y - dragStartY_) * kDragPixelsPerPixel);
  } else if (!pinching()) {
    out.push_back(InputEvent::MouseMove(pointer_));
  }
}

void MouseTouchEmulator::Wheel(float steps, std::vector<InputEvent>& out) {
  // A wheel is not a finger: as a pinch it would press, draw the bow and shoot.
  if (steps != 0) out.push_back(InputEvent::Scroll(Vector2(0, steps)));
}

void MouseTouchEmulator::EndPoll(std::vector<InputEvent>& out) {
  if (!pinching()) return;
  // The fingers must be seen landed for a frame before they move, or the move is lost.
  if (landedThisPoll_) {
    landedThisPoll_ = false;
    return;
  }
  // A drag made during the landing poll is not lost: target_ keeps it, and the next call moves the
  // fingers there.
  if (target_ != spread_) MovePinch(out);
}

void MouseTouchEmulator::CancelAll(std::vector<InputEvent>& out) {
  if (leftDown_) {
    leftDown_ = false;
    out.push_back(InputEvent::TouchCancel(0, pointer_));
  }
  if (pinching()) LiftPinch(out, true);
}

void MouseTouchEmulator::LandPinch(Pinch kind, std::vector<InputEvent>& out) {
  pinch_ = kind;
  pinchCentre_ = pointer_;
  spread_ = target_ = kPinchStartSpread;
  landedThisPoll_ = true;
  out.push_back(InputEvent::TouchDown(kPinchFingerA, FingerPosition(kPinchFingerA)));
  out.push_back(InputEvent::TouchDown(kPinchFingerB, FingerPosition(kPinchFingerB)));
}

void MouseTouchEmulator::MovePinch(std::vector<InputEvent>& out) {
  spread_ = target_;
  out.push_back(InputEvent::TouchMove(kPinchFingerA, FingerPosition(kPinchFingerA)));
  out.push_back(InputEvent::TouchMove(kPinchFingerB, FingerPosition(kPinchFingerB)));
}

void MouseTouchEmulator::LiftPinch(std::vector<InputEvent>& out, bool cancel) {
  for (int finger : {kPinchFingerA, kPinchFingerB}) {
    out.push_back(cancel ? InputEvent::TouchCancel(finger, FingerPosition(finger))
                         : InputEvent::TouchUp(finger, FingerPosition(finger)));
  }
  // Reset only after both fingers are reported, at the positions they last showed.
  pinch_ = Pinch::None;
  landedThisPoll_ = false;
}

}  // namespace engine::gl
