// The built-in meshes a MeshRenderer draws. Each is unit-sized in its own space and takes its
// size, place and turn from the transform (x right, y up, z forward):
//   Box       1 x 1 x 1, centred on the origin
//   Sphere    diameter 1, centred
//   Capsule   height 2 along y (hemispherical ends included), diameter 1, centred
//   Cylinder  height 2 along y, diameter 1, centred, capped
//   Cone      height 1 along y, base diameter 1; base at y = -0.5, apex at y = +0.5 (points +y)
//   Plane     10 x 10 on the xz plane at y = 0, visible side facing +y
//   Quad      1 x 1 on the xy plane at z = 0, visible side facing -z (towards a camera that
//             looks along +z at it)
// Files name them by member name ("Capsule").
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/render/bounds.h"

namespace engine {

enum class Primitive { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

// The primitive's extent in its own space, as listed above.
Bounds PrimitiveLocalBounds(Primitive primitive);
std::string_view PrimitiveName(Primitive primitive);

// Member names in files; an unknown name throws nlohmann's type_error, so the field reader
// logs it and keeps the default.
void to_json(nlohmann::json& j, const Primitive& p);
void from_json(const nlohmann::json& j, Primitive& p);

}  // namespace engine
