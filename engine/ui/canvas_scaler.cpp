/*
 * Computes the scale factor for the canvas on the same object. Each setter, like enabling and
 * disabling, refreshes that canvas, which calls back into ComputeScaleFactor if it is a root and
 * this scaler is enabled.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  uiScaleMode_ = mode;
  Apply();
}
void CanvasScaler::SetScaleFactor(float factor) {
  scaleFactor_ = factor;
  Apply();
}
void CanvasScaler::SetReferenceResolution(Vector2 pixels) {
  referenceResolution_ = pixels;
  Apply();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
  screenMatchMode_ = mode;
  Apply();
}
void CanvasScaler::SetMatchWidthOrHeight(float match) {
  matchWidthOrHeight_ = math::Clamp01(match);
  Apply();
}

void CanvasScaler::OnEnable() {
  Apply();
}
void CanvasScaler::OnDisable() {
  Apply();
}

void CanvasScaler::Apply() {
  if (Canvas* c = GetComponent<Canvas>()) c->Refresh();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  float factor = scaleFactor_;
  if (uiScaleMode_ == ScaleMode::ScaleWithScreenSize) {
    const Vector2 ref = referenceResolution_;
    // Written as a negation so that NaN fails too. It also keeps zero out of the divisions and
    // logarithms below.
    if (!(ref.x > 0 && ref.y > 0 && screen.x > 0 && screen.y > 0)) {
      Log::Error("CanvasScaler on '{}': the reference resolution {}x{} must be positive",
                 gameObject().name, ref.x, ref.y);
      return 1;
    }
    const float w = screen.x / ref.x;
    const float h = screen.y / ref.y;
    switch (screenMatchMode_) {
      // A match of 0 gives the width ratio, 1 the height ratio.
      case ScreenMatchMode::MatchWidthOrHeight:
        // Blending on a log scale keeps a half match symmetric: twice as wide and half as
        // tall gives 1, not 1.25.
        factor = std::exp2(math::Lerp(std::log2(w), std::log2(h), matchWidthOrHeight_));
        break;
      case ScreenMatchMode::Expand:
        // An 800x600 reference on a 1920x1080 screen gives ratios 2.4 and 1.8. Taking 1.8 keeps
        // the canvas at least as large as the reference both ways.
        factor = std::min(w, h);
        break;
      case ScreenMatchMode::Shrink:
        // Here 2.4 is taken, so the canvas is 800x450, never larger than the reference.
        factor = std::max(w, h);
        break;
    }
  }
  // SetScaleFactor stores any number, so a bad one is caught here.
  if (!(factor > 0) || !std::isfinite(factor)) {
    Log::Error("CanvasScaler on '{}': scale factor {} is not positive; 1 is used",
               gameObject().name, factor);
    return 1;
  }
  return factor;
}

}  // namespace engine::ui
