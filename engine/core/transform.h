// Transform: position, rotation and scale of an object, local to its parent, and the
// parent/child tree (sibling order included). World values are cached and recomputed from
// the parent's only after something above or at this transform changed. Angles are degrees;
// see math.h for the axes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() = default;
  std::string_view TypeName() const override { return "Transform"; }
  // True for a UI element's RectTransform: layout code asks on every frame, so it is a flag
  // rather than a dynamic_cast.
  bool IsRect() const { return rect_; }

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

  // A root's world values are its local ones; only a child needs the cache.
  Vector3 position() const { return parent_ ? ChildPosition() : localPosition_; }
  void SetPosition(const Vector3& p);
  Quaternion rotation() const { return parent_ ? Clean().worldRotation_ : localRotation_; }
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
  // Scale in world space, ignoring any skew that rotated parents would add.
  Vector3 lossyScale() const { return parent_ ? Clean().worldScale_ : localScale_; }

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  // Turns the object so its forward is `direction`.
  void SetForward(const Vector3& direction);

  Matrix4 localToWorldMatrix() const { return Clean().world_; }
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  // Turns about `axis` (world space) through `point` by `degrees`, moving and turning.
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = math::Up());
  void LookAt(const Transform& target, const Vector3& worldUp = math::Up());

  // Parenting. `worldPositionStays` keeps the world pose; otherwise the local values stay.
  // A null parent makes this a root of its scene. Parenting under a descendant is refused.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  bool IsChildOf(const Transform& other) const;  // true for itself too
  // Moves on whenever this transform or one above it gets a new parent (never back to an
  // earlier value), so a reader that cached something found by walking up from here can tell
  // whether it still holds without walking again.
  std::uint64_t lineageVersion() const { return lineage_; }
  // Change stamps, for readers that mirror world poses elsewhere (physics) and want to skip
  // what did not move: take ChangeStamp() when reading the pose; ChangedSince(stamp) is then
  // false only if neither this transform nor one above it had a value or its parent set since
  // (its world position, rotation and scale are then the same as read).
  static std::uint64_t ChangeStamp() { return s_changeClock_; }
  bool ChangedSince(std::uint64_t stamp) const {
    for (const Transform* t = this; t; t = t->parent_) {
      if (t->changeStamp_ > stamp) return true;
    }
    return false;
  }
  // A child by name, or by a "a/b/c" path of names below this transform.
  Transform* Find(std::string_view path) const;

  // Authored values for scene files and copies (the field-list protocol of engine/assets).
  template <class S>
  static void Fields(S& f) {
    f.template Property<Vector3>(
         "localPosition", [](const Transform& t) { return t.localPosition(); },
         [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); })
        .template Property<Quaternion>(
            "localRotation", [](const Transform& t) { return t.localRotation(); },
            [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); })
        .template Property<Vector3>(
            "localScale", [](const Transform& t) { return t.localScale(); },
            [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
  }

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

 protected:
  // For RectTransform, which is the one kind that says IsRect.
  struct RectKind {};
  explicit Transform(RectKind) : rect_(true) {}
  // Rect transforms recompute their layout when the parent changes; `worldPositionStays` says
  // whether SetParent kept the world pose or the local values.
  virtual void OnParentChanged(bool /*worldPositionStays*/) {}

 private:
  friend class World;
  std::vector<Transform*>& Siblings() const;
  // Marks this transform and everything below it for recomputation. A transform marked
  // already has its whole subtree marked (only a clean parent's child is ever cleaned), so
  // the walk stops there.
  void MarkWorldDirty();
  // A value or the parent was set: stamps this transform and marks its subtree.
  void Changed();
  const Transform& Clean() const {
    if (worldDirty_) UpdateWorld();
    return *this;
  }
  void UpdateWorld() const;
  Vector3 ChildPosition() const;

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t lineage_ = 0;  // see lineageVersion
  // When this transform's own values or parent were last set, on the clock shared by all
  // transforms (it only moves forward, so stamps of different worlds never mislead).
  std::uint64_t changeStamp_ = 0;
  static inline std::uint64_t s_changeClock_ = 0;

  // World values as of the last recomputation; valid while !worldDirty_.
  mutable Matrix4 world_{1};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Vector3 worldScale_{1, 1, 1};
  mutable bool worldDirty_ = true;
  bool rect_ = false;
};

}  // namespace engine
