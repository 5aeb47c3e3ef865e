/*
 * Keeps one table of the built-in primitives, from which the local bounds, the names and the JSON
 * conversions are all looked up, so they cannot disagree.
 */
#include "engine/render/primitive.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {

struct PrimitiveInfo {
  Primitive primitive;
  std::string_view name;
  Vector3 min;
  Vector3 max;
};

// Corners are in the primitive's own space: the Capsule's y from -1 to 1 gives height 2. Plane and
// Quad have no thickness on one axis.
constexpr std::array<PrimitiveInfo, 7> kPrimitives{{
    {Primitive::Box, "Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {Primitive::Sphere, "Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {Primitive::Capsule, "Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {Primitive::Cylinder, "Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {Primitive::Cone, "Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {Primitive::Plane, "Plane", {-5, 0, -5}, {5, 0, 5}},
    {Primitive::Quad, "Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
}};

// Searches by value, so the table's order need not follow the enum's. A value missing from the
// table is treated as Box, the first entry.
const PrimitiveInfo& Info(Primitive p) {
  for (const PrimitiveInfo& i : kPrimitives) {
    if (i.primitive == p) return i;
  }
  return kPrimitives[0];
}

}  // namespace

Bounds PrimitiveLocalBounds(Primitive primitive) {
  const PrimitiveInfo& i = Info(primitive);
  return Bounds::FromMinMax(i.min, i.max);
}

std::string_view PrimitiveName(Primitive primitive) {
  return Info(primitive).name;
}

void to_json(nlohmann::json& j, const Primitive& p) {
  j = std::string(PrimitiveName(p));
}

// Names must match exactly, including case. On a throw p keeps its old value.
void from_json(const nlohmann::json& j, Primitive& p) {
  if (j.is_string()) {
    const std::string& name = j.get_ref<const std::string&>();
    for (const PrimitiveInfo& i : kPrimitives) {
      if (i.name == name) {
        p = i.primitive;
        return;
      }
    }
  }
  throw nlohmann::json::type_error::create(
      302, "a mesh is one of Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad", &j);
}

}  // namespace engine
