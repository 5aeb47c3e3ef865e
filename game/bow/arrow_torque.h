// ArrowTorque: turns a flying arrow's nose into its direction of flight, harder the faster it
// flies, and damps its tumbling across its own axis while leaving its spin about that axis.
// Applied at every physics step. Authored fields: "rb", "VelocityMult", "AngularVelocityMult".
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"

namespace game {

class ArrowTorque : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "ArrowTorque"; }

  // Speeds at or below this count as standing still (no direction of flight).
  static constexpr float kMinSpeed = 0.00001f;

  engine::Ref<engine::Rigidbody> rb;
  float VelocityMult = 1;
  float AngularVelocityMult = 1;

  template <class S>
  static void Fields(S& f) {
    f("rb", &ArrowTorque::rb)("VelocityMult", &ArrowTorque::VelocityMult)(
        "AngularVelocityMult", &ArrowTorque::AngularVelocityMult);
  }

 protected:
  void FixedUpdate() override;
};

}  // namespace game
