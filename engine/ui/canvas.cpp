/*
 * Fits a root canvas's rectangle to the screen. Enabling registers the canvas with the UI system
 * and refreshes it; Refresh does nothing on a nested or inactive canvas. Scale questions go up to
 * the outermost enabled canvas, which asks its scaler first.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_size.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

RectTransform* Canvas::rectTransform() const {
  return AsRect(&transform());
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    // Disabled canvases above do not count, so switching one off can make this one a root.
    for (Canvas* c : t->gameObject().GetComponents<Canvas>()) {
      if (c->isActiveAndEnabled()) return false;
    }
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    for (Canvas* c : t->gameObject().GetComponents<Canvas>()) {
      // No early exit: the last match is the outermost.
      if (c->isActiveAndEnabled()) root = c;
    }
  }
  return root;
}

float Canvas::scaleFactor() const {
  Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root != this) return root->scaleFactor();
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (scaler && scaler->isActiveAndEnabled()) {
    return scaler->ComputeScaleFactor(ScreenSize::Current().size());
  }
  return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
  // The negated test also catches NaN.
  if (!(factor > 0) || !std::isfinite(factor)) {
    Log::Error("Canvas '{}': scale factor {} must be positive", gameObject().name, factor);
    return;
  }
  scaleFactor_ = factor;
  Refresh();
}

void Canvas::Refresh() {
  if (!isActiveAndEnabled() || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) {
    // Refresh runs repeatedly, so the error is logged once per canvas.
    if (!warnedNoRect_) {
      Log::Error("Canvas '{}' needs a RectTransform; make its object with ui::CreateUIObject",
                 gameObject().name);
      warnedNoRect_ = true;
    }
    return;
  }
  const Vector2 screen = ScreenSize::Current().size();
  const float scale = scaleFactor();
  // A 1920x1080 screen at scale 2 gives a 960x540 rectangle centred on pixel (960, 540).
  rt->DriveAsCanvas(screen / scale, scale, screen / 2.f);
}

void Canvas::OnEnable() {
  UISystem::Current().Register(*this);
  Refresh();
}

void Canvas::OnDisable() {
  if (UISystem* ui = gameObject().world().FindSystem<UISystem>()) ui->Unregister(*this);
}

}  // namespace engine::ui
