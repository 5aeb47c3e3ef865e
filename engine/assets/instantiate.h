// Instantiate: copies an object tree (a prefab, or a live object with its children). References
// that point inside the copied tree point at the copy's objects; references to anything outside
// stay as they were. Only declared fields are copied, so a copy starts as its author made it.
// The copy gets Awake/OnEnable at once (when its scene is activated) and Start next frame.
#pragma once

#include "engine/assets/fields.h"
#include "engine/assets/resources.h"
#include "engine/core/world.h"

namespace engine {

// Into the parent's scene under `parent` (local values kept), or at the root of the active scene.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// A copy named "<name>(Clone)". Without a parent it keeps the original's world pose.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

// The same component on the copy of its object.
template <class T>
T* Instantiate(const T& componentOfOriginal, Transform* parent = nullptr) {
  const GameObject& original = componentOfOriginal.gameObject();
  const int index = original.ComponentIndex(componentOfOriginal);
  GameObject* copy = Instantiate(original, parent);
  if (!copy) return nullptr;
  if (index == -1) return dynamic_cast<T*>(&copy->transform());
  if (index < 0 || index >= static_cast<int>(copy->components().size())) return nullptr;
  return dynamic_cast<T*>(copy->components()[static_cast<std::size_t>(index)].get());
}

// The JSON description of a live tree, as Instantiate copies it (references outside the tree
// become live handles).
Json DescribeTree(const GameObject& root);

}  // namespace engine
