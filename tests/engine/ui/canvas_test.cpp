/*
 * Checks how a canvas turns the screen size into a scale factor, how nested groups combine into
 * one state, and what the UI system's draw list holds and in which order. The tests build small
 * trees with the fixture's helpers, change a property and query the live objects. Apart from one
 * destroyed component, no frame runs between change and query, so the answers must be current at
 * the moment of reading. The screen size and the UI system are reached through `Current()`, so a
 * later step sees what an earlier one left there.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::ui::tests {
namespace {

using Mode = CanvasScaler::ScaleMode;
using Match = CanvasScaler::ScreenMatchMode;

// One row of the scaling table: a screen, the scaler settings and the factor they must give.
// `matchWidthOrHeight` matters for MatchWidthOrHeight, where 0 follows the width and 1 the height;
// the Expand and Shrink rows leave it at 0.
struct ScaleCase {
  const char* name;
  int screenWidth, screenHeight;
  Mode mode;
  Vector2 reference;
  Match match;
  float matchWidthOrHeight;
  float expected;
};

TEST_F(UITest, TheScaleFactorFollowsTheReferenceResolution) {
  const ScaleCase cases[] = {
      {"constant pixel size",
       1080,
       1920,
       Mode::ConstantPixelSize,
       {1080, 1920},
       Match::MatchWidthOrHeight,
       0,
       1},
      {"half the reference",
       540,
       960,
       Mode::ScaleWithScreenSize,
       {1080, 1920},
       Match::MatchWidthOrHeight,
       0,
       0.5f},
      {"taller screen, match width",
       1080,
       2400,
       Mode::ScaleWithScreenSize,
       {1080, 1920},
       Match::MatchWidthOrHeight,
       0,
       1},
      {"taller screen, match height",
       1080,
       2400,
       Mode::ScaleWithScreenSize,
       {1080, 1920},
       Match::MatchWidthOrHeight,
       1,
       1.25f},
      {"twice as wide, half match",
       2160,
       1920,
       Mode::ScaleWithScreenSize,
       {1080, 1920},
       Match::MatchWidthOrHeight,
       0.5f,
       std::sqrt(2.f)},
      {"expand takes the smaller ratio",
       1080,
       2400,
       Mode::ScaleWithScreenSize,
       {1080, 1920},
       Match::Expand,
       0,
       1},
      {"shrink takes the larger ratio",
       1080,
       2400,
       Mode::ScaleWithScreenSize,
       {1080, 1920},
       Match::Shrink,
       0,
       1.25f},
      {"a zero reference falls back to 1",
       1080,
       1920,
       Mode::ScaleWithScreenSize,
       {0, 1920},
       Match::MatchWidthOrHeight,
       0,
       1},
  };
  Canvas& canvas = MakeCanvas("Canvas");
  // One scaler serves the whole table, so each row sets the screen and all four scaler properties;
  // otherwise a value would carry over from the row before.
  auto* scaler = canvas.gameObject().AddComponent<CanvasScaler>();
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenSize::Current().Set(c.screenWidth, c.screenHeight);
    scaler->SetUiScaleMode(c.mode);
    scaler->SetReferenceResolution(c.reference);
    scaler->SetScreenMatchMode(c.match);
    scaler->SetMatchWidthOrHeight(c.matchWidthOrHeight);
    EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-5f);
    // The canvas spans the screen: its size in units times the factor is the screen.
    const Rect units = canvas.rectTransform()->rect();
    EXPECT_NEAR(units.width * c.expected, c.screenWidth, 1e-2f);
    EXPECT_NEAR(units.height * c.expected, c.screenHeight, 1e-2f);
    const Rect pixels = canvas.rectTransform()->screenRect();
    EXPECT_NEAR(pixels.x, 0, 1e-2f);
    EXPECT_NEAR(pixels.y, 0, 1e-2f);
    EXPECT_NEAR(pixels.width, c.screenWidth, 1e-2f);
    EXPECT_NEAR(pixels.height, c.screenHeight, 1e-2f);
  }

  // Without an enabled scaler the canvas's own factor applies.
  scaler->SetEnabled(false);
  // The screen is still 1080 wide from the last row, so a factor of 2 leaves 1080 / 2 = 540 units.
  canvas.SetScaleFactor(2);
  EXPECT_FLOAT_EQ(canvas.rectTransform()->rect().width, 540);
}

TEST_F(UITest, NestedCanvasGroupsMultiplyAlphaAndCombineTheirSwitches) {
  Canvas& canvas = MakeCanvas("Canvas");
  GameObject& outer = MakeElement("Outer", canvas, {0, 0, 100, 100});
  GameObject& inner = MakeElement("Inner", outer, {0, 0, 100, 100});
  GameObject& leaf = MakeElement("Leaf", inner, {0, 0, 100, 100});
  GameObject& island = MakeElement("Island", inner, {0, 0, 100, 100});
  auto* outerGroup = outer.AddComponent<CanvasGroup>();
  outerGroup->SetAlpha(0.5f);
  outerGroup->SetInteractable(false);
  auto* innerGroup = inner.AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  innerGroup->SetBlocksRaycasts(false);
  auto* islandGroup = island.AddComponent<CanvasGroup>();
  islandGroup->SetAlpha(0.8f);
  islandGroup->SetIgnoreParentGroups(true);

  struct Expect {
    GameObject* element;
    float alpha;
    bool interactable, blocksRaycasts;
  };
  auto check = [](const std::vector<Expect>& expected) {
    for (const Expect& e : expected) {
      SCOPED_TRACE(e.element->name);
      const CanvasGroup::State s = CanvasGroup::Resolve(e.element->transform());
      EXPECT_FLOAT_EQ(s.alpha, e.alpha);
      EXPECT_EQ(s.interactable, e.interactable);
      EXPECT_EQ(s.blocksRaycasts, e.blocksRaycasts);
    }
  };
  // Alphas multiply down the tree, 0.5 * 0.5 = 0.25, and one false switch on the way makes the
  // result false: interactable is lost at Outer, blocksRaycasts at Inner. Leaf has no group and
  // takes what is above it. Island ignores its parents, so its own 0.8 and default switches stand.
  check({{&outer, 0.5f, false, true},
         {&inner, 0.25f, false, false},
         {&leaf, 0.25f, false, false},
         {&island, 0.8f, true, true}});

  outerGroup->SetEnabled(false);  // a switched-off group counts for nothing
  check({{&leaf, 0.5f, true, false}});
  // The comma operator sets the alpha and then reads it back within one expression.
  EXPECT_FLOAT_EQ((innerGroup->SetAlpha(7), innerGroup->alpha()), 1) << "alpha is clamped";
  innerGroup->SetAlpha(0.5f);
  // Every switched-on group of one object counts; a group that goes leaves nothing behind.
  auto* second = inner.AddComponent<CanvasGroup>();
  second->SetAlpha(0.5f);
  check({{&leaf, 0.25f, true, false}});
  // The destroyed group is given a frame to go before the check. Its blocksRaycasts = false goes
  // with it, so Leaf blocks again and keeps just the second group's 0.5.
  Destroy(innerGroup);
  tw_.Frames(1);
  check({{&leaf, 0.5f, true, true}});
  // An inactive object's group does not count, and neither does its ignore-parents flag, so Island
  // falls back to the 0.5 from Inner.
  island.SetActive(false);
  check({{&island, 0.5f, true, true}});
  island.SetActive(true);
  check({{&island, 0.8f, true, true}});
}

// Names of the drawn graphics from back to front, in a form the tests can compare whole.
std::vector<std::string> DrawOrder() {
  std::vector<std::string> names;
  for (const DrawItem& item : UISystem::Current().DrawList()) {
    names.push_back(item.graphic->gameObject().name);
  }
  return names;
}

TEST_F(UITest, DrawingOrderIsCanvasSortingOrderThenHierarchy) {
  Canvas& popup = MakeCanvas("Popup", 10);
  Canvas& hud = MakeCanvas("Hud", 0);
  MakeImage("PopupBack", popup, {0, 0, 10, 10});
  Image& hudBack = MakeImage("HudBack", hud, {0, 0, 10, 10});
  MakeImage("Icon", hudBack, {0, 0, 10, 10});
  Image& label = MakeImage("Label", hud, {0, 0, 10, 10});
  MakeImage("Hidden", hud, {0, 0, 10, 10}).gameObject().SetActive(false);
  MakeImage("Off", hud, {0, 0, 10, 10}).SetEnabled(false);

  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"HudBack", "Icon", "Label", "PopupBack"}));

  // Icon moves along with HudBack because a child is drawn right after its parent and before the
  // parent's next sibling.
  label.transform().SetAsFirstSibling();
  hud.SetSortingOrder(20);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"PopupBack", "Label", "HudBack", "Icon"}));

  popup.SetEnabled(false);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Label", "HudBack", "Icon"}));
}

TEST_F(UITest, DrawItemsCarryTheTintAndGroupAlpha) {
  Canvas& canvas = MakeCanvas("Canvas");
  GameObject& panel = MakeElement("Panel", canvas, {0, 0, 100, 100});
  panel.AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image& image = MakeImage("Image", panel, {0, 0, 10, 10});
  image.SetColor({1, 0.5f, 1, 0.8f});
  image.SetTint({0.5f, 1, 1, 1});
  // Panel has no graphic, so Image is the single item. Its colour is color * tint * group alpha
  // per channel: r = 1 * 0.5, g = 0.5 * 1 and a = 0.8 * 1 * 0.5 = 0.4.
  const std::vector<DrawItem> items = UISystem::Current().DrawList();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].canvas, &canvas);
  EXPECT_FLOAT_EQ(items[0].color.r, 0.5f);
  EXPECT_FLOAT_EQ(items[0].color.g, 0.5f);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
}

}  // namespace
}  // namespace engine::ui::tests
