// RenderSettings: how the whole scene is lit and fogged, beyond its lights. One per world
// (reach it with RenderSettings::Current()), so a test or a new run starts from the defaults;
// a default-made value is a valid one.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct RenderSettings {
  Color ambientLight{0.45f, 0.47f, 0.52f, 1};  // light from everywhere, added to the sun
  bool fog = false;
  Color fogColor{0.53f, 0.81f, 0.92f, 1};
  float fogStartDistance = 50;  // world units from the camera; linear fog
  float fogEndDistance = 300;

  template <class S>
  static void Fields(S& f) {
    f("ambientLight", &RenderSettings::ambientLight)("fog", &RenderSettings::fog)(
        "fogColor", &RenderSettings::fogColor)(
        "fogStartDistance", &RenderSettings::fogStartDistance)("fogEndDistance",
                                                               &RenderSettings::fogEndDistance);
  }

  // The current world's settings; needs a world.
  static RenderSettings& Current();
};

}  // namespace engine
