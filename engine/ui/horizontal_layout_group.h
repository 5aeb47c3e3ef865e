// HorizontalLayoutGroup: places the active children of its rectangle side by side in sibling
// order, so switching a child off closes its gap and reordering siblings reorders the row.
// Children keep their own sizes; a child that does not fit the row's width starts the next
// row below (wrap), and the rows as a block sit where childAlignment says.
//
// It owns its children's anchors and anchored positions (pinned to the centre of this
// rectangle); their sizes stay theirs. Laid out when it is switched on and after every
// frame's updates (LateUpdate), before anything is drawn; SetLayoutHorizontal lays out now.
// Canvas units. Authored fields: "spacing", "padding" ([left, right, top, bottom]),
// "childAlignment", "wrap". Main thread only.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace engine::ui {

class HorizontalLayoutGroup : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "HorizontalLayoutGroup";
  std::string_view TypeName() const override { return kTypeName; }

  // Between neighbours in a row, and between rows.
  float spacing = 0;
  // Kept free inside the rectangle: left, right, top, bottom.
  glm::vec4 padding{0, 0, 0, 0};
  TextAnchor childAlignment = TextAnchor::MiddleCenter;
  // Children beyond the row's width continue on another row; without it the row overflows.
  bool wrap = true;

  template <class S>
  static void Fields(S& f) {
    f("spacing", &HorizontalLayoutGroup::spacing)("padding", &HorizontalLayoutGroup::padding)(
        "childAlignment", &HorizontalLayoutGroup::childAlignment)("wrap",
                                                                  &HorizontalLayoutGroup::wrap);
  }

  // Lays the children out at once.
  void SetLayoutHorizontal();

 protected:
  void OnEnable() override { SetLayoutHorizontal(); }
  void LateUpdate() override { SetLayoutHorizontal(); }
};

}  // namespace engine::ui
