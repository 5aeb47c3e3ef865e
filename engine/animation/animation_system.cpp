/*
 * Keeps the enabled animators and moves each on by the frame's delta time times its speed, with
 * negative speeds held at 0.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

void AnimationSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
    animators_.emplace_back(animator);
  }
}

void AnimationSystem::Remove(Animator& animator) {
  // Also sweeps out references whose animator is gone.
  std::erase_if(animators_, [&](const Ref<Animator>& r) { return r.get() == &animator || !r; });
}

void AnimationSystem::AfterUpdate() {
  const double dt = Time::deltaTime();
  // A copy: event handlers may enable, disable or create animators.
  const std::vector<Ref<Animator>> animators = animators_;
  for (const Ref<Animator>& r : animators) {
    Animator* a = r.get();
    // Checked at each step, as an earlier animator's handler may have destroyed or disabled this
    // one.
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Advance(dt * std::max(0.f, a->speed));
  }
}

}  // namespace engine
