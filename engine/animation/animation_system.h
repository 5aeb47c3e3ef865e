// AnimationSystem: advances every enabled animator once a frame, after Update, by the
// frame's game time (Time::deltaTime × the animator's speed), and owns the clip library.
// Lives as long as the world; reach it with World::Current().GetSystem<AnimationSystem>().
#pragma once

#include <vector>

#include "engine/animation/animation_clip_library.h"
#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

class AnimationSystem : public WorldSystem {
 public:
  AnimationClipLibrary& clips() { return clips_; }

  void AfterUpdate() override;

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);

  AnimationClipLibrary clips_;
  std::vector<Ref<Animator>> animators_;  // enabled ones, in the order they were enabled
};

}  // namespace engine
