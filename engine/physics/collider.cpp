#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_system.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {}

Collider::~Collider() {
  if (system_) system_->bullet().Remove(*this);
}

void Collider::OnEnable() {
  system_ = &gameObject().world().GetSystem<PhysicsSystem>();
  system_->bullet().Add(*this);
}

void Collider::OnDisable() {
  if (!system_) return;
  system_->bullet().Remove(*this);
  system_ = nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!system_) return nullptr;
  // Bindings settle at the next sync; a collider switched on this frame asks for one now.
  if (state_->mode == detail::ColliderState::Mode::Unbound) system_->bullet().Sync();
  return state_->body;
}

}  // namespace engine
