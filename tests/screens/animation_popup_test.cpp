// The popup framework on the manual clock: each animation's 0.3 s of unscaled time, the
// callbacks' timing, OnHide ignored during an entrance, the real-time waits (showDelay,
// showDuration) while the game is paused, and the template placeholder.
#include "screens/animation_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_objects.h"
#include "tests/support/test_world.h"

namespace game {
namespace {

using engine::GameObject;

class AnimationPopupTest : public ::testing::Test {
 protected:
  // The time scale is global and would carry over into the next test, so it is restored even after
  // a test that never changed it.
  void TearDown() override { engine::Time::SetTimeScale(1); }

  // An inactive screen with a content panel at (0, 120) and a background; switch it on to
  // show it.
  AnimationPopup& Make(PopupAnimationType type) {
    GameObject& screen = engine::ui::CreateUIObject("Popup");
    screen.SetActive(false);
    GameObject& panel = engine::ui::CreateUIObject("Content", engine::ui::GetRectTransform(screen));
    panel.transform().SetLocalPosition({0, 120, 0});
    auto* image = screen.AddComponent<engine::ui::Image>();
    auto* popup = screen.AddComponent<AnimationPopup>();
    popup->animationType = type;
    popup->content = engine::ui::GetRectTransform(panel);
    popup->background = image;
    // In the event log a plus stands for showing and a minus for hiding, so one list shows both
    // the order of the callbacks and the flag they were given.
    popup->onCompleted = [this](bool show) {
      events_.push_back(show ? "completed+" : "completed-");
    };
    popup->onAnimationCompleted = [this](bool show) {
      events_.push_back(show ? "animation+" : "animation-");
    };
    popup->onAnimationStart = [this](bool show) { events_.push_back(show ? "start+" : "start-"); };
    return *popup;
  }

  engine::testing::TestWorld tw_;
  std::vector<std::string> events_;
};

struct TypeCase {
  PopupAnimationType type;
  const char* name;
};

// The type none is left out here because it takes no time; it has its own test.
TEST_F(AnimationPopupTest, EveryTypeEntersIn0_3sThenReportsAndLeavesIn0_3s) {
  const TypeCase cases[] = {
      {PopupAnimationType::scale, "scale"},       {PopupAnimationType::scaleX, "scaleX"},
      {PopupAnimationType::moveLeft, "moveLeft"}, {PopupAnimationType::moveRight, "moveRight"},
      {PopupAnimationType::moveDown, "moveDown"}, {PopupAnimationType::moveUp, "moveUp"}};
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    AnimationPopup& popup = Make(c.type);
    popup.gameObject().SetActive(true);
    EXPECT_EQ(events_, (std::vector<std::string>{"start+"}));
    tw_.Advance(0.15);
    EXPECT_FALSE(popup.isAnimationCompleted);
    // Halfway through the 0.3 s the background should be near half of its final 0.9. The wide
    // tolerance leaves room for frame steps.
    EXPECT_NEAR(popup.background->alpha(), 0.45f, 0.05f);
    tw_.Advance(0.2);
    EXPECT_TRUE(popup.isAnimationCompleted);
    EXPECT_EQ(popup.content->localScale().x, 1.f);
    EXPECT_NEAR(popup.content->localPosition().x, 0.f, 1e-3);
    // Make puts the panel at y 120, so the sliding types must return to the layout position and
    // not to zero.
    EXPECT_NEAR(popup.content->localPosition().y, 120.f, 1e-3);
    EXPECT_NEAR(popup.background->alpha(), 0.9f, 1e-4);
    EXPECT_EQ(events_, (std::vector<std::string>{"start+", "completed+"}));
    // The steps so far add up to 0.15 + 0.2 + 0.45 = 0.8 s, which is the 0.3 s entrance plus the
    // 0.5 s wait. The third event is expected by then, so changing any of these steps shifts this
    // boundary.
    tw_.Advance(0.45);
    EXPECT_EQ(events_.size(), 3u) << "onAnimationCompleted waits 0.5 s after the entrance";
    tw_.Advance(0.1);
    EXPECT_EQ(events_.back(), "animation+");

    events_.clear();
    popup.OnHide();
    tw_.Advance(0.2);
    EXPECT_TRUE(popup.gameObject().activeSelf()) << "still leaving";
    tw_.Advance(0.15);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_NEAR(popup.background->alpha(), 0.f, 1e-4);
    // All three callbacks have come 0.35 s after OnHide: unlike the entrance, the exit has no
    // further 0.5 s before onAnimationCompleted.
    EXPECT_EQ(events_, (std::vector<std::string>{"start-", "completed-", "animation-"}));
    engine::Destroy(popup.gameObject());
    tw_.Frames(1);
  }
}

// The hide comes 0.1 s into the entrance. The following second runs well past the entrance and the
// late callback, which shows that the request is dropped and not kept for later.
TEST_F(AnimationPopupTest, HideDuringTheEntranceIsIgnoredAndTheScreenStays) {
  AnimationPopup& popup = Make(PopupAnimationType::scale);
  popup.gameObject().SetActive(true);
  tw_.Advance(0.1);
  popup.OnHide();
  tw_.Advance(1.0);
  EXPECT_TRUE(popup.gameObject().activeSelf());
  EXPECT_EQ(popup.content->localScale().x, 1.f);
  EXPECT_EQ(events_, (std::vector<std::string>{"start+", "completed+", "animation+"}));
}

// At 0.35 s the entrance is over but animation+ is not due until about 0.8 s. The clock then runs
// to 1.35 s, so its absence from the list means that hiding cancelled it.
TEST_F(AnimationPopupTest, HideRightAfterTheEntranceCancelsTheLateAnimationCallback) {
  AnimationPopup& popup = Make(PopupAnimationType::scale);
  popup.gameObject().SetActive(true);
  tw_.Advance(0.35);
  popup.OnHide();
  tw_.Advance(1.0);
  EXPECT_EQ(events_, (std::vector<std::string>{"start+", "completed+", "start-", "completed-",
                                               "animation-"}));
}

TEST_F(AnimationPopupTest, SlidingScreensEnterFromTwoScreenWidthsAway) {
  engine::Screen::Set(540, 960, 160);
  for (auto type : {PopupAnimationType::moveLeft, PopupAnimationType::moveRight}) {
    AnimationPopup& popup = Make(type);
    popup.gameObject().transform().SetLocalPosition({30, 0, 0});
    popup.gameObject().SetActive(true);
    // Two widths are 2 × 540 = 1080, and the screen's own x of 30 is taken off on both sides: 1080
    // - 30 = 1050. The start points therefore mirror each other around 0, not around 30.
    const float expected = type == PopupAnimationType::moveLeft ? -1050.f : 1050.f;
    EXPECT_NEAR(popup.content->localPosition().x, expected, 1e-3);
    tw_.Advance(0.35);
    EXPECT_NEAR(popup.content->localPosition().x, 30.f, 1e-3) << "lands on the screen's own x";
  }
}

// The duration runs from the showing, not from the end of the entrance: 2 s plus the 0.3 s exit is
// 2.3 s, inside the 2.4 s advanced here, while counting the entrance too would give 2.6 s.
TEST_F(AnimationPopupTest, ShowDurationHidesAfterRealSecondsWhileTheGameIsPaused) {
  AnimationPopup& popup = Make(PopupAnimationType::moveDown);
  popup.showDuration = 2;
  engine::Time::SetTimeScale(0);
  popup.gameObject().SetActive(true);
  tw_.Advance(1.9);
  EXPECT_TRUE(popup.gameObject().activeSelf());
  tw_.Advance(0.5);
  EXPECT_FALSE(popup.gameObject().activeSelf());
}

// The delay is 1 s, so nothing has started at 0.9 s and the entrance has begun by 1.1 s.
TEST_F(AnimationPopupTest, DelayInitOnlyDelaysTheFirstShowingOnly) {
  AnimationPopup& popup = Make(PopupAnimationType::scale);
  popup.showDelay = 1;
  popup.delayInitOnly = true;
  popup.gameObject().SetActive(true);
  EXPECT_EQ(popup.content->localScale().x, 0.f) << "content hidden while waiting";
  EXPECT_EQ(popup.background->alpha(), 0.f);
  tw_.Advance(0.9);
  EXPECT_TRUE(events_.empty());
  tw_.Advance(0.2);
  EXPECT_EQ(events_, (std::vector<std::string>{"start+"}));

  // Switched off about 0.1 s into its entrance. Even this cut-off showing uses up the initial
  // delay.
  popup.gameObject().SetActive(false);
  events_.clear();
  popup.gameObject().SetActive(true);
  EXPECT_EQ(events_, (std::vector<std::string>{"start+"})) << "second showing starts at once";
}

// The clock is never advanced, so all three callbacks must run inside SetActive and OnHide
// themselves, without the 0.5 s wait of the animated types.
TEST_F(AnimationPopupTest, NoneAppearsAtOnceAndCallsEachCallbackOncePerWay) {
  AnimationPopup& popup = Make(PopupAnimationType::none);
  popup.gameObject().SetActive(true);
  EXPECT_EQ(events_, (std::vector<std::string>{"start+", "completed+", "animation+"}));
  events_.clear();
  popup.OnHide();
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_EQ(events_, (std::vector<std::string>{"start-", "completed-", "animation-"}));
}

// Switching off 0.1 s into the exit leaves about 0.2 s of it unplayed. If that remainder survived,
// it would hide the screen again during the second that follows.
TEST_F(AnimationPopupTest, AScreenSwitchedOffMidExitAndShownAgainStaysUp) {
  AnimationPopup& popup = Make(PopupAnimationType::scale);
  popup.gameObject().SetActive(true);
  tw_.Advance(0.35);
  popup.OnHide();
  tw_.Advance(0.1);
  popup.gameObject().SetActive(false);
  popup.gameObject().SetActive(true);
  tw_.Advance(1.0);
  EXPECT_TRUE(popup.gameObject().activeSelf());
  EXPECT_EQ(popup.content->localScale().x, 1.f);
  popup.OnHide();
  tw_.Advance(0.35);
  EXPECT_FALSE(popup.gameObject().activeSelf()) << "and it can still be hidden";
}

}  // namespace
}  // namespace game
