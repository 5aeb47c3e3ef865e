// Image: draws a sprite (by name; sprites are files under assets/sprites) tinted by its
// colour, whole or partly filled (progress bars, radial timers).
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  // Where filling starts (fillOrigin): Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // radial fills 0 bottom, 1 right, 2 top, 3 left (Radial90: the corner counterclockwise
  // of that side).
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  std::string_view TypeName() const override { return "Image"; }

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string_view name) { sprite_ = std::string(name); }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  // The filled fraction, 0..1; values outside are clamped and NaN reads as 0.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Draw the sprite at its own aspect ratio inside the rectangle.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }

  // Sizes the rectangle to the sprite's native size (see SpriteRegistry); nothing happens
  // without a sprite.
  void SetNativeSize();

 private:
  std::string sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};

}  // namespace engine::ui
