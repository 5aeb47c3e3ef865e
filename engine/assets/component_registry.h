// Component types by name, so scene and prefab files can create them and Instantiate can copy
// them. Each module registers its types once at start-up (RegisterEngineComponents and the
// like); registering is idempotent.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/fields.h"
#include "engine/core/component.h"

namespace engine {

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<void(Component&, const Json&, const ReadContext&)> read;
  std::function<Json(const Component&, const WriteContext&)> write;
};

class ComponentRegistry {
 public:
  static void Add(ComponentType type);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(std::type_index type);
  static const ComponentType* Find(const Component& c) { return Find(typeid(c)); }

  template <class T>
  static void Register(std::string_view name) {
    ComponentType t;
    t.name = std::string(name);
    t.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) {
      t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    t.read = [](Component& c, const Json& j, const ReadContext& ctx) {
      FieldSet<T>::Get().Read(static_cast<T&>(c), j, ctx);
    };
    t.write = [](const Component& c, const WriteContext& ctx) {
      return FieldSet<T>::Get().Write(static_cast<const T&>(c), ctx);
    };
    Add(std::move(t));
  }

  // For types whose authored values are declared outside the class (reached through
  // accessors): `declare` fills the field list once.
  template <class T>
  static void Register(std::string_view name, void (*declare)(FieldSet<T>&)) {
    auto fields = std::make_shared<FieldSet<T>>();
    declare(*fields);
    ComponentType t;
    t.name = std::string(name);
    t.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) {
      t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    t.read = [fields](Component& c, const Json& j, const ReadContext& ctx) {
      fields->Read(static_cast<T&>(c), j, ctx);
    };
    t.write = [fields](const Component& c, const WriteContext& ctx) {
      return fields->Write(static_cast<const T&>(c), ctx);
    };
    Add(std::move(t));
  }
};

// The runtime's own component types (Transform and what engine/assets knows).
void RegisterEngineComponents();

}  // namespace engine
