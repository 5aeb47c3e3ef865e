/*
 * Drives the event system with injected touches and mouse input and checks which element is hit,
 * clicked, selected or tinted. Input is queued through an injector and takes effect as the fixture
 * runs frames, so each check depends on how many frames have passed since the injection. The
 * buttons share one list of clicked names, which makes both the receiver and the number of clicks
 * visible. The parameterised cases send the same tap through different states of the top button.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::ui::tests {
namespace {

// Two overlapping buttons over a background; "Top" is the later sibling and carries a label
// that covers it, as buttons usually do.
class EventSystemTest : public UITest {
 protected:
  // Members are initialised in declaration order, so `clicks_` must stay declared before the
  // buttons that are handed a reference to it, and `canvas_` before the elements placed on it.
  EventSystemTest()
      : canvas_(MakeCanvas("Canvas")),
        background_(MakeImage("Background", canvas_, {0, 0, 1080, 1000})),
        bottom_(MakeButton("Bottom", canvas_, {100, 100, 400, 200}, clicks_)),
        top_(MakeButton("Top", canvas_, {200, 150, 400, 200}, clicks_)) {
    label_ = MakeElement("Label", top_, {0, 0, 400, 200}).AddComponent<Text>();
  }

  std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> names;
    for (const RaycastResult& h : hits) names.push_back(h.gameObject->name);
    return names;
  }

  // Press in one frame, release in the next, with the first finger.
  void TapAt(Vector2 p) {
    // The tap takes two frames, one for the press and one for the release; with fewer, the click
    // would not have happened yet.
    InputInjector(InputInjector::Device::Touch).Tap(p);
    tw_.Frames(2);
  }

  // Bottom spans x 100 to 500 and y 100 to 300, Top spans x 200 to 600 and y 150 to 350. So (300,
  // 200) is in both, (150, 120) is left of Top, and y 1500 is above the 1000 high background.
  static constexpr Vector2 kOverlap{300, 200};     // over both buttons
  static constexpr Vector2 kBottomOnly{150, 120};  // over the bottom button only
  static constexpr Vector2 kNothing{540, 1500};    // over no UI element

  std::vector<std::string> clicks_;
  Canvas& canvas_;
  Image& background_;
  Button& bottom_;
  Button& top_;
  Text* label_ = nullptr;
};

TEST_F(EventSystemTest, RaycastAllListsEveryHitTopmostFirstAndSkipsWhatCannotBeHit) {
  Canvas& below = MakeCanvas("Below", -1);  // made later, drawn earlier
  MakeImage("BelowImage", below, {0, 0, 1080, 1920});
  // These four cover the whole screen and are later siblings than Top, so each would head the list
  // if its exclusion failed: no raycast target, another layer, an inactive object, a disabled
  // graphic.
  MakeImage("Decor", canvas_, {0, 0, 1080, 1920}).SetRaycastTarget(false);
  MakeImage("World", canvas_, {0, 0, 1080, 1920}).gameObject().layer = 0;
  MakeImage("Hidden", canvas_, {0, 0, 1080, 1920}).gameObject().SetActive(false);
  MakeImage("Disabled", canvas_, {0, 0, 1080, 1920}).SetEnabled(false);

  const std::vector<RaycastResult> hits = EventSystem::current().RaycastAll(kOverlap);
  EXPECT_EQ(Names(hits),
            (std::vector<std::string>{"Label", "Top", "Bottom", "Background", "BelowImage"}));
  // Neighbours must fall in sorting order or, within the same sorting order, in depth. Equal
  // depths fail too, since the comparison is strict.
  for (std::size_t i = 1; i < hits.size(); ++i) {
    EXPECT_TRUE(
        hits[i - 1].sortingOrder > hits[i].sortingOrder ||
        (hits[i - 1].sortingOrder == hits[i].sortingOrder && hits[i - 1].depth > hits[i].depth))
        << "results out of drawing order at " << i;
  }
  EXPECT_EQ(hits.back().canvas, &below);
  EXPECT_EQ(Names(EventSystem::current().RaycastAll(kBottomOnly)),
            (std::vector<std::string>{"Bottom", "Background", "BelowImage"}));
  // The background ends at y 1000, so just the full-height image of the lower canvas is left here.
  EXPECT_EQ(Names(EventSystem::current().RaycastAll({540, 1500})),
            (std::vector<std::string>{"BelowImage"}));
}

TEST_F(EventSystemTest, ThePointerIsOverTheUIOnlyAboveARaycastTarget) {
  InputInjector in;
  in.Press(kOverlap);
  tw_.Frames(1);
  EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
  // Asking by finger id must agree with the call that names no pointer while a single finger is
  // down.
  EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject(Input::GetTouch(0).fingerId));
  in.MoveTo(kNothing);
  tw_.Frames(1);
  EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
  EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject(42)) << "no such finger";
}

// One state of the top button and the names that a tap on the overlap must then add to `clicks_`.
// An empty list means that the tap is swallowed, not passed on to Bottom.
struct ClickCase {
  const char* name;
  std::function<void(EventSystemTest&, Button& top)> setup;
  std::vector<std::string> clicked;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.name;
}

class ClickRoutingTest : public EventSystemTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickRoutingTest, OnlyTheTopmostElementUnderThePointerTakesTheClick) {
  // The tap follows the setup with no frame in between, so the routing has to respect the new
  // state at once.
  GetParam().setup(*this, top_);
  TapAt(kOverlap);
  EXPECT_EQ(clicks_, GetParam().clicked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickRoutingTest,
    ::testing::Values(
        // The label is hit first; its button takes the click for it.
        ClickCase{"TopButtonThroughItsLabel", [](EventSystemTest&, Button&) {}, {"Top"}},
        ClickCase{"NonInteractableSwallows",
                  [](EventSystemTest&, Button& top) { top.SetInteractable(false); },
                  {}},
        ClickCase{"GroupNotInteractableSwallows",
                  [](EventSystemTest&, Button& top) {
                    // Switching off interactable leaves the group blocking raycasts, so Top still
                    // takes the hit but does not click.
                    top.gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
                  },
                  {}},
        ClickCase{"GroupNotBlockingLetsThrough",
                  [](EventSystemTest&, Button& top) {
                    // The group also covers the label, so neither the button nor its text stops
                    // the tap.
                    top.gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
                  },
                  {"Bottom"}},
        ClickCase{"InactiveTopLetsThrough",
                  [](EventSystemTest&, Button& top) { top.gameObject().SetActive(false); },
                  {"Bottom"}},
        ClickCase{"DisabledButtonStillBlocksWhatIsBelow",
                  // A disabled button handles nothing, and nothing above it does either.
                  [](EventSystemTest&, Button& top) { top.SetEnabled(false); },
                  {}},
        ClickCase{"TopOnAnotherLayerIsIgnored",
                  [](EventSystemTest&, Button& top) {
                    top.gameObject().layer = 0;
                    // The label has a layer of its own; left on the UI layer it would still be hit
                    // above Bottom.
                    top.gameObject().transform().GetChild(0)->gameObject().layer = 0;
                  },
                  {"Bottom"}},
        ClickCase{"BottomRaisedAboveTop",
                  [](EventSystemTest&, Button&) {
                    // Bottom is looked up by name because `bottom_` is protected and out of reach
                    // for a lambda outside the fixture.
                    GameObject::Find("Bottom")->transform().SetAsLastSibling();
                  },
                  {"Bottom"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, AClickNeedsThePressAndTheReleaseOverTheSameButton) {
  InputInjector in;
  in.Press(kOverlap);
  tw_.Frames(1);
  EXPECT_TRUE(clicks_.empty()) << "a press alone does not click";
  EXPECT_TRUE(top_.isPointerDown());
  in.MoveTo(kBottomOnly);
  tw_.Frames(1);
  in.Release();
  tw_.Frames(1);
  EXPECT_TRUE(clicks_.empty()) << "released over another button";
  EXPECT_FALSE(top_.isPointerDown());

  // Wandering off and coming back before the release still clicks.
  in.Press(kOverlap);
  // `NextFrame` puts what follows into a later frame. Press, two moves and release make four
  // frames, which `Frames(4)` below then plays.
  in.NextFrame();
  in.MoveTo(kNothing);
  in.NextFrame();
  in.MoveTo(kOverlap);
  in.NextFrame();
  in.Release();
  tw_.Frames(4);
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Top"}));
}

TEST_F(EventSystemTest, OnlyThePrimaryPointerClicks) {
  InputInjector in;
  in.TouchDown(kNothing);  // the first finger rests elsewhere
  tw_.Frames(1);
  const int second = in.TouchDown(kOverlap);
  tw_.Frames(1);
  // The second finger presses and releases over Top, which would be a full click for the primary
  // pointer. The first finger stays down for the rest of the test, and the mouse tap below must
  // click all the same.
  in.TouchUp(second);
  tw_.Frames(1);
  EXPECT_TRUE(clicks_.empty());

  InputInjector mouse(InputInjector::Device::Mouse);
  mouse.Tap(kBottomOnly);
  tw_.Frames(2);
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Bottom"}));
}

TEST_F(EventSystemTest, TapByPathPressesAndReleasesOverTheElementsCentre) {
  // `Tap` only queues the input. The first frame delivers the press at Bottom's centre, (100 + 400
  // / 2, 100 + 200 / 2) = (300, 200), and the second the release that makes the click.
  ASSERT_TRUE(Tap("Canvas/Bottom"));
  tw_.Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(300, 200));
  EXPECT_TRUE(clicks_.empty());
  tw_.Frames(1);
  // The centre of Bottom lies under Top, so the tap goes where a finger's would.
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Top"}));

  EXPECT_FALSE(Tap("Canvas/Missing"));
  EXPECT_FALSE(Tap("Elsewhere/Bottom"));
  top_.gameObject().SetActive(false);
  EXPECT_FALSE(Tap("Canvas/Top")) << "inactive objects cannot be tapped";
  MakeElement("Offscreen", canvas_, {2000, 100, 10, 10});
  EXPECT_FALSE(Tap("Canvas/Offscreen"));
  tw_.Frames(2);
  // A refused tap must queue nothing: two more frames leave the count at the one click from
  // before.
  EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(EventSystemTest, ClickingInCodeRespectsInteractable) {
  EXPECT_TRUE(top_.Click());
  top_.SetInteractable(false);
  EXPECT_FALSE(top_.Click());
  // The group sits on the canvas, so Bottom is blocked through an ancestor although its own switch
  // is still on.
  canvas_.gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
  EXPECT_FALSE(bottom_.Click());
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Top"}));
  EXPECT_EQ(top_.currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(EventSystemTest, TheSelectionFollowsPressesOnInteractableControls) {
  TapAt(kBottomOnly);
  EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), &bottom_.gameObject());
  // Pressing where there is no control clears the selection instead of keeping the last one.
  TapAt(kNothing);
  EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, APressedButtonTintsItsGraphic) {
  Image* image = top_.GetComponent<Image>();
  InputInjector in;
  in.Press(kOverlap);
  tw_.Frames(1);
  EXPECT_EQ(image->tint(), top_.colors().pressedColor);
  in.Release();
  tw_.Frames(1);
  // After the release the button stays selected, so its tint goes to the selected colour and not
  // back to the normal one.
  EXPECT_EQ(image->tint(), top_.colors().selectedColor);
  top_.gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
  // The group changes without any input event, so the button has to notice it by itself within a
  // frame.
  tw_.Frames(1);
  EXPECT_EQ(image->tint(), top_.colors().disabledColor);
}

}  // namespace
}  // namespace engine::ui::tests
