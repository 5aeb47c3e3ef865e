/*
 * Checks how anchors, pivot, position and size delta become a rectangle on the screen, and that
 * other ways of setting them agree with it. The tests set properties and compare `screenRect()`,
 * which is in pixels, or `rect()`, which is in canvas units. No frame is run, so a change to a
 * parent, the screen or the transform must show in the next read. Origins are at the bottom left
 * and y points up.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_scaler.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::ui {

// Readable failures for pixel rectangles.
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace tests {
namespace {

// Compares field by field, so a failure names the wrong component and still prints both
// rectangles.
void ExpectNear(const Rect& actual, const Rect& expected) {
  constexpr float kTolerance = 1e-3f;
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.width, expected.width, kTolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.height, expected.height, kTolerance) << actual << " vs " << expected;
}

Rect Scaled(const Rect& r, float s) {
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// Inputs of one rect transform and the rectangle they must give. The expected values are in canvas
// units, so one table serves both scales.
struct Layout {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // canvas units on a 1080x1920 canvas
};

// The same layouts on a screen the size of the reference (one pixel per unit) and on one
// half as large (half a pixel per unit): the pixel rectangle must scale with the canvas.
class LayoutTest : public UITest, public ::testing::WithParamInterface<float> {};

// Per axis the size is parent * (anchorMax - anchorMin) + sizeDelta, and the pivot lies at the
// anchors' pivot-weighted point plus anchoredPosition. For "stretched over the parent, inset" the
// width is 1080 - 40 = 1040, the pivot is at 540 - 10 = 530, and the left edge is at 530 - 0.5 *
// 1040 = 10.
TEST_P(LayoutTest, AnchorsPivotAndSizeGiveThePixelRect) {
  const float scale = GetParam();
  // The screen shrinks together with the scale, so the scaler's factor equals `scale` and the
  // canvas stays 1080 x 1920 units.
  ScreenSize::Current().Set(static_cast<int>(1080 * scale), static_cast<int>(1920 * scale));
  Canvas& canvas = MakeCanvas("Canvas");
  auto* scaler = canvas.gameObject().AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});

  const Layout layouts[] = {
      {"default, centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       {490, 910, 100, 100}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 20, 200, 50}},
      {"top-right corner, pivot top-right",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {200, 50},
       {870, 1850, 200, 50}},
      {"centred, pivot bottom-left",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {100, 40},
       {540, 960, 100, 40}},
      {"stretched over the parent, inset",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-10, -10},
       {-40, -60},
       {10, 20, 1040, 1860}},
      {"stretched across the top",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, -50},
       {-100, 150},
       {50, 1720, 980, 150}},
      {"left half, stretched", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 540, 1920}},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    RectTransform& rt = RT(CreateUIObject(l.name, canvas.rectTransform()));
    rt.SetAnchorMin(l.anchorMin);
    rt.SetAnchorMax(l.anchorMax);
    rt.SetPivot(l.pivot);
    rt.SetAnchoredPosition(l.anchoredPosition);
    rt.SetSizeDelta(l.sizeDelta);
    ExpectNear(rt.screenRect(), Scaled(l.expected, scale));
    // The unit width must not change with the scale; at 0.5 just the pixel rectangle is halved.
    EXPECT_NEAR(rt.rect().width, l.expected.width, 1e-3f) << "rect() is in canvas units";
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, LayoutTest, ::testing::Values(1.f, 0.5f));

TEST_F(UITest, ChildrenFollowWhenTheirParentIsResizedOrTheScreenChanges) {
  Canvas& canvas = MakeCanvas("Canvas");
  GameObject& panel = MakeElement("Panel", canvas, {100, 100, 400, 300});
  // A badge pinned to the panel's top-right corner and a fill stretched inside it.
  RectTransform& badge = RT(CreateUIObject("Badge", &RT(panel)));
  badge.SetAnchorMin({1, 1});
  badge.SetAnchorMax({1, 1});
  badge.SetSizeDelta({20, 20});
  RectTransform& fill = RT(CreateUIObject("Fill", &RT(panel)));
  fill.SetAnchorMin({0, 0});
  fill.SetAnchorMax({1, 1});
  fill.SetSizeDelta({-10, -10});
  RectTransform& dot = RT(CreateUIObject("Dot", &fill));  // centred in the fill
  dot.SetSizeDelta({2, 2});

  // The badge's pivot is its centre, and it sits on the panel's corner (500, 400): 500 - 10 = 490
  // and 400 - 10 = 390. The fill is 10 smaller than the panel, 5 on each side.
  ExpectNear(badge.screenRect(), {490, 390, 20, 20});
  ExpectNear(fill.screenRect(), {105, 105, 390, 290});

  RT(panel).SetSizeDelta({600, 500});
  ExpectNear(badge.screenRect(), {690, 590, 20, 20});
  ExpectNear(fill.screenRect(), {105, 105, 590, 490});
  // The dot hangs two levels below the resized panel. The fill's centre is now (105 + 590 / 2, 105
  // + 490 / 2) = (400, 350), and the dot starts 1 before it.
  ExpectNear(dot.screenRect(), {399, 349, 2, 2});

  // Anchored to the screen's top: a taller screen moves it up at once.
  RectTransform& header = RT(CreateUIObject("Header", canvas.rectTransform()));
  header.SetAnchorMin({0, 1});
  header.SetAnchorMax({1, 1});
  header.SetPivot({0.5f, 1});
  header.SetSizeDelta({0, 100});
  ScreenSize::Current().Set(1080, 2400);
  ExpectNear(header.screenRect(), {0, 2300, 1080, 100});
  ExpectNear(canvas.rectTransform()->screenRect(), {0, 0, 1080, 2400});
}

TEST_F(UITest, OffsetsAndSizeDeltaDescribeTheSameRect) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& rt = RT(CreateUIObject("Panel", canvas.rectTransform()));
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 1});
  // An uneven pivot, because the offsets describe the corners and must give the same rectangle
  // wherever the pivot is.
  rt.SetPivot({0.25f, 0.75f});
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  ExpectNear(rt.screenRect(), {10, 20, 1040, 1860});
  EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
  EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
  // The size delta is offsetMax - offsetMin: -30 - 10 = -40 and -40 - 20 = -60.
  EXPECT_EQ(rt.sizeDelta(), Vector2(-40, -60));

  // Asks for a final width, whatever the anchors are. Stretched over 1080, that takes a size delta
  // of 500 - 1080 = -580; the height must stay as it was.
  rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  EXPECT_FLOAT_EQ(rt.rect().width, 500);
  EXPECT_FLOAT_EQ(rt.rect().height, 1860);
}

TEST_F(UITest, ReparentingKeepsEitherTheAnchoredLayoutOrTheScreenRect) {
  Canvas& canvas = MakeCanvas("Canvas");
  GameObject& left = MakeElement("Left", canvas, {0, 0, 400, 400});
  GameObject& right = MakeElement("Right", canvas, {600, 800, 400, 400});

  GameObject& kept = MakeElement("KeepsLayout", left, {10, 10, 50, 50});
  // With false the anchored values are kept, so the element moves with its new parent: 600 + 10
  // and 800 + 10.
  kept.transform().SetParent(&RT(right), false);
  EXPECT_EQ(RT(kept).anchoredPosition(), Vector2(10, 10));
  ExpectNear(RT(kept).screenRect(), {610, 810, 50, 50});

  GameObject& stays = MakeElement("StaysPut", left, {10, 10, 50, 50});
  RT(stays).SetAnchorMin({0, 0});
  RT(stays).SetAnchorMax({1, 0});  // stretched: its size depends on the parent
  RT(stays).SetSizeDelta({-350, 50});
  // Taken before Right is narrowed and the parent changes. The element is 400 - 350 = 50 wide at
  // this point.
  const Rect before = RT(stays).screenRect();
  RT(right).SetSizeDelta({200, 400});
  stays.transform().SetParent(&RT(right), true);
  ExpectNear(RT(stays).screenRect(), before);
  // With true the layout values are worked out anew to keep the screen rectangle: the position
  // relative to Right's corner at (600, 800), and a size delta of 50 - 200 = -150 against the new
  // width.
  EXPECT_EQ(RT(stays).anchoredPosition(), Vector2(10 - 600, 10 - 800));
  EXPECT_EQ(RT(stays).sizeDelta(), Vector2(50 - 200, 50))
      << "the width is kept in a narrower parent";
}

TEST_F(UITest, MovingTheTransformInWorldSpaceMovesTheAnchoredPosition) {
  // Tweens and effects move UI in screen space; the layout must agree afterwards.
  Canvas& canvas = MakeCanvas("Canvas");
  GameObject& panel = MakeElement("Panel", canvas, {100, 100, 400, 300});
  RectTransform& coin = RT(CreateUIObject("Coin", &RT(panel)));
  coin.SetSizeDelta({10, 10});
  coin.SetPosition({700, 900, 0});
  // The anchor is the panel's centre, (100 + 200, 100 + 150) = (300, 250), so the anchored
  // position becomes (400, 650).
  EXPECT_EQ(coin.anchoredPosition(), Vector2(700 - 300, 900 - 250));
  ExpectNear(coin.screenRect(), {695, 895, 10, 10});
  RT(panel).SetSizeDelta({500, 300});  // the anchor point moves 50 right; so does the coin
  ExpectNear(coin.screenRect(), {745, 895, 10, 10});
}

TEST_F(UITest, ARotatedOrScaledElementIsHitOnlyInsideItsShape) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& diamond = RT(CreateUIObject("Diamond", canvas.rectTransform()));
  diamond.SetSizeDelta({100, 100});
  diamond.SetLocalEulerAngles({0, 0, 45});
  const Vector2 centre(540, 960);
  // Turned by 45 degrees, the square reaches 50 * sqrt(2) = 70.7 along each screen axis, so 69
  // straight up is inside. The point (45, 45) fits the bounding box, but 45 + 45 = 90 is beyond
  // the slanted edge, where the two add up to 70.7.
  EXPECT_TRUE(diamond.ContainsScreenPoint(centre + Vector2(0, 69)));
  EXPECT_FALSE(diamond.ContainsScreenPoint(centre + Vector2(45, 45)))
      << "inside the bounding box, outside the turned square";
  ExpectNear(diamond.screenRect(), {540 - 70.7107f, 960 - 70.7107f, 141.421f, 141.421f});

  // A zero scale cannot be inverted to bring the point into local space, so the test for a hit has
  // to answer false even at the very centre.
  diamond.SetLocalScale({0, 0, 0});  // popped away
  EXPECT_FALSE(diamond.ContainsScreenPoint(centre));
}

}  // namespace
}  // namespace tests
}  // namespace engine::ui
