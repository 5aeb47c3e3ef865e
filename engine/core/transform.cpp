/*
 * Keeps a tree of local poses and works out world poses from it when they are asked for. The
 * setters store local values and go through Changed, which stamps the transform and marks its
 * subtree; a later read reaches UpdateWorld, which brings the parent up to date first. World-space
 * setters convert into the parent's space, so the local values stay the one source. SetParent also
 * works with the World: it may move the tree to another scene, and it refreshes which objects are
 * active.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::transform() const {
  return owner_->transform();
}
bool Component::CompareTag(std::string_view tag) const {
  return owner_->CompareTag(tag);
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Changed();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalised here, so rounding from many small Rotate calls cannot build up into a rotation that
  // also scales.
  localRotation_ = glm::normalize(q);
  Changed();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Changed();
}

void Transform::Changed() {
  // Stamped even when the subtree is dirty already, where MarkWorldDirty returns at once. Children
  // need no stamp, as ChangedSince walks up to this one.
  changeStamp_ = ++s_changeClock_;
  MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
  if (worldDirty_) return;
  worldDirty_ = true;
  for (Transform* c : children_) c->MarkWorldDirty();
}

void Transform::UpdateWorld() const {
  // Translation, rotation and scale put straight into one matrix: the rotation's columns
  // scaled, the translation as the last column.
  Matrix4 local = glm::mat4_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vector4(localPosition_, 1);
  if (parent_) {
    // Cleaning the parent first keeps the rule MarkWorldDirty stops on: a clean transform has no
    // dirty parent above it.
    const Transform& p = parent_->Clean();
    world_ = p.world_ * local;
    worldRotation_ = p.worldRotation_ * localRotation_;
    worldScale_ = p.worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldDirty_ = false;
}

Matrix4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

// Needs a parent. It cleans the parent's matrix but not this transform's, so a child that moves
// often can be read without rebuilding its own matrix.
Vector3 Transform::ChildPosition() const {
  return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vector3& p) {
  // Under an unrotated parent at x = 10 with scale 2, a world x of 14 is stored as local x = 2.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

void Transform::SetRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  Changed();
}

Vector3 Transform::forward() const {
  return rotation() * math::Forward();
}
Vector3 Transform::right() const {
  return rotation() * math::Right();
}
Vector3 Transform::up() const {
  return rotation() * math::Up();
}
void Transform::SetForward(const Vector3& d) {
  SetRotation(math::LookRotation(d));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1));
}
Vector3 Transform::TransformDirection(const Vector3& local) const {
  return rotation() * local;
}
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Translate(const Vector3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion r = math::Euler(eulerDegrees);
  // A factor on the right turns about the object's own axes, one on the left about the world's.
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion q = math::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  const Vector3 d = worldTarget - position();
  if (glm::length(d) < 1e-9f) return;
  SetRotation(math::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
  LookAt(target.position(), worldUp);
}

std::vector<Transform*>& Transform::Siblings() const {
  return parent_ ? parent_->children_ : gameObject().scene().roots_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // IsChildOf is true for the transform itself, so this refuses itself as parent too. A loop in
  // the tree would make the walks up through parent_ endless.
  ARCHERY_CHECK(!newParent || !newParent->IsChildOf(*this),
                "a Transform cannot become a child of its own descendant; parent it elsewhere")
  return;
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  // Siblings() goes by parent_, so the old list must be cleared before parent_ changes and the new
  // one filled after.
  std::erase(Siblings(), this);
  parent_ = newParent;
  Changed();
  World& world = gameObject().world();
  ++world.hierarchyVersion_;
  {
    // Everything below shares the new line of parents, however deep.
    std::vector<Transform*> below{this};
    while (!below.empty()) {
      Transform* t = below.back();
      below.pop_back();
      t->lineage_ = world.hierarchyVersion_;
      below.insert(below.end(), t->children_.begin(), t->children_.end());
    }
  }
  if (newParent && &newParent->gameObject().scene() != &gameObject().scene()) {
    world.MoveTree(gameObject(), newParent->gameObject().scene());
  }
  Siblings().push_back(this);

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // A world scale of 6 under a parent scale of 2 becomes 3 locally; an axis where the parent's
    // scale is 0 gets 0 instead of a division by zero.
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                          ps.z != 0 ? worldScale.z / ps.z : 0);
    Changed();
  }
  // Activity depends on the parents, so moving under an inactive object disables the behaviours
  // below here.
  world.RefreshTree(gameObject(), parent_ ? parent_->gameObject().activeInHierarchy() : true);
  OnParentChanged(worldPositionStays);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform '{}': child index {} out of range (0..{})", gameObject().name, index,
               childCount() - 1);
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

// Matches direct children level by level, the first in sibling order winning: "arm/hand" looks for
// "arm" here, then "hand" under it. There is no stepping back to a second "arm" if the first has
// no "hand". An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  const auto& s = Siblings();
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& s = Siblings();
  // Removed first, so the index counts the other siblings: in A, B, C, giving A index 1 yields B,
  // A, C. The clamp is what lets SetAsLastSibling pass a huge index.
  std::erase(s, this);
  const std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
}

}  // namespace engine
