// Graphic: the base of everything the UI draws (images, raw images, texts). It holds the
// colour and whether ray casts may hit it; the renderer draws it inside its RectTransform.
// A graphic is drawn and hit only on an object made with a RectTransform, under a canvas.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// Component-wise product, as tints combine.
Color Multiply(const Color& a, const Color& b);

class Graphic : public Behaviour {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // Off: ray casts go through this graphic as if it were not there.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }
  // The colour a selectable's transition lays over this graphic (white: none).
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }

  // Null when the object was made with a plain Transform.
  RectTransform* rectTransform() const;
  // The nearest enabled canvas on this object or above it; null outside any canvas.
  Canvas* canvas() const;

  void Awake() override;

 protected:
  Graphic() = default;
  explicit Graphic(const Color& c) : color_(c) {}

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
