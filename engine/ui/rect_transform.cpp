/*
 * Derives a UI rectangle from its anchors, pivot and size delta, and keeps the result in the
 * transform's local position. That position is reference_ plus the anchored position, so the
 * anchored position is read back by subtraction, not stored. The anchor, pivot and size setters
 * change their field and then call Relayout(), which moves the reference point and goes on to the
 * children when the rectangle itself changed. The screen queries at the end work from the world
 * matrix, so they include rotation and scale.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

Vector2 Xy(const Vector3& v) {
  return {v.x, v.y};
}

}  // namespace

Rect RectTransform::ParentRect() const {
  const auto* p = AsRect(parent());
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  // The anchored span of the parent plus the size delta. With a parent 200 wide, anchors 0.25 and
  // 0.75 and a delta of 10, the width is 200 * 0.5 + 10 = 110; a pivot of 0.5 then puts the left
  // edge at -55.
  const Vector2 size = ParentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect p = ParentRect();
  // The pivot picks the point between the two anchors. For a parent spanning -100 to 100 and
  // anchors 0.25 and 0.75, pivot 0 gives -50 and pivot 0.5 gives 0.
  return p.min() + p.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Vector2 RectTransform::anchoredPosition() const {
  // Measured from the stored reference_, not a fresh AnchorReference(): after an anchor or pivot
  // changes, this still returns the old anchored position, which Relayout() depends on.
  return Xy(localPosition()) - reference_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  const Vector2 xy = reference_ + v;
  SetLocalPosition({xy.x, xy.y, localPosition().z});
  syncedLocal_ = xy;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  Relayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  Relayout();
}

void RectTransform::SetPivot(Vector2 v) {
  pivot_ = v;
  Relayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  Relayout();
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 d = v - offsetMin();
  // Splits the move so that the opposite corner stays put. With width 100, pivot 0.5 and anchored
  // position 0, moving offsetMin from -50 to -30 gives d = 20, width 80 and anchored position 10;
  // offsetMax is still 10 + 40 = 50.
  const Vector2 anchored = anchoredPosition() + d * (Vector2(1, 1) - pivot_);
  sizeDelta_ -= d;
  Relayout();
  SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 d = v - offsetMax();
  // The mirror of SetOffsetMin: the size grows by d and the pivot takes only its own share of it,
  // so offsetMin is unchanged.
  const Vector2 anchored = anchoredPosition() + d * pivot_;
  sizeDelta_ += d;
  Relayout();
  SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  Vector2 delta = sizeDelta_;
  // Solves rect()'s size formula for the delta. A width of 150 over anchors that span half of a
  // 200 wide parent needs a delta of 50.
  delta[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::Relayout() {
  // Must be read before reference_ is replaced, or the shift of the reference point would be taken
  // for a change of the anchored position.
  const Vector2 anchored = anchoredPosition();
  reference_ = AnchorReference();
  SetAnchoredPosition(anchored);
  RelayoutChildren();
}

void RectTransform::RelayoutChildren() {
  const Rect r = rect();
  // Children depend on this rectangle in local space, so a mere move ends here and the recursion
  // stops where nothing changed.
  if (r == lastRect_) return;
  lastRect_ = r;
  for (Transform* child : children()) {
    if (auto* rt = AsRect(child)) rt->Relayout();
  }
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
  if (!worldPositionStays) {
    // The local values were kept: keep the anchored position and size delta too.
    Relayout();
    return;
  }
  // The world pose was kept: keep the rectangle where and how large it is.
  const Vector2 oldSize = lastRect_.size();
  // Adopts the new parent's reference point without moving the transform, so the anchored position
  // takes up the difference.
  reference_ = AnchorReference();
  syncedLocal_ = Xy(localPosition());
  // rect() already measures against the new parent while oldSize is from before. If the size went
  // from 100 to 130, the delta drops by 30 and the size is 100 again.
  sizeDelta_ += oldSize - rect().size();
  RelayoutChildren();
}

void RectTransform::DriveAsCanvas(Vector2 sizeInUnits, float scale, Vector2 centerPixels) {
  // Equal anchors span nothing, so the size is exactly sizeInUnits whatever the parent is.
  anchorMin_ = anchorMax_ = {0, 0};
  pivot_ = {0.5f, 0.5f};
  sizeDelta_ = sizeInUnits;
  SetRotation(Quaternion(1, 0, 0, 0));
  SetPosition({centerPixels.x, centerPixels.y, 0});
  const Vector3 parentScale = parent() ? parent()->lossyScale() : Vector3(1);
  // Cancels the parent's scale: a scale of 2 under a parent scaled by 0.5 needs a local 4. A zero
  // parent scale cannot be cancelled, so the plain scale is used instead of dividing by zero.
  auto local = [&](float p) { return p != 0 ? scale / p : scale; };
  SetLocalScale({local(parentScale.x), local(parentScale.y), local(parentScale.z)});
  // The pose was set directly, so the reference point is brought up to date before the children
  // are laid out.
  reference_ = AnchorReference();
  syncedLocal_ = Xy(localPosition());
  RelayoutChildren();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  const Matrix4 m = localToWorldMatrix();
  for (Vector3& c : corners) c = Vector3(m * Vector4(c, 1));
  return corners;
}

Rect RectTransform::screenRect() const {
  const std::array<Vector3, 4> c = GetWorldCorners();
  // Under rotation or negative scale any corner can be the extreme one, so all four are compared.
  Vector2 lo = Xy(c[0]);
  Vector2 hi = lo;
  for (const Vector3& p : c) {
    lo = glm::min(lo, Xy(p));
    hi = glm::max(hi, Xy(p));
  }
  return Rect::MinMax(lo, hi);
}

std::optional<Vector2> RectTransform::ScreenPointToLocal(Vector2 pixels) const {
  const Matrix4 m = localToWorldMatrix();
  const Vector3 origin(m[3]);
  // The zero w leaves translation out of the direction. A zero scale can make the normal
  // non-finite, which the next check turns into no result.
  const Vector3 normal = glm::normalize(Vector3(m * Vector4(0, 0, 1, 0)));
  if (!std::isfinite(normal.z) || std::abs(normal.z) < 1e-6f) return std::nullopt;
  // Where the straight line into the screen through the pixel meets the element's plane.
  const Vector3 start(pixels.x, pixels.y, 0);
  // Solves for the depth at which start plus (0, 0, t) lies in the plane; dividing by normal.z is
  // why a nearly edge-on element is rejected first.
  const float t = glm::dot(origin - start, normal) / normal.z;
  const Vector3 hit = start + Vector3(0, 0, t);
  const Vector3 local(glm::inverse(m) * Vector4(hit, 1));
  // A matrix flattened on x or y has no usable inverse and can give infinities or NaN here.
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
  return Xy(local);
}

bool RectTransform::ContainsScreenPoint(Vector2 pixels) const {
  const std::optional<Vector2> local = ScreenPointToLocal(pixels);
  return local && rect().Contains(*local);
}

}  // namespace engine::ui
