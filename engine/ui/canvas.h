// Canvas: the root of a tree of UI elements. A root canvas covers the screen: its rectangle
// is the screen size divided by the scale factor (from its CanvasScaler, if any), and it is
// placed so that world space under it is screen pixels, origin bottom-left. Canvases draw in
// ascending sortingOrder (ties: the one enabled first draws first); inside a canvas, a parent
// draws before its children and later siblings draw on top.
//
// A canvas below another canvas is part of that canvas: it does not drive its rectangle and
// its sortingOrder does not apply.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Behaviour {
 public:
  std::string_view TypeName() const override { return "Canvas"; }

  // Screen-space-camera canvases are hit-tested like overlay ones; the camera and plane
  // distance are for the renderer.
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  const Ref<Component>& worldCamera() const { return worldCamera_; }
  void SetWorldCamera(Ref<Component> camera) { worldCamera_ = camera; }
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance) { planeDistance_ = distance; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Pixels per canvas unit: the CanvasScaler's value on a root canvas that has an enabled
  // one, else the value set here; a nested canvas reads its root's.
  float scaleFactor() const;
  void SetScaleFactor(float factor);

  bool isRootCanvas() const;
  // The outermost enabled canvas this one belongs to (itself for a root canvas).
  Canvas* rootCanvas();
  RectTransform* rectTransform() const;

  // Lays the root rectangle over the screen again; the UI system does it every frame and
  // whenever the screen, the scaler or the canvas changes.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Component> worldCamera_;
  float planeDistance_ = 100;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  bool warnedNoRect_ = false;
};

}  // namespace engine::ui
