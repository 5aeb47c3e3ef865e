/*
 * Converts object references between JSON and pointers for the field codecs. ResolveRef takes
 * null, a live handle or a document id, and WriteRef writes those same forms. Both must number
 * components alike: 0 and up index components(), and -1 means the transform.
 */
#include "engine/assets/fields.h"

namespace engine::detail {

Object* ResolveRef(const Json& j, const ReadContext& ctx, bool wantObject,
                   const std::function<Object*(GameObject&)>& pick) {
  if (j.is_null()) return nullptr;
  if (!j.is_object())
    throw Json::type_error::create(302, "a reference is {\"ref\": id} or null", &j);
  if (auto h = j.find("handle"); h != j.end()) {
    Object* o =
        Object::Resolve(ObjectId{h->at(0).get<std::uint32_t>(), h->at(1).get<std::uint32_t>()});
    // A component field given an object's handle lets pick find the component on that object.
    if (auto* g = dynamic_cast<GameObject*>(o); g && !wantObject) return pick(*g);
    return o;
  }
  const std::string id = j.at("ref").get<std::string>();
  GameObject* g = ctx.FindObject(id);
  if (!g) {
    Log::Warning("{}: reference to unknown object '{}'", ctx.Where(), LoggableText(id));
    return nullptr;
  }
  if (auto c = j.find("component"); c != j.end() && !wantObject) {
    const int index = c->get<int>();
    if (index == -1) return &g->transform();
    // An index past the end gives null without a log line.
    if (index < 0 || index >= static_cast<int>(g->components().size())) return nullptr;
    return g->components()[static_cast<std::size_t>(index)].get();
  }
  return pick(*g);
}

Json WriteRef(const Object* target, const WriteContext& ctx) {
  if (!target) return nullptr;
  const GameObject* owner = dynamic_cast<const GameObject*>(target);
  // -3 means the target is the object itself; -1 is already taken by the transform.
  int componentIndex = -3;
  if (!owner) {
    if (const auto* c = dynamic_cast<const Component*>(target)) {
      owner = &c->gameObject();
      componentIndex = owner->ComponentIndex(*c);
    }
  }
  if (!owner) return nullptr;
  const std::string local = ctx.LocalId(*owner);
  if (local.empty()) {
    // The handle names the target itself, so a component needs no "component" number here.
    return Json{{"handle", {target->id().index, target->id().generation}}};
  }
  Json j{{"ref", local}};
  if (componentIndex != -3) j["component"] = componentIndex;
  return j;
}

}  // namespace engine::detail
