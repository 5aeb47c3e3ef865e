// A test world with a 1080x1920 screen and helpers that build UI trees by pixel rectangles.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_size.h"
#include "engine/ui/ui_objects.h"
#include "tests/support/test_world.h"

namespace engine::ui::tests {

class UITest : public ::testing::Test {
 protected:
  UITest() { ScreenSize::Current().Set(1080, 1920); }

  static RectTransform& RT(GameObject& o) { return *GetRectTransform(o); }
  static RectTransform& RT(Component& c) { return RT(c.gameObject()); }

  Canvas& MakeCanvas(std::string_view name, int sortingOrder = 0) {
    Canvas* c = CreateUIObject(name).AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    return *c;
  }

  // An element pinned to its parent's bottom-left corner covering `r` (canvas units of the
  // parent's rectangle, measured from that corner).
  // `parent` is a GameObject or any component on one.
  template <class P>
  static GameObject& MakeElement(std::string_view name, P& parent, Rect r) {
    GameObject& o = CreateUIObject(name, &RT(parent));
    RectTransform& rt = RT(o);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(r.size());
    rt.SetAnchoredPosition(r.min());
    return o;
  }

  template <class P>
  static Image& MakeImage(std::string_view name, P& parent, Rect r) {
    GameObject& o = MakeElement(name, parent, r);
    return *o.AddComponent<Image>();
  }

  // A button with an image that counts its clicks in `clicks`.
  template <class P>
  static Button& MakeButton(std::string_view name, P& parent, Rect r,
                            std::vector<std::string>& clicks) {
    GameObject& o = MakeElement(name, parent, r);
    o.AddComponent<Image>();
    Button* b = o.AddComponent<Button>();
    b->onClick.AddListener([&clicks, n = std::string(name)] { clicks.push_back(n); });
    return *b;
  }

  testing::TestWorld tw_;
};

}  // namespace engine::ui::tests
