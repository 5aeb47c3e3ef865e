// CanvasMatch: keeps a UI canvas on the game's UI camera: whenever it is switched on, the
// canvas renders with the game controller's _cameraUI (a canvas over the screen when the
// controller has none). Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace game {

class CanvasMatch : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CanvasMatch";
  std::string_view TypeName() const override { return kTypeName; }

  template <class S>
  static void Fields(S&) {}

 protected:
  void OnEnable() override;
};

}  // namespace game
