// Builds object trees from their JSON description (scene files, prefabs, copies made by
// Instantiate). Objects come first, fields second, so references anywhere in the document
// resolve. Unknown component types and bad fields are logged and skipped.
//
// An object: {"id", "name", "active", "tag", "layer", "transform": {"type"?, fields...},
//             "components": [{"type", "enabled"?, "fields"}], "children": [...]}
// or a prefab instance: {"prefab": "<resource name>", "id", "name", "active", "tag",
//             "layer", "transform", "overrides": [{"type", "fields"}]}
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/core/world.h"

namespace engine {

class ObjectBuilder final : public ReadContext {
 public:
  ObjectBuilder(World& world, Scene& scene, std::string where, bool constructing);

  // Pass one for a root entry and its children; the new root, or null for a broken entry.
  GameObject* Build(const Json& entry, Transform* parent);
  // Pass two: every component's fields. Call once, after every Build.
  void ApplyFields();

  GameObject* FindObject(const std::string& id) const override;
  std::string Where() const override { return where_; }

 private:
  // A copy of the fields: the caller's document need not outlive Build.
  struct Pending {
    Ref<Component> component;
    Json fields;
  };
  void ApplyHeader(GameObject& g, const Json& entry);
  GameObject* BuildPrefabInstance(const Json& entry, Transform* parent);

  World& world_;
  Scene& scene_;
  std::string where_;
  bool constructing_;
  std::map<std::string, Ref<GameObject>> ids_;
  std::vector<Pending> pending_;
};

// Builds every root of a document {"objects": [...]} (or one root object) into `scene`.
std::vector<GameObject*> BuildDocument(World& world, Scene& scene, const Json& document,
                                       const std::string& where, bool constructing,
                                       Transform* parent = nullptr);

}  // namespace engine
