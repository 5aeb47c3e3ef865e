/*
 * Copies object trees by way of JSON: a prefab already is such a description, and a live tree is
 * first turned into one by Describe, with TreeIds naming its objects. BuildCopy then hands the
 * description to an ObjectBuilder. The order there matters: build the objects, read their fields,
 * place the root, and finish construction last.
 */
#include "engine/assets/instantiate.h"

#include <unordered_map>

#include "engine/assets/component_registry.h"
#include "engine/assets/object_builder.h"

namespace engine {
namespace {

// Names the objects of one tree so that WriteRef can tell inside from outside: an empty id makes
// it write a live handle, which keeps pointing at the original target.
class TreeIds final : public WriteContext {
 public:
  explicit TreeIds(const GameObject& root) { Number(root); }
  std::string LocalId(const GameObject& object) const override {
    auto it = ids_.find(&object);
    return it == ids_.end() ? std::string() : it->second;
  }

 private:
  void Number(const GameObject& g) {
    // The right side is evaluated before the new key is inserted, so the root becomes "#0", its
    // first child "#1", and that child's own children come before its siblings.
    ids_[&g] = "#" + std::to_string(ids_.size());
    for (const Transform* c : g.transform().children()) Number(c->gameObject());
  }
  std::unordered_map<const GameObject*, std::string> ids_;
};

// Writes the keys that ObjectBuilder reads back, so a key changed here must change there too.
Json Describe(const GameObject& g, const TreeIds& ids) {
  Json e{{"id", ids.LocalId(g)},
         {"name", g.name},
         {"active", g.activeSelf()},
         {"tag", g.tag},
         {"layer", g.layer}};
  if (const ComponentType* t = ComponentRegistry::Find(g.transform())) {
    Json tj = t->write(g.transform(), ids);
    // The transform's type sits among its fields, whereas other components keep theirs under a
    // separate "fields" key.
    tj["type"] = t->name;
    e["transform"] = std::move(tj);
  }
  Json comps = Json::array();
  for (const auto& c : g.components()) {
    const ComponentType* type = ComponentRegistry::Find(*c);
    if (!type) {
      Log::Warning("Instantiate: '{}' has a component of an unregistered type; the copy lacks it",
                   LoggableText(g.name));
      continue;
    }
    Json cj{{"type", type->name}, {"fields", type->write(*c, ids)}};
    if (const auto* b = dynamic_cast<const Behaviour*>(c.get())) cj["enabled"] = b->enabled();
    comps.push_back(std::move(cj));
  }
  e["components"] = std::move(comps);
  Json children = Json::array();
  for (const Transform* c : g.transform().children())
    children.push_back(Describe(c->gameObject(), ids));
  e["children"] = std::move(children);
  return e;
}

// `prefab`: the prefab's resource name when the description is one.
GameObject* BuildCopy(const Json& description, const std::string& where, Transform* parent,
                      const std::function<void(GameObject&)>& place = {},
                      const std::string& prefab = {}) {
  World& world = World::Current();
  Scene& scene = parent ? parent->gameObject().scene()
                        : (world.activeScene() ? *world.activeScene() : world.persistentScene());
  ObjectBuilder builder(world, scene, where, /*constructing=*/true, prefab);
  GameObject* root = builder.Build(description, parent);
  // Fields wait until the whole tree exists, so a reference may point at an object built later.
  builder.ApplyFields();
  if (!root) return nullptr;
  // Placed before Awake, so the copy's components see where they are.
  if (place) place(*root);
  world.FinishConstruction(*root);
  return root;
}

}  // namespace

Json DescribeTree(const GameObject& root) {
  TreeIds ids(root);
  return Describe(root, ids);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab) {
    Log::Error("Instantiate: the prefab is empty (was it loaded?)");
    return nullptr;
  }
  const Json& doc = *prefab.document;
  return BuildCopy(doc.contains("root") ? doc["root"] : doc, "prefab " + prefab.name, parent, {},
                   prefab.name);
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  // The other overload logs the empty prefab and returns null.
  if (!prefab) return Instantiate(prefab, parent);
  const Json& doc = *prefab.document;
  return BuildCopy(
      doc.contains("root") ? doc["root"] : doc, "prefab " + prefab.name, parent,
      [&](GameObject& g) {
        // Runs after the fields are read, so this pose replaces the one the prefab gives its root.
        g.transform().SetPosition(position);
        g.transform().SetRotation(rotation);
      },
      prefab.name);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  Json description = DescribeTree(original);
  description["name"] = original.name + "(Clone)";
  return BuildCopy(description, "copy of " + original.name, parent, [&](GameObject& g) {
    // Under a parent the described local values stand. Without one, the world scale becomes the
    // local scale: an original scaled 2 under a parent scaled 3 yields a copy scaled 6.
    if (parent) return;
    g.transform().SetPosition(original.transform().position());
    g.transform().SetRotation(original.transform().rotation());
    g.transform().SetLocalScale(original.transform().lossyScale());
  });
}

}  // namespace engine
