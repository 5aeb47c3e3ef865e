// Light: the sun of a level. A directional light shines along its transform's forward; its
// position does not matter. The renderer lights the scene with the first light switched on
// plus RenderSettings' ambient colour.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LightType { Directional };

// Member names in files ("Directional"); an unknown name throws nlohmann's type_error.
void to_json(nlohmann::json& j, const LightType& t);
void from_json(const nlohmann::json& j, LightType& t);

class Light : public Behaviour {
 public:
  std::string_view TypeName() const override { return "Light"; }

  LightType type = LightType::Directional;
  Color color{1, 0.96f, 0.88f, 1};  // a warm daylight
  float intensity = 1;              // multiplies color; 0 is dark

  template <class S>
  static void Fields(S& f) {
    f("type", &Light::type)("color", &Light::color)("intensity", &Light::intensity);
  }

  // The way the light travels (unit length, world space).
  Vector3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
