/*
 * Holds the component types in two tables, one by name and one from C++ type to name, so a lookup
 * by type takes two steps and ends in the lookup by name.
 */
#include "engine/assets/component_registry.h"

#include <map>
#include <unordered_map>

#include "engine/core/transform.h"

namespace engine {
namespace {

struct Tables {
  std::map<std::string, ComponentType, std::less<>> byName;
  std::unordered_map<std::type_index, std::string> nameOf;
};

Tables& T() {
  static Tables t;
  return t;
}

}  // namespace

void ComponentRegistry::Add(ComponentType type) {
  // Must come first: the next line moves type away, name included.
  T().nameOf[type.type] = type.name;
  T().byName[type.name] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto it = T().byName.find(name);
  return it == T().byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  auto it = T().nameOf.find(type);
  return it == T().nameOf.end() ? nullptr : Find(it->second);
}

}  // namespace engine

namespace engine {

void RegisterEngineComponents() {
  ComponentRegistry::Register<Transform>("Transform");
}

}  // namespace engine
