// ButtonDebug: the button that opens the debug screen. It takes itself away in builds that
// do not allow in-game debugging (KobuCommonConst::DisableInGameDebug).
//
// Authored field: "popupDebug" (the debug screen's object, switched on by a click; the click
// is the Button on this object). Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class ButtonDebug : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ButtonDebug";
  std::string_view TypeName() const override { return kTypeName; }

  engine::Ref<engine::GameObject> popupDebug;

  template <class S>
  static void Fields(S& f) {
    f("popupDebug", &ButtonDebug::popupDebug);
  }

  void OpenDebug();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
