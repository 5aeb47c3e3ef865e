// CanvasScaler: decides how many pixels one canvas unit takes on the screen (the canvas's
// scale factor), so a layout made for a reference resolution fits any screen. Lives on the
// root canvas's object; changes apply to the canvas at once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  std::string_view TypeName() const override { return "CanvasScaler"; }

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode mode);
  // Pixels per canvas unit in ConstantPixelSize mode.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);
  // The screen size (pixels) the layout was made for, in ScaleWithScreenSize mode.
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 pixels);
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode);
  // 0 follows the width, 1 the height, values between blend them (on a log scale).
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

  // Pixels per canvas unit for a screen of `screenPixels`; always positive and finite
  // (settings that cannot give one fall back to 1, with an error).
  float ComputeScaleFactor(Vector2 screenPixels) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();

  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1;
  Vector2 referenceResolution_{800, 600};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0;
  float referencePixelsPerUnit_ = 100;
};

}  // namespace engine::ui
