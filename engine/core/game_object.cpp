/*
 * Builds and tears down scene objects and passes changes of their state to the world. A behaviour
 * is registered with the world as soon as it is attached, but its state is refreshed only if the
 * object is live. Lookups and creation go through the current world.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/check.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string_view n, std::unique_ptr<Transform> t)
    : name(n), world_(&world), scene_(&scene) {
  SetKind(Kind::GameObject);
  // A caller may hand in a ready transform; with null a fresh one is made, so there is one either
  // way.
  ownedTransform_ = t ? std::move(t) : std::make_unique<Transform>();
  transform_ = ownedTransform_.get();
  transform_->owner_ = this;
}

GameObject::~GameObject() {
  // Components go first (newest first), the transform last: components may read it.
  while (!components_.empty()) components_.pop_back();
  ownedTransform_.reset();
}

GameObject& GameObject::Create(std::string_view n) {
  return World::Current().CreateObject(n);
}

GameObject* GameObject::Find(std::string_view n) {
  return World::Current().Find(n);
}
GameObject* GameObject::FindWithTag(std::string_view t) {
  return World::Current().FindWithTag(t);
}

bool GameObject::IsLive() const {
  return !constructing_ && scene_->isActivated();
}
bool GameObject::IsPersistent() const {
  return scene_->isPersistent();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* p = transform_->parent();
  // A root object has no parent to switch it off, so it is treated as being under an active one.
  world_->RefreshTree(*this, p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  ARCHERY_CHECK(dynamic_cast<Transform*>(c.get()) == nullptr,
                "a GameObject has one Transform; change the existing one instead of adding one")
  return;
  c->owner_ = this;
  // The pointer is taken before the move empties `c`.
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (raw->IsBehaviour()) {
    auto* b = static_cast<Behaviour*>(raw);
    world_->RegisterBehaviour(*b);
    if (IsLive()) world_->RefreshBehaviour(*b);
  }
}

int GameObject::ComponentIndex(const Component& c) const {
  if (&c == transform_) return -1;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (components_[i].get() == &c) return static_cast<int>(i);
  }
  // -2 differs from the transform's -1, so callers can tell a foreign component apart.
  return -2;
}

}  // namespace engine
