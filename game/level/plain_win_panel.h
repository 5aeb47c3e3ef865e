// PlainWinPanel: the win screen in its plainest form — a panel with one button, "Next", that
// loads the next level scene (the stored level was already advanced by the win) and returns
// to the menu. While it is up the bow takes no input.
//
// Authored field: "btnNext". Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

class PlainWinPanel : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "PlainWinPanel"; }

  engine::Ref<engine::ui::Button> btnNext;

  template <class S>
  static void Fields(S& f) {
    f("btnNext", &PlainWinPanel::btnNext);
  }

  // Starts loading the stored level's scene (activated when ready) and shows the menu
  // (LevelFlow::LoadStoredLevel).
  void NextLevel();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace game
