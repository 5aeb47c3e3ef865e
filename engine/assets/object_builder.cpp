/*
 * Builds live objects from JSON entries in two passes. Build walks an entry and its children,
 * creating objects and components, recording ids and queuing component fields; ApplyFields then
 * reads the queue, when references can reach objects from anywhere in the document. A nested
 * prefab gets a builder of its own, so its ids stay apart from the outer document's, but it shares
 * the nesting state that bounds depth and detects prefabs that include themselves. Bad entries are
 * logged and skipped while the rest is still built.
 */
#include "engine/assets/object_builder.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/assets/resources.h"

namespace engine {

namespace {

// An entry's name as authored, for log lines.
std::string EntryName(const Json& entry) {
  const auto name = entry.find("name");
  return name != entry.end() && name->is_string() ? LoggableText(name->get<std::string>())
                                                  : std::string("(unnamed)");
}

// Shows the chain of open prefabs in a log line, as in "A > B".
std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : " > ") + name;
  return out;
}

}  // namespace

// Starts a fresh nesting state. A prefab name given here opens the chain, so a prefab that
// contains itself is caught at its first inner use.
ObjectBuilder::ObjectBuilder(World& world, Scene& scene, std::string where, bool constructing,
                             std::string prefab)
    : nesting_(ownNesting_),
      world_(world),
      scene_(scene),
      where_(std::move(where)),
      constructing_(constructing) {
  if (!prefab.empty()) ownNesting_.prefabs.push_back(std::move(prefab));
}

// For a prefab inside another document: depth and the prefab chain carry on from the outer builder
// instead of starting again at zero.
ObjectBuilder::ObjectBuilder(World& world, Scene& scene, std::string where, bool constructing,
                             Nesting& nesting)
    : nesting_(nesting),
      world_(world),
      scene_(scene),
      where_(std::move(where)),
      constructing_(constructing) {}

// Looks only at ids this builder recorded. Objects inside a nested prefab are not found from
// outside, apart from its root, which ApplyHeader records under the id of the entry that placed
// it.
GameObject* ObjectBuilder::FindObject(const std::string& id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second.get();
}

// Used on new objects and again on the root of a prefab instance, where a key the entry leaves out
// keeps the prefab's value. The header keys share one try, so a value of the wrong type also stops
// those after it: a text "layer" leaves "active" and "id" unapplied.
void ObjectBuilder::ApplyHeader(GameObject& g, const Json& entry) {
  try {
    if (auto it = entry.find("name"); it != entry.end()) g.name = it->get<std::string>();
    if (auto it = entry.find("tag"); it != entry.end()) g.tag = it->get<std::string>();
    if (auto it = entry.find("layer"); it != entry.end()) g.layer = it->get<int>();
    if (auto it = entry.find("active"); it != entry.end()) g.SetActive(it->get<bool>());
    if (auto it = entry.find("id"); it != entry.end()) ids_[it->get<std::string>()] = Ref(g);
  } catch (const std::exception& e) {
    Log::Warning("{}: object '{}' has a bad header value: {}", where_, LoggableText(g.name),
                 e.what());
  }
  if (auto it = entry.find("transform"); it != entry.end()) {
    if (const ComponentType* t = ComponentRegistry::Find(g.transform())) {
      // Read at once rather than queued, so a reference in here finds only ids recorded so far.
      t->read(g.transform(), *it, *this);
    }
  }
}

// Returns null for an entry that is skipped; callers carry on with the next one.
GameObject* ObjectBuilder::Build(const Json& entry, Transform* parent) {
  if (!entry.is_object()) {
    Log::Warning("{}: an object entry must be a JSON object", where_);
    return nullptr;
  }
  // Tested before the level is entered: the outermost object sees depth 0, so exactly
  // kMaxObjectDepth levels can be built.
  if (nesting_.depth >= kMaxObjectDepth) {
    Log::Warning("{}: object '{}' lies deeper than {} levels; it is skipped with what it holds",
                 where_, EntryName(entry), kMaxObjectDepth);
    return nullptr;
  }
  ++nesting_.depth;
  GameObject* built =
      entry.contains("prefab") ? BuildPrefabInstance(entry, parent) : BuildObject(entry, parent);
  --nesting_.depth;
  return built;
}

GameObject* ObjectBuilder::BuildObject(const Json& entry, Transform* parent) {
  std::unique_ptr<Transform> transform;
  if (auto t = entry.find("transform"); t != entry.end() && t->is_object() && t->contains("type")) {
    const std::string typeName = t->at("type").is_string() ? t->at("type").get<std::string>() : "";
    const ComponentType* type = ComponentRegistry::Find(typeName);
    std::unique_ptr<Component> made = type && type->create ? type->create() : nullptr;
    // Ownership is released only once the cast has shown a Transform; anything else is destroyed
    // with `made`, and the object is created without a transform of the requested type.
    if (dynamic_cast<Transform*>(made.get())) {
      transform.reset(static_cast<Transform*>(made.release()));
    } else {
      Log::Warning("{}: unknown transform type '{}'", where_, LoggableText(typeName));
    }
  }
  GameObject& g = world_.CreateObject("GameObject", &scene_, std::move(transform), constructing_);
  // Parented before ApplyHeader, so the authored transform values are read with the parent already
  // set.
  if (parent) g.transform().SetParent(parent, false);
  ApplyHeader(g, entry);

  if (auto comps = entry.find("components"); comps != entry.end() && comps->is_array()) {
    for (const Json& c : *comps) {
      const std::string typeName = c.is_object() && c.contains("type") && c["type"].is_string()
                                       ? c["type"].get<std::string>()
                                       : "";
      const ComponentType* type = ComponentRegistry::Find(typeName);
      if (!type || !type->create) {
        Log::Warning("{}: object '{}' names unknown component type '{}'", where_,
                     LoggableText(g.name), LoggableText(typeName));
        continue;
      }
      Component* comp = g.AddComponent(type->create());
      if (auto e = c.find("enabled"); e != c.end() && e->is_boolean()) {
        // Only a Behaviour can be disabled; on other components the key has no effect.
        if (auto* b = dynamic_cast<Behaviour*>(comp)) b->SetEnabled(e->get<bool>());
      }
      // Queued, because the fields may refer to objects that come later in the document.
      if (auto f = c.find("fields"); f != c.end()) pending_.push_back({Ref(comp), *f});
    }
  }
  if (auto children = entry.find("children"); children != entry.end() && children->is_array()) {
    for (const Json& child : *children) Build(child, &g.transform());
  }
  return &g;
}

// Places a prefab in the tree, then lays the entry's header and overrides over it. The steps run
// from the prefab's own values to the entry's, so the entry wins.
GameObject* ObjectBuilder::BuildPrefabInstance(const Json& entry, Transform* parent) {
  const Json& name = entry["prefab"];
  if (!name.is_string()) {
    Log::Warning("{}: object '{}' names its prefab with something other than a text", where_,
                 EntryName(entry));
    return nullptr;
  }
  const std::string prefabName = name.get<std::string>();
  // Checked before loading, which ends the recursion: if A holds B and B holds A, the chain is A >
  // B when A turns up again, and that entry is skipped.
  if (std::find(nesting_.prefabs.begin(), nesting_.prefabs.end(), prefabName) !=
      nesting_.prefabs.end()) {
    Log::Warning("{}: prefab '{}' includes itself ({} > {}); object '{}' is skipped", where_,
                 LoggableText(prefabName), Joined(nesting_.prefabs), LoggableText(prefabName),
                 EntryName(entry));
    return nullptr;
  }
  Prefab prefab = Resources::LoadPrefab(prefabName);
  if (!prefab) {
    Log::Warning("{}: prefab '{}' cannot be loaded", where_, LoggableText(prefabName));
    return nullptr;
  }
  ObjectBuilder inner(world_, scene_, "prefab " + prefab.name, constructing_, nesting_);
  // A prefab stays on the chain only while its tree is being built, so it may appear twice side by
  // side but not within itself.
  nesting_.prefabs.push_back(prefab.name);
  const Json& doc = *prefab.document;
  // The instance's root is the level this entry already entered.
  --nesting_.depth;
  GameObject* root = inner.Build(doc.contains("root") ? doc["root"] : doc, parent);
  ++nesting_.depth;
  nesting_.prefabs.pop_back();
  if (!root) return nullptr;
  // Resolves the prefab's references against its own ids, and must come before the overrides are
  // read or the prefab's values would replace them.
  inner.ApplyFields();
  ApplyHeader(*root, entry);
  if (auto ov = entry.find("overrides"); ov != entry.end() && ov->is_array()) {
    for (const Json& o : *ov) {
      const ComponentType* type = o.contains("type") && o["type"].is_string()
                                      ? ComponentRegistry::Find(o["type"].get<std::string>())
                                      : nullptr;
      if (!type || !o.contains("fields")) {
        Log::Warning("{}: a prefab override needs a known type and fields", where_);
        continue;
      }
      for (const auto& c : root->components()) {
        const Component& component = *c;
        // Matches the exact type, not a base class, and stops at the first match; components on
        // the prefab's children are not searched.
        if (std::type_index(typeid(component)) == type->type) {
          // Queued in the outer builder, so references in an override use the ids of the document
          // that holds the entry.
          pending_.push_back({Ref(c.get()), o["fields"]});
          break;
        }
      }
    }
  }
  return root;
}

// Call once the last Build is done. Entries are read in queue order, so the later of two overrides
// for one field wins, and the queue is emptied so that a second call does not repeat them.
void ObjectBuilder::ApplyFields() {
  for (const Pending& p : pending_) {
    Component* c = p.component.get();
    // The component may have gone since it was queued.
    if (!c) continue;
    if (const ComponentType* type = ComponentRegistry::Find(*c)) type->read(*c, p.fields, *this);
  }
  pending_.clear();
}

// Accepts an "objects" array, a "root" wrapper or a single bare entry; a document that is no JSON
// object gives an empty list. Construction is not finished here, so a caller that passes
// `constructing` still has to do that, as BuildCopy does for its own root.
std::vector<GameObject*> BuildDocument(World& world, Scene& scene, const Json& document,
                                       const std::string& where, bool constructing,
                                       Transform* parent) {
  std::vector<GameObject*> roots;
  // One builder serves the whole document, so objects under different roots can refer to each
  // other.
  ObjectBuilder builder(world, scene, where, constructing);
  if (document.is_object() && document.contains("objects")) {
    const Json& objects = document["objects"];
    if (!objects.is_array()) {
      Log::Warning("{}: \"objects\" must be an array", where);
      return roots;
    }
    for (const Json& e : objects) {
      if (GameObject* g = builder.Build(e, parent)) roots.push_back(g);
    }
  } else if (document.is_object()) {
    if (GameObject* g =
            builder.Build(document.contains("root") ? document["root"] : document, parent)) {
      roots.push_back(g);
    }
  }
  builder.ApplyFields();
  return roots;
}

}  // namespace engine
