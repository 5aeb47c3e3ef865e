// ShopBow: the shop's turning preview of the bow in use — one model per bow (ListSkins,
// bow id i at entry i - 1), only the selected one shown, the whole turning about the
// vertical axis once every kTurnSeconds (game time), for as long as it lives.
//
// Authored field: "ListSkins". Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class ShopBow : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ShopBow";
  std::string_view TypeName() const override { return kTypeName; }

  static constexpr float kTurnSeconds = 10.f;

  std::vector<engine::Ref<engine::GameObject>> ListSkins;

  template <class S>
  static void Fields(S& f) {
    f("ListSkins", &ShopBow::ListSkins);
  }

  // Every model off, then the selected bow's on (bow 1's for a stored id outside the
  // catalogue).
  void UpdateSkin();

 protected:
  void Start() override;
};

}  // namespace game
