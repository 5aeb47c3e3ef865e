/*
 * Builds a popup from a JSON template through the registered component types and checks that field
 * names in the text reach the live components. The fixture registers the engine and UI types, and
 * Build turns the template into objects. One test reads the layout and controls after a frame, the
 * other copies the built tree and checks that the authored values survive.
 */
#include "engine/ui/ui_registration.h"

#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/object_builder.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::ui::tests {
namespace {

// A template as the screens are authored: a scaled canvas, a bottom bar, a label.
constexpr const char* kTemplate = R"({"name": "Popup", "layer": 5,
  "transform": {"type": "RectTransform"},
  "components": [
    {"type": "Canvas", "fields": {"sortingOrder": 3}},
    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                        "referenceResolution": [540, 960],
                                        "matchWidthOrHeight": 0}}],
  "children": [
    {"id": "bar", "name": "Bar", "layer": 5,
     "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                   "pivot": [0.5, 0], "sizeDelta": [0, 100], "anchoredPosition": [0, 0]},
     "components": [
       {"type": "Image", "fields": {"color": "#FF8000", "sprite": "bar", "type": "Filled",
                                    "fillMethod": "Horizontal", "fillAmount": 0.25}},
       {"type": "Button", "fields": {"interactable": false}}],
     "children": [
       {"name": "Label", "layer": 5, "transform": {"type": "RectTransform"},
        "components": [{"type": "Text", "fields": {"text": "Claim 🎁", "fontSize": 40,
                                                   "alignment": "MiddleCenter"}}]}]}]})";

class UIRegistrationTest : public UITest {
 protected:
  // Registration has to come before Build, because the template names its components by type
  // strings.
  UIRegistrationTest() {
    RegisterEngineComponents();
    RegisterUIComponents();
  }
  // The whole tree is built first and the fields are applied in a second step, before construction
  // is finished. A failed build gives null, which the callers assert against before using the
  // result.
  GameObject* Build() {
    ObjectBuilder builder(tw_.world(), *tw_.world().activeScene(), "template", true);
    GameObject* root = builder.Build(Json::parse(kTemplate), nullptr);
    builder.ApplyFields();
    if (root) tw_.world().FinishConstruction(*root);
    return root;
  }
};

TEST_F(UIRegistrationTest, ATemplateBuildsItsLayoutAndControlsFromFieldNames) {
  GameObject* root = Build();
  ASSERT_NE(root, nullptr);
  tw_.Frames(1);
  auto* canvas = root->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 3);
  // The screen has the shape of the reference, so width and height agree: 1080 / 540 and 1920 /
  // 960 both give 2.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f) << "1080 wide screen over a 540 wide reference";
  GameObject& bar = root->transform().Find("Bar")->gameObject();
  const Rect px = RT(bar).screenRect();
  // Anchors from 0 to 1 with no extra width stretch the bar over the full 1080 pixels. Its height
  // is 100 units times the scale of 2, and the pivot at the bottom keeps y at 0.
  EXPECT_FLOAT_EQ(px.width, 1080.f);
  EXPECT_FLOAT_EQ(px.height, 200.f);
  EXPECT_FLOAT_EQ(px.y, 0.f);
  auto* image = bar.GetComponent<Image>();
  EXPECT_EQ(image->type(), Image::Type::Filled);
  EXPECT_EQ(image->fillMethod(), Image::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  // The green byte of #FF8000 is hex 80, which is 128 of 255.
  EXPECT_FLOAT_EQ(image->color().g, 128.f / 255.f);
  EXPECT_FALSE(bar.GetComponent<Button>()->interactable());
  auto* label = root->transform().Find("Bar/Label")->gameObject().GetComponent<Text>();
  EXPECT_EQ(label->text(), "Claim 🎁");
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
}

TEST_F(UIRegistrationTest, ACopyOfATemplateKeepsItsAuthoredValues) {
  GameObject* root = Build();
  ASSERT_NE(root, nullptr);
  GameObject* copy = Instantiate(*root);
  ASSERT_NE(copy, nullptr);
  tw_.Frames(1);
  GameObject& bar = copy->transform().Find("Bar")->gameObject();
  EXPECT_FLOAT_EQ(bar.GetComponent<Image>()->fillAmount(), 0.25f);
  // The size stays in canvas units: 100 as authored, not the 200 pixels it covers on screen.
  EXPECT_EQ(RT(bar).sizeDelta(), Vector2(0, 100));
  EXPECT_EQ(copy->GetComponent<CanvasScaler>()->referenceResolution(), Vector2(540, 960));
}

}  // namespace
}  // namespace engine::ui::tests
