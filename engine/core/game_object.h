// GameObject: a named node of a scene that owns its Transform and its components. Active in
// the hierarchy only when it and all its parents are active.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31, for ray-cast masks

  // A new object at the root of the active scene (Awake etc. run as components are added).
  static GameObject& Create(std::string_view name = "GameObject");
  // The first active object with this name in any loaded scene, or null.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  World& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Attaches an already made component (the component registry uses this).
  Component* AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    if (auto* t = dynamic_cast<T*>(transform_)) return t;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    if (auto* t = dynamic_cast<T*>(transform_)) out.push_back(t);
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object included; inactive objects only with `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  // Components other than the transform, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  int ComponentIndex(const Component& c) const;  // -1 for the transform, -2 if not here

  // True between construction from a file or a copy and the end of that construction:
  // lifecycle calls wait until the whole tree has its fields.
  bool IsUnderConstruction() const { return constructing_; }
  bool IsPersistent() const;
  // Lifecycle calls happen only for live objects: constructed, in an activated scene.
  bool IsLive() const;

  ~GameObject() override;

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  GameObject(World& world, Scene& scene, std::string_view name, std::unique_ptr<Transform> t);
  void Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_->children()) {
      child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
  }

  World* world_;
  Scene* scene_;
  std::size_t sceneSlot_ = 0;  // index in the scene's object list
  std::unique_ptr<Transform> ownedTransform_;
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool constructing_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

}  // namespace engine
