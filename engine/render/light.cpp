/*
 * Converts the light type to and from its name in files, and keeps the light registered with the
 * RenderSystem from OnEnable to OnDisable.
 */
#include "engine/render/light.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"

namespace engine {

// The value is ignored because the enum has a single member; adding another means choosing the
// name here.
void to_json(nlohmann::json& j, const LightType&) {
  j = "Directional";
}

void from_json(const nlohmann::json& j, LightType& t) {
  if (j.is_string() && j.get_ref<const std::string&>() == "Directional") {
    t = LightType::Directional;
    return;
  }
  // Reached by non-strings and unknown names alike, with t left unchanged.
  throw nlohmann::json::type_error::create(302, "the only light type is Directional", &j);
}

Vector3 Light::direction() const {
  return transform().forward();
}

void Light::OnEnable() {
  gameObject().world().GetSystem<RenderSystem>().Add(*this);
}
void Light::OnDisable() {
  gameObject().world().GetSystem<RenderSystem>().Remove(*this);
}

}  // namespace engine
