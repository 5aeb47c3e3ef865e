// RectTransform: the transform of a UI element, a rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent's rectangle), a pivot (a fraction of its own
// rectangle) and an anchored position and size delta in canvas units.
//
// The layout is kept in the transform's local position, so world-space reads (position(),
// corners) always agree with the anchors: changing a rectangle re-lays its children at once.
// Under a screen-space canvas, world space is screen pixels (origin bottom-left, y up).
#pragma once

#include <array>
#include <optional>

#include "engine/core/transform.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() : Transform(RectKind{}) {}
  std::string_view TypeName() const override { return "RectTransform"; }

  // Anchors are fractions of the parent's rectangle; equal anchors pin a point, different
  // ones stretch the element with the parent. All other values are canvas units.
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  // The point (fraction of this rectangle) that the anchored position places, and the
  // centre of rotation and scaling. Changing it keeps the anchored position: the rect moves.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  // Where the pivot sits relative to the anchors' reference point.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  // The size beyond what the anchors span: the size itself for pinned anchors.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // This rectangle in its own local space (canvas units, the pivot at the origin).
  Rect rect() const;
  // Corners in order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  // World space; screen pixels under a screen-space canvas.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The pixel rectangle that bounds the world corners (screen-space canvases).
  Rect screenRect() const;
  // The local point under a screen pixel, looking straight into the screen; none when the
  // element is seen edge-on.
  std::optional<Vector2> ScreenPointToLocal(Vector2 pixels) const;
  bool ContainsScreenPoint(Vector2 pixels) const;

 protected:
  void OnParentChanged(bool worldPositionStays) override;

 private:
  friend class Canvas;
  Rect ParentRect() const;
  Vector2 AnchorReference() const;
  // Moves the local position along with the anchors' reference point (keeping the anchored
  // position) and re-lays the children when the rectangle changed.
  void Relayout();
  void RelayoutChildren();
  // A root canvas places its rectangle over the whole screen.
  void DriveAsCanvas(Vector2 sizeInUnits, float scale, Vector2 centerPixels);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // The anchors' reference point last written into the local position, and the local
  // position then; a different local position after reparenting means the world pose was kept.
  Vector2 reference_{0, 0};
  Vector2 syncedLocal_{0, 0};
  Rect lastRect_{-50, -50, 100, 100};
};

// `t` as a RectTransform, or null when it is a plain Transform (or null).
inline RectTransform* AsRect(Transform* t) {
  return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}
inline const RectTransform* AsRect(const Transform* t) {
  return t && t->IsRect() ? static_cast<const RectTransform*>(t) : nullptr;
}

}  // namespace engine::ui
