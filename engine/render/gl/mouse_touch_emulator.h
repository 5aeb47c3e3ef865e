// MouseTouchEmulator: plays a phone's fingers with a desktop mouse. The left button and its
// drags are finger 0 (which the input system also makes the pointer and mouse button 0);
// right-button drags are a two-finger pinch about the pointer: a drag up spreads the fingers
// (zooming in), a drag down brings them together. The wheel stays a wheel (scroll steps, no
// finger lands, so it never presses). Without a button held, moving the mouse moves the
// pointer.
//
// Positions come in as window pixels with the origin at the top-left corner (as windowing
// systems report them) and leave as input events in screen pixels with the origin at the
// bottom-left corner. Pure logic; the SDL backend feeds it.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"

namespace engine::gl {

class MouseTouchEmulator {
 public:
  static constexpr int kPinchFingerA = 0;
  static constexpr int kPinchFingerB = 1;
  static constexpr float kPinchStartSpread = 200;  // pixels between the fingers at landing
  static constexpr float kPinchMinSpread = 20;     // the fingers never cross
  static constexpr float kDragPixelsPerPixel = 1;  // spread change per pixel dragged up

  // Pixels; the y flip needs the screen's height.
  void SetScreenHeight(int pixels) { height_ = pixels; }

  // Buttons: 0 left, 1 right, 2 middle (the middle one does nothing).
  void ButtonDown(int button, Vector2 windowPixels, std::vector<InputEvent>& out);
  void ButtonUp(int button, Vector2 windowPixels, std::vector<InputEvent>& out);
  void Motion(Vector2 windowPixels, std::vector<InputEvent>& out);
  // Wheel steps; positive turns away from the user. They leave as scroll steps.
  void Wheel(float steps, std::vector<InputEvent>& out);
  // Called once per poll after that poll's events: moves a pinch.
  void EndPoll(std::vector<InputEvent>& out);
  // The window lost the mouse (focus lost, window hidden): every finger is cancelled.
  void CancelAll(std::vector<InputEvent>& out);

  bool fingerDown() const { return leftDown_; }
  bool pinching() const { return pinch_ != Pinch::None; }

 private:
  enum class Pinch { None, Drag };

  Vector2 ToScreen(Vector2 windowPixels) const;
  void LandPinch(Pinch kind, std::vector<InputEvent>& out);
  void MovePinch(std::vector<InputEvent>& out);
  void LiftPinch(std::vector<InputEvent>& out, bool cancel);
  Vector2 FingerPosition(int finger) const;

  int height_ = 960;
  Vector2 pointer_{0, 0};  // screen pixels, bottom-left origin
  bool leftDown_ = false;
  Pinch pinch_ = Pinch::None;
  Vector2 pinchCentre_{0, 0};
  float spread_ = kPinchStartSpread;  // what the fingers show now
  float target_ = kPinchStartSpread;  // where the drag asks it to be
  float dragStartY_ = 0;
  float dragStartSpread_ = kPinchStartSpread;
  bool landedThisPoll_ = false;
};

}  // namespace engine::gl
