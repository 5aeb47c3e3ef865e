// Making and finding UI objects, and tapping them as a finger would (tests, scripts, the
// scenario runner).
#pragma once

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// A new object on the UI layer with a RectTransform, under `parent` (keeping the default
// anchored position and size), or at the root of the active scene.
GameObject& CreateUIObject(std::string_view name, RectTransform* parent = nullptr);
// The object's RectTransform, or null for an object made with a plain Transform.
RectTransform* GetRectTransform(GameObject& object);

// The active object at a "Canvas/Panel/Button" path: the first name is any active object
// with that name, the rest a path of children below it. Null when nothing matches.
GameObject* FindByPath(std::string_view path);

// Taps the centre of a UI element through the real pointer: a new finger lands there in the
// next frame and lifts in the frame after, and the event system does the rest (so what lies
// on top gets the tap). False, with a warning, when the path finds nothing or the centre is
// off the screen.
bool Tap(std::string_view path);
bool Tap(GameObject& target);

}  // namespace engine::ui
