// JSON forms of the runtime's value types: vectors as arrays, rotations as Euler degrees
// [x, y, z] (or a quaternion [x, y, z, w]), colours as [r, g, b, a] or "#RRGGBB[AA]".
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace glm {
void to_json(nlohmann::json& j, const vec2& v);
void from_json(const nlohmann::json& j, vec2& v);
void to_json(nlohmann::json& j, const vec3& v);
void from_json(const nlohmann::json& j, vec3& v);
void to_json(nlohmann::json& j, const vec4& v);
void from_json(const nlohmann::json& j, vec4& v);
void to_json(nlohmann::json& j, const quat& q);
void from_json(const nlohmann::json& j, quat& q);
}  // namespace glm

namespace engine {
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
}  // namespace engine
