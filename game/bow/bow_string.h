// BowString: the string of one bow skin, drawn as two straight halves from the limb tips to
// the nocking point. While the bow is drawn the nocking point comes back towards the archer
// by up to the bow's stringPull (metres at full draw), so the string bends back with the draw
// and springs straight on release.
//
// Points are in the skin's own space (y along the bow, z towards the target); the halves are
// boxes whose local y runs along them. Authored fields: "upperHalf", "lowerHalf", "upperTip",
// "lowerTip", "nock", "thickness". Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class BowString : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BowString";
  std::string_view TypeName() const override { return kTypeName; }

  engine::Ref<engine::Transform> upperHalf;
  engine::Ref<engine::Transform> lowerHalf;
  engine::Vector3 upperTip{0, 0.3f, -0.15f};
  engine::Vector3 lowerTip{0, -0.3f, -0.15f};
  engine::Vector3 nock{0, 0, -0.15f};
  float thickness = 0.004f;

  template <class S>
  static void Fields(S& f) {
    f("upperHalf", &BowString::upperHalf)("lowerHalf", &BowString::lowerHalf)(
        "upperTip", &BowString::upperTip)("lowerTip", &BowString::lowerTip)(
        "nock", &BowString::nock)("thickness", &BowString::thickness);
  }

  // Where the nocking point is now, in the skin's space.
  engine::Vector3 nockNow() const { return nockNow_; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Lay(float pull);

  engine::Vector3 nockNow_{0, 0, -0.15f};
  float laidPull_ = -1;
};

}  // namespace game
