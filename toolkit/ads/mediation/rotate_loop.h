// RotateLoop: spins a UI element (the loading overlay's icon) about the screen's normal.
// With useUnscaleTime it turns a fixed 0.02 s step per frame, whatever the time scale.
#pragma once

#include <string_view>

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace KobuToolKit {

class RotateLoop : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RotateLoop";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr float kUnscaledStep = 0.02f;  // seconds per frame

  float rotateSpeed = -200;  // degrees per second; negative turns clockwise
  bool useUnscaleTime = false;

  static void Fields(engine::FieldSet<RotateLoop>& f);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> rectComponent;  // taken when it starts
};

}  // namespace KobuToolKit
