// Bobbing: moves its object up and down about where it was placed, smoothly and for ever, so
// a marker over a character draws the eye. Game seconds, metres in the parent's space.
// Authored fields: "amplitude", "period". Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class Bobbing : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Bobbing";
  std::string_view TypeName() const override { return kTypeName; }

  // Up and down from the rest position, and the seconds of one bob.
  float amplitude = 0.08f;
  float period = 0.8f;

  template <class S>
  static void Fields(S& f) {
    f("amplitude", &Bobbing::amplitude)("period", &Bobbing::period);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Vector3 rest_{0, 0, 0};
  double since_ = 0;
};

}  // namespace game
