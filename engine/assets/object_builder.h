// Builds object trees from their JSON description (scene files, prefabs, copies made by
// Instantiate). Objects come first, fields second, so references anywhere in the document
// resolve. Unknown component types and bad fields are logged and skipped.
//
// An object: {"id", "name", "active", "tag", "layer", "transform": {"type"?, fields...},
//             "components": [{"type", "enabled"?, "fields"}], "children": [...]}
// or a prefab instance: {"prefab": "<resource name>", "id", "name", "active", "tag",
//             "layer", "transform", "overrides": [{"type", "fields"}]}
//
// A prefab instance inside the prefab it instantiates (directly or through others), and
// objects nested deeper than kMaxObjectDepth (prefabs included), are logged and skipped with
// what lies under them; the rest of the document loads.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/core/world.h"

namespace engine {

class ObjectBuilder final : public ReadContext {
 public:
  // Far deeper than anything authored (scenes nest under 10 levels), far below the stack's
  // limit.
  static constexpr int kMaxObjectDepth = 64;

  // `prefab`: the resource name of the prefab the document is, when it is one, so an
  // instance of it inside itself is caught at once.
  ObjectBuilder(World& world, Scene& scene, std::string where, bool constructing,
                std::string prefab = {});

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
  // What a builder and the builders of the prefab instances inside it share.
  struct Nesting {
    std::vector<std::string> prefabs;  // the prefabs being built, outermost first
    int depth = 0;                     // object levels entered, prefabs included
  };
  ObjectBuilder(World& world, Scene& scene, std::string where, bool constructing, Nesting& nesting);
  void ApplyHeader(GameObject& g, const Json& entry);
  GameObject* BuildPrefabInstance(const Json& entry, Transform* parent);
  GameObject* BuildObject(const Json& entry, Transform* parent);

  Nesting ownNesting_;
  Nesting& nesting_;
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
