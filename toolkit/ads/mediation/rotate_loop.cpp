/*
 * Turns the object's own transform a little each frame, through a ref that Start takes.
 */
#include "toolkit/ads/mediation/rotate_loop.h"

#include "engine/core/time.h"

namespace KobuToolKit {

void RotateLoop::Start() {
  rectComponent = engine::Ref<engine::Transform>(transform());
}

void RotateLoop::Update() {
  engine::Transform* rect = rectComponent.get();
  if (!rect) return;
  // At the default speed the fixed step gives -200 * 0.02 = -4 degrees per frame, while a 0.01 s
  // delta gives -2.
  const float step = useUnscaleTime ? kUnscaledStep : engine::Time::deltaTime();
  rect->Rotate({0, 0, rotateSpeed * step});
}

void RotateLoop::Fields(engine::FieldSet<RotateLoop>& f) {
  f("rotateSpeed", &RotateLoop::rotateSpeed)("useUnscaleTime", &RotateLoop::useUnscaleTime);
}

}  // namespace KobuToolKit
