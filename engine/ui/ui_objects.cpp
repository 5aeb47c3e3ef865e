/*
 * Creates UI objects, finds them by path and taps them through simulated touch input. A tap by
 * path resolves the object first and then shares the tap on an object, which aims at the centre of
 * its screen rectangle.
 */
#include "engine/ui/ui_objects.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/ui/screen_size.h"
#include "engine/ui/ui_layer.h"

namespace engine::ui {

GameObject& CreateUIObject(std::string_view name, RectTransform* parent) {
  World& world = World::Current();
  Scene* scene = parent ? &parent->gameObject().scene() : nullptr;
  GameObject& o = world.CreateObject(name, scene, std::make_unique<RectTransform>());
  o.layer = kUILayer;
  // False keeps the local values, so RectTransform lays itself out against the parent with its
  // default anchored position and size.
  if (parent) o.transform().SetParent(parent, false);
  return o;
}

RectTransform* GetRectTransform(GameObject& object) {
  return AsRect(&object.transform());
}

GameObject* FindByPath(std::string_view path) {
  const std::size_t slash = path.find('/');
  // Without a slash the count is npos and the whole path is the first name. "Canvas/Panel/Button"
  // splits into "Canvas" and "Panel/Button"; "Canvas/" leaves an empty rest and means the canvas
  // itself.
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (Scene* s : World::Current().scenes()) {
    for (const auto& o : s->objects()) {
      // Names need not be unique: when the rest of the path fails below one match, the search goes
      // on to the next object of that name.
      if (o->name != first || !o->activeInHierarchy() || o->IsDestroying()) continue;
      Transform* t = rest.empty() ? &o->transform() : o->transform().Find(rest);
      if (t && t->gameObject().activeInHierarchy() && !t->gameObject().IsDestroying()) {
        return &t->gameObject();
      }
    }
  }
  return nullptr;
}

bool Tap(std::string_view path) {
  GameObject* target = FindByPath(path);
  if (!target) {
    Log::Warning("ui::Tap: nothing active at '{}'", path);
    return false;
  }
  return Tap(*target);
}

bool Tap(GameObject& target) {
  const RectTransform* rt = GetRectTransform(target);
  if (!rt) {
    Log::Warning("ui::Tap: '{}' is not a UI object", target.name);
    return false;
  }
  const Vector2 centre = rt->screenRect().center();
  const Vector2 screen = ScreenSize::Current().size();
  // Points exactly on the border still count as on the screen.
  if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) {
    Log::Warning("ui::Tap: the centre of '{}' ({}, {}) is off the screen", target.name, centre.x,
                 centre.y);
    return false;
  }
  InputInjector(InputSystem::Current(), InputInjector::Device::Touch).Tap(centre);
  // True means the tap was sent, not that this target received it; something on top may take it.
  return true;
}

}  // namespace engine::ui
