/*
 * Drives toggles both by simulated taps and by direct calls, then checks their state, the check
 * mark and the change events they report. Each toggle appends its reported values to a vector
 * owned by the test, so the comparisons cover the order as well as the number of events.
 */
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_injector.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace engine::ui::tests {
namespace {

class ToggleTest : public UITest {
 protected:
  Toggle& MakeToggle(std::string_view name, Rect r, std::vector<bool>& changes) {
    GameObject& o = MakeElement(name, canvas_, r);
    o.AddComponent<Image>();
    Toggle* t = o.AddComponent<Toggle>();
    t->onValueChanged.AddListener([&changes](bool on) { changes.push_back(on); });
    return *t;
  }

  // The base fixture has already set the screen size and built its world when this initializer
  // runs, so the canvas can be created here.
  Canvas& canvas_ = MakeCanvas("Canvas");
};

TEST_F(ToggleTest, AClickFlipsItAndEveryChangeIsReportedOnce) {
  std::vector<bool> changes;
  Toggle& sound = MakeToggle("Sound", {0, 0, 100, 100}, changes);
  Image& check = MakeImage("Check", sound, {0, 0, 100, 100});
  sound.SetGraphic(&check);
  EXPECT_FALSE(check.enabled()) << "the check mark shows the state from the start";

  ASSERT_TRUE(Tap("Canvas/Sound"));
  tw_.Frames(2);
  EXPECT_TRUE(sound.isOn());
  EXPECT_TRUE(check.enabled());
  sound.SetIsOn(true);  // no change, no event
  sound.SetIsOn(false);
  sound.SetIsOnWithoutNotify(true);
  // The tap reports true and SetIsOn(false) reports false; the repeated SetIsOn(true) and the
  // silent set add nothing.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));

  sound.SetInteractable(false);
  ASSERT_TRUE(Tap("Canvas/Sound"));
  tw_.Frames(2);
  EXPECT_TRUE(sound.isOn()) << "a locked toggle ignores clicks";
}

TEST_F(ToggleTest, AGroupKeepsOneOnUnlessSwitchingOffIsAllowed) {
  auto* group = canvas_.gameObject().AddComponent<ToggleGroup>();
  std::vector<bool> a, b;
  Toggle& easy = MakeToggle("Easy", {0, 0, 100, 100}, a);
  Toggle& hard = MakeToggle("Hard", {200, 0, 100, 100}, b);
  easy.SetGroup(group);
  hard.SetGroup(group);

  easy.SetIsOn(true);
  hard.SetIsOn(true);
  EXPECT_FALSE(easy.isOn());
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{&hard}));
  // Easy hears true from its own call, then false when turning Hard on makes the group switch it
  // off.
  EXPECT_EQ(a, (std::vector<bool>{true, false}));

  ASSERT_TRUE(Tap("Canvas/Hard"));  // clicking the one that is on
  tw_.Frames(2);
  EXPECT_TRUE(hard.isOn()) << "the last toggle on stays on";

  group->SetAllowSwitchOff(true);
  ASSERT_TRUE(Tap("Canvas/Hard"));
  tw_.Frames(2);
  EXPECT_FALSE(group->AnyTogglesOn());
  // The tap the group refused left no entry here, so true from SetIsOn is followed directly by
  // false from the last tap.
  EXPECT_EQ(b, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine::ui::tests
