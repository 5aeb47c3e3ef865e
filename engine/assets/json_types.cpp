/*
 * Converts vectors, rotations and colours to and from JSON through to_json and from_json
 * overloads, which nlohmann::json finds by argument type; they must therefore stay in the
 * namespace of the type they convert. Input of the wrong shape throws, and FieldSet::Read catches
 * that, logs it and moves on to the next field.
 */
#include "engine/assets/json_types.h"

#include <cstdlib>
#include <string>

namespace glm {
namespace {
float At(const nlohmann::json& j, std::size_t i) {
  return j.at(i).get<float>();
}
void RequireArray(const nlohmann::json& j, std::size_t n) {
  // Only a minimum is checked: extra elements are ignored, and a non-numeric one throws later in
  // At.
  if (!j.is_array() || j.size() < n) {
    throw nlohmann::json::type_error::create(
        302, "expected an array of " + std::to_string(n) + " numbers", &j);
  }
}
}  // namespace

void to_json(nlohmann::json& j, const vec2& v) {
  j = {v.x, v.y};
}
void from_json(const nlohmann::json& j, vec2& v) {
  RequireArray(j, 2);
  v = {At(j, 0), At(j, 1)};
}
void to_json(nlohmann::json& j, const vec3& v) {
  j = {v.x, v.y, v.z};
}
void from_json(const nlohmann::json& j, vec3& v) {
  RequireArray(j, 3);
  v = {At(j, 0), At(j, 1), At(j, 2)};
}
void to_json(nlohmann::json& j, const vec4& v) {
  j = {v.x, v.y, v.z, v.w};
}
void from_json(const nlohmann::json& j, vec4& v) {
  RequireArray(j, 4);
  v = {At(j, 0), At(j, 1), At(j, 2), At(j, 3)};
}
void to_json(nlohmann::json& j, const quat& q) {
  j = {q.x, q.y, q.z, q.w};
}
void from_json(const nlohmann::json& j, quat& q) {
  RequireArray(j, 3);
  if (j.size() >= 4) {
    // JSON holds x, y, z, w, but this constructor call passes w first, hence index 3 in front.
    // Normalizing makes up for rounded authored values.
    q = glm::normalize(quat(At(j, 3), At(j, 0), At(j, 1), At(j, 2)));
  } else {
    q = engine::math::Euler(At(j, 0), At(j, 1), At(j, 2));
  }
}
}  // namespace glm

namespace engine {

void to_json(nlohmann::json& j, const Color& c) {
  j = {c.r, c.g, c.b, c.a};
}

void from_json(const nlohmann::json& j, Color& c) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // With length and digits checked here, strtol below cannot meet a bad character.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
      throw nlohmann::json::type_error::create(302, "colour text must be #RRGGBB or #RRGGBBAA", &j);
    }
    // Reads two hex digits at the given offset: in "#FF8000", channel(1) is 255/255 = 1,
    // channel(3) is 128/255, about 0.5, and channel(5) is 0.
    auto channel = [&](std::size_t at) {
      return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.f;
    };
    c = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.f};
    return;
  }
  if (!j.is_array() || j.size() < 3) {
    throw nlohmann::json::type_error::create(302, "colour must be [r, g, b(, a)] or #RRGGBB", &j);
  }
  // Array channels are taken as given, without division by 255; a missing alpha means opaque.
  c = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
       j.size() > 3 ? j.at(3).get<float>() : 1.f};
}

}  // namespace engine
