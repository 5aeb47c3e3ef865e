#include "game/level/frame_target.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}
}  // namespace

void FrameTarget::SetCompleted() {
  Show(objCompleted, true);
  Show(objLock, false);
}

void FrameTarget::RefreshView() {
  Show(objCompleted, false);
}

void FrameTarget::SetLock() {
  Show(objLock, true);
}

void FrameTarget::SetUnLock() {
  Show(objLock, false);
}

}  // namespace game
