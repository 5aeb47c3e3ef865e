/*
 * Checks where a horizontal layout group puts its children: order, spacing, wrapping, alignment
 * and setup from a JSON template. The fixture builds one row of cells, the tests change the group
 * or the cells, let the layout run and compare screen rectangles. After a change the layout has to
 * run before positions are read, either through a frame or by calling the group directly. The
 * canvas is unscaled here, so units and pixels are the same numbers.
 */
#include "engine/ui/horizontal_layout_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/object_builder.h"
#include "engine/ui/ui_registration.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::ui::tests {
namespace {

// A 1000 x 300 row at the screen's bottom-left holding five 150 x 100 cells, authored at
// scattered positions the group must override.
class HorizontalLayoutGroupTest : public UITest {
 protected:
  // The five cells need 5 * 150 + 4 * 20 = 830 of the 1000 available, so they fit one row by
  // default. The closing `Advance` lets the group place them before a test body starts.
  HorizontalLayoutGroupTest() {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& row = MakeElement("Row", canvas, {0, 0, 1000, 300});
    group = row.AddComponent<HorizontalLayoutGroup>();
    group->spacing = 20;
    for (int i = 0; i < 5; ++i) {
      cells.push_back(
          &MakeElement("Cell" + std::to_string(i), row, {37.f * i, 11.f * i, 150, 100}));
    }
    tw_.Advance(0.02);
  }

  // The index is the order of creation, not the place in the row, so it still names the same cell
  // after siblings are reordered or hidden.
  Rect On(int i) const {
    return GetRectTransform(*cells[static_cast<std::size_t>(i)])->screenRect();
  }

  // The shown cells' rectangles from left to right, and their names in that order.
  std::vector<Rect> Shown() const {
    std::vector<Rect> out;
    for (GameObject* c : cells) {
      // Hidden cells are left out by their own switch; a hidden parent would not count here.
      if (c->activeSelf()) out.push_back(GetRectTransform(*c)->screenRect());
    }
    return out;
  }

  HorizontalLayoutGroup* group = nullptr;
  std::vector<GameObject*> cells;
};

TEST_F(HorizontalLayoutGroupTest, ShownChildrenSitSideBySideInSiblingOrderCentredWithoutGaps) {
  cells[1]->SetActive(false);
  cells[3]->SetActive(false);
  GetRectTransform(*cells[4])->SetSiblingIndex(0);  // order now: 4, 0, 2
  tw_.Advance(0.02);

  // Three cells and two gaps take 3 * 150 + 2 * 20 = 490, so the row runs from 255 to 745 and both
  // margins are 255. Hidden cells must leave neither a hole nor a second spacing.
  const Rect a = On(4), b = On(0), c = On(2);
  EXPECT_FLOAT_EQ(b.x - a.xMax(), 20) << "the spacing, nothing more";
  EXPECT_FLOAT_EQ(c.x - b.xMax(), 20);
  EXPECT_FLOAT_EQ(a.x, 1000 - c.xMax()) << "the row is centred";
  for (const Rect& r : {a, b, c}) {
    EXPECT_FLOAT_EQ(r.width, 150) << "children keep their size";
    EXPECT_FLOAT_EQ(r.y, 100) << "centred vertically in the 300 high row";
  }
}

TEST_F(HorizontalLayoutGroupTest, ChildrenBeyondTheWidthWrapOntoTheNextRowBelow) {
  for (GameObject* c : cells) GetRectTransform(*c)->SetSizeDelta({290, 100});
  // The left and right padding cut the usable width to 1000 - 20 = 980. As they are equal, the
  // centre stays at 500, which the last check of this part relies on.
  group->padding = {10, 10, 0, 0};
  tw_.Advance(0.02);
  // Three of 290 with two gaps of 20 are 910 <= 980; a fourth would be 1220.
  const std::vector<Rect> r = Shown();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_FLOAT_EQ(r[0].y, r[2].y) << "the first three share a row";
  EXPECT_FLOAT_EQ(r[3].y, r[4].y);
  EXPECT_FLOAT_EQ(r[0].y - r[3].yMax(), 20) << "rows are a spacing apart, the second below";
  // The second row holds two cells, 2 * 290 + 20 = 600 wide, and so starts at 500 - 300 = 200.
  EXPECT_FLOAT_EQ(r[3].x, 500 - (2 * 290 + 20) / 2.f) << "each row is centred on its own";

  group->wrap = false;
  tw_.Advance(0.02);
  const std::vector<Rect> one = Shown();
  for (const Rect& x : one) EXPECT_FLOAT_EQ(x.y, one[0].y) << "without wrap one row overflows";
}

TEST_F(HorizontalLayoutGroupTest, AlignmentPlacesTheRowAtAnEdge) {
  struct Case {
    TextAnchor alignment;
    float firstX;
    float y;
  };
  // The row is 830 wide and 100 high in a 1000 x 300 parent, which leaves 170 across and 200 up.
  // UpperRight uses both in full, MiddleCenter half of each: (85, 100).
  const float width = 5 * 150 + 4 * 20;
  for (const Case& c :
       {Case{TextAnchor::LowerLeft, 0, 0}, Case{TextAnchor::UpperRight, 1000 - width, 200},
        Case{TextAnchor::MiddleCenter, (1000 - width) / 2, 100}}) {
    group->childAlignment = c.alignment;
    // Runs the layout directly, so the new alignment shows without a frame.
    group->SetLayoutHorizontal();
    EXPECT_FLOAT_EQ(On(0).x, c.firstX) << static_cast<int>(c.alignment);
    EXPECT_FLOAT_EQ(On(0).y, c.y) << static_cast<int>(c.alignment);
  }
}

TEST_F(HorizontalLayoutGroupTest, ATemplateLaysItsRowOutByName) {
  // The component types are registered before the builder meets their names in the JSON.
  RegisterEngineComponents();
  RegisterUIComponents();
  ObjectBuilder builder(tw_.world(), *tw_.world().activeScene(), "template", true);
  GameObject* root = builder.Build(Json::parse(R"({"name": "Bar", "layer": 5,
    "transform": {"type": "RectTransform", "sizeDelta": [600, 100]},
    "components": [{"type": "HorizontalLayoutGroup", "fields": {"spacing": 12,
      "padding": [30, 0, 0, 0], "childAlignment": "LowerLeft", "wrap": false}}],
    "children": [
      {"name": "A", "transform": {"type": "RectTransform", "sizeDelta": [50, 40],
                                  "anchoredPosition": [200, 200]}},
      {"name": "B", "transform": {"type": "RectTransform", "sizeDelta": [50, 40]}}]})"),
                                   nullptr);
  // The order is build, apply the fields, finish construction, run a frame; the rectangles below
  // are read after the last of these, once the group has laid out its children.
  builder.ApplyFields();
  ASSERT_NE(root, nullptr);
  tw_.world().FinishConstruction(*root);
  tw_.Frames(1);
  auto* group = root->GetComponent<HorizontalLayoutGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->wrap);
  const Rect bar = RT(*root).screenRect();
  const Rect a = RT(root->transform().Find("A")->gameObject()).screenRect();
  const Rect b = RT(root->transform().Find("B")->gameObject()).screenRect();
  // The first padding number is the left one. A's authored position (200, 200) is overridden, and
  // B follows at 30 + 50 + 12 = 92 from the bar's left edge.
  EXPECT_FLOAT_EQ(a.x, bar.x + 30) << "after the left padding";
  EXPECT_FLOAT_EQ(a.y, bar.y) << "on the lower edge";
  EXPECT_FLOAT_EQ(b.x, a.xMax() + 12);
}

}  // namespace
}  // namespace engine::ui::tests
