/*
 * Finds the animator that governs a mesh and caches its motion matrix, so all meshes of one
 * character share one result. The first mesh to reach a moving animator also records its figure,
 * which gives one shadow per character.
 */
#include "engine/render/gl/pose_cache.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/gl/character_motion.h"

namespace engine::gl {
namespace {

std::uint64_t Key(ObjectId id) {
  // Generation in the high half, index in the low, so an object that reuses an index gets its own
  // entry.
  return (std::uint64_t{id.generation} << 32) | id.index;
}

Animator* AnimatorAbove(const Transform& from) {
  for (const Transform* t = &from; t; t = t->parent()) {
    // A disabled animator is passed over and the search goes on upwards.
    if (auto* a = t->gameObject().GetComponent<Animator>(); a && a->isActiveAndEnabled()) return a;
  }
  return nullptr;
}

}  // namespace

void PoseCache::Clear() {
  byAnimator_.clear();
  figures_.clear();
}

const Matrix4& PoseCache::MotionOf(ObjectId meshRenderer) {
  auto* component = dynamic_cast<Component*>(Object::Resolve(meshRenderer));
  if (!component) return identity_;
  Animator* animator = AnimatorAbove(component->transform());
  if (!animator) return identity_;
  auto [it, inserted] = byAnimator_.try_emplace(Key(animator->id()));
  if (inserted) {
    const AnimatorPose pose = animator->pose();
    // A still animator keeps its identity entry and adds no figure.
    if (pose.motion != MotionStyle::Still) {
      const PoseMotion motion = MotionFor(pose);
      const Transform& root = animator->transform();
      // About the feet, in the figure's own axes, unaffected by its scale.
      const Matrix4 pivot =
          glm::translate(Matrix4(1), root.position()) * glm::mat4_cast(root.rotation());
      // Read right to left: into the figure's axes, move, and back to the world.
      it->second.motion = pivot * MotionMatrix(motion) * glm::inverse(pivot);
      figures_.push_back({root.position(), std::max(0.f, motion.offset.y)});
    }
  }
  return it->second.motion;
}

}  // namespace engine::gl
