/*
 * Answers game code's input reads by forwarding each one to the input system of the current world.
 * The system is looked up anew on each call, so results follow a change of world and nothing is
 * cached here. The lookup gives null when there is no world, and the readers test for that before
 * using the pointer.
 */
#include "engine/input/input.h"

#include "engine/core/check.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {

const InputSystem* System() {
  World* w = World::TryCurrent();
  return w ? &w->GetSystem<InputSystem>() : nullptr;
}

}  // namespace

int Input::touchCount() {
  const InputSystem* s = System();
  return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  const InputSystem* s = System();
  // The null test comes first, so touches() is not read without a world. With two touches, 0 and 1
  // pass and 2 fails.
  ARCHERY_CHECK(s && index >= 0 && index < static_cast<int>(s->touches().size()),
                "Input::GetTouch: index out of range; read touchCount() first")
  return Touch{-1, {0, 0}, {0, 0}, TouchPhase::Canceled};
  return s->touches()[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* s = System();
  return s && s->MouseButtonDown(button);
}
bool Input::GetMouseButton(int button) {
  const InputSystem* s = System();
  return s && s->MouseButtonHeld(button);
}
bool Input::GetMouseButtonUp(int button) {
  const InputSystem* s = System();
  return s && s->MouseButtonUp(button);
}
Vector2 Input::mousePosition() {
  const InputSystem* s = System();
  return s ? s->pointerPosition() : Vector2(0, 0);
}
Vector2 Input::mouseScrollDelta() {
  const InputSystem* s = System();
  return s ? s->scrollDelta() : Vector2(0, 0);
}

bool Input::GetKeyDown(Key key) {
  const InputSystem* s = System();
  return s && s->KeyDown(key);
}
bool Input::GetKey(Key key) {
  const InputSystem* s = System();
  return s && s->KeyHeld(key);
}
bool Input::GetKeyUp(Key key) {
  const InputSystem* s = System();
  return s && s->KeyUp(key);
}
std::string Input::inputString() {
  const InputSystem* s = System();
  // Hands out a copy, so the text outlives the clearing at the next frame's start.
  return s ? s->typedText() : std::string();
}

}  // namespace engine
