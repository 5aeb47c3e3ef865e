// The win screen: the claim pays its coins once (also when the screen closes with coins in
// the air, or when the coins cannot fly), the new-bow bar's slide and its panel, and a
// player who owns every bow.
#include "screens/popup_win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/service_scope.h"
#include "engine/core/world.h"
#include "sdk/common/event_log.h"
#include "tests/screens/screens_fixture.h"
#include "toolkit/analytics/kobu_analytics.h"

namespace game::testing {
namespace {

// Measures the win screen's coins through the whole canvas, since the flying copies need not be
// children of the screen itself.
class PopupWinTest : public ScreensTest {
 protected:
  PopupWin& ShowWin() {
    PopupWin& win = MakeScreen<PopupWin>("PopupWin");
    win.gameObject().SetActive(true);
    return win;
  }
  int CoinCopies() const {
    int n = 0;
    for (auto* t : engine::ui::GetRectTransform(*canvas)->children()) n += CountClones(*t);
    return n;
  }
  // Counts the object itself and then its descendants, recognising copies by the "(Clone)" ending
  // of their names. Renaming the copies would make the zero checks pass without proof.
  static int CountClones(engine::Transform& t) {
    int n = t.gameObject().name.ends_with("(Clone)") ? 1 : 0;
    for (auto* c : t.children()) n += CountClones(*c);
    return n;
  }
};

TEST_F(PopupWinTest, ClaimPaysTenCoinsOfFiftyAsTheyLandAndOnlyOnce) {
  PopupWin& win = ShowWin();
  tw_.Advance(0.6);  // the bar's slide is over
  ASSERT_TRUE(win.btnClaim->Click());
  EXPECT_FALSE(win.btnClaim->Click()) << "a second tap finds the button off";
  // Calling the handler directly goes past the disabled button, so the screen's own guard has to
  // stop the second payment.
  win.OnClaimClick();  // and a second call pays nothing either
  EXPECT_FALSE(win.btnVideoClaim->interactable());
  EXPECT_FALSE(win.btnPercent->interactable());
  // The steps after the claim add up to 1.35 s, 2.25 s and 2.65 s: just past the first coin, just
  // past the last coin, and past the next level's start.
  tw_.Advance(1.35);  // the first coin lands 1.3 s after the claim
  EXPECT_GT(UserData::Cash(), 0);
  EXPECT_LT(UserData::Cash(), 500);
  tw_.Advance(0.9);  // the last one lands at 2.2 s
  EXPECT_EQ(UserData::Cash(), 500);
  // At 2.25 s the claim is still running, so a request to enable the buttons must be ignored.
  win.ButtonStates(true);
  EXPECT_FALSE(win.btnClaim->interactable()) << "buttons stay off until the next level";
  tw_.Advance(0.4);
  EXPECT_FALSE(win.isClaiming()) << "NextLevel ran at 2.5 s";
  // The extra time would reveal a coin that pays late, after the total was already reached.
  tw_.Advance(3);
  EXPECT_EQ(UserData::Cash(), 500);
  EXPECT_EQ(CoinCopies(), 0) << "every coin copy is destroyed";
}

TEST_F(PopupWinTest, ClosingTheScreenWithCoinsInTheAirPaysTheRestOnce) {
  PopupWin& win = ShowWin();
  tw_.Advance(0.6);
  win.OnClaimClick();
  // 1.5 s lies between the first landing at 1.3 s and the last at 2.2 s. The two asserts below
  // confirm that the payment is really split.
  tw_.Advance(1.5);  // some coins have landed
  const int landed = UserData::Cash();
  ASSERT_GT(landed, 0);
  ASSERT_LT(landed, 500);
  // The rest is paid inside the switch-off itself, as the clock does not move before the check.
  // The 3 s that follow show that the coins left in the air do not pay again.
  win.gameObject().SetActive(false);
  EXPECT_EQ(UserData::Cash(), 500);
  tw_.Advance(3);
  EXPECT_EQ(UserData::Cash(), 500);
  EXPECT_EQ(CoinCopies(), 0);
}

TEST_F(PopupWinTest, CoinsThatCannotFlyPayTheWholeAmountAtOnce) {
  PopupWin& win = ShowWin();
  tw_.Advance(0.6);
  // Takes away the counter's coin icon, without which the coins cannot fly. The frame lets the
  // destruction finish before the claim.
  engine::Destroy(&cash->icCash->gameObject());
  tw_.Frames(1);
  win.OnClaimClick();
  EXPECT_EQ(UserData::Cash(), 500);
  EXPECT_FALSE(win.isClaiming()) << "the next level follows at once";
  tw_.Advance(3);
  EXPECT_EQ(UserData::Cash(), 500);
}

// One win's slide. From 0.5 the bar shows and stores 0.75; from 0.75 it shows 1 but stores 0,
// because a full bar is spent on opening the panel.
struct SlideCase {
  float before;
  float shownAfter;  // the bar at the end of the slide
  float storedAfter;
  bool panel;
};

TEST_F(PopupWinTest, EachWinSlidesTheBarAQuarterAndAFullBarOpensTheNewBowPanel) {
  const SlideCase cases[] = {
      {0.f, 0.25f, 0.25f, false},
      {0.5f, 0.75f, 0.75f, false},
      {0.75f, 1.f, 0.f, true},
      // A launch that ended during the slide left a full bar behind.
      {1.f, 1.f, 0.f, true},
      {1.25f, 1.f, 0.f, true},
  };
  for (const SlideCase& c : cases) {
    SCOPED_TRACE(c.before);
    // Stored before the screen is made, as the slide starts from this value.
    UserData::SetcurrentNewSkinProgress(c.before);
    PopupWin& win = ShowWin();
    ASSERT_TRUE(win.bowInfor().found);
    EXPECT_TRUE(win.objProgressSkin->activeSelf());
    tw_.Advance(0.35);  // 0.2 s wait, then sliding
    EXPECT_FALSE(win.btnClaim->interactable()) << "no claim during the slide";
    // The bar cannot show more than full, so a stored 1.25 is compared as 1. The small tolerance
    // lets a bar that has not moved pass the strict comparison.
    EXPECT_GT(win.progressFill->fillAmount(), std::min(c.before, 1.f) - 1e-4f);
    tw_.Advance(0.25);
    EXPECT_NEAR(win.progressFill->fillAmount(), c.shownAfter, 1e-4);
    EXPECT_FLOAT_EQ(UserData::currentNewSkinProgress(), c.storedAfter);
    EXPECT_TRUE(win.btnClaim->interactable());
    EXPECT_EQ(win.popupNewSkin->activeSelf(), c.panel);
    EXPECT_EQ(win.btnPercent->gameObject().activeSelf(), !c.panel);
    if (c.panel) {
      EXPECT_FALSE(win.btnNoThanks->gameObject().activeSelf());
      // The screen's clock reads 3.2 s here, before the earliest possible end of the wait (0.35 +
      // 3 = 3.35 s). The next step brings it to 3.7 s, past the latest (0.6 + 3 = 3.6 s).
      tw_.Advance(2.6);  // the panel opened between 0.35 s and 0.6 s
      EXPECT_FALSE(win.btnNoThanks->gameObject().activeSelf());
      tw_.Advance(0.5);
      ASSERT_TRUE(win.btnNoThanks->gameObject().activeSelf()) << "3 s after the panel";
      ASSERT_TRUE(win.btnNoThanks->Click());
      EXPECT_FALSE(win.popupNewSkin->activeSelf());
    }
    // The next case needs a new screen, and the frame clears this one away first so that two win
    // screens never run together.
    engine::Destroy(win.gameObject());
    tw_.Frames(1);
  }
}

TEST_F(PopupWinTest, WithEveryBowOwnedTheBarIsHiddenAndProgressKept) {
  // The bows must be owned before the screen is made, since it picks the bow for its bar as it
  // opens.
  OwnEveryBow();
  UserData::SetcurrentNewSkinProgress(0.5f);
  PopupWin& win = ShowWin();
  EXPECT_FALSE(win.bowInfor().found);
  EXPECT_FALSE(win.objProgressSkin->activeSelf());
  tw_.Advance(1);
  EXPECT_FLOAT_EQ(UserData::currentNewSkinProgress(), 0.5f);
  EXPECT_TRUE(win.btnClaim->interactable());
}

TEST_F(PopupWinTest, VideoRewardsFillTheBarGiveTheBowAndPayTheLargerClaim) {
  engine::ScopedService<sdk::EventLog> log;
  // The analytics hub is switched on by hand, so that the claim's events reach the log read at the
  // end.
  auto* hub = engine::GameObject::Create("KobuFirebase").AddComponent<KobuToolKit::KobuAnalytics>();
  hub->EnableAnalytics = true;
  hub->IsFirebaseInitialized = true;
  UserData::SetCountLevel(5);  // the win already counted level 4
  WatchEveryVideo();
  // The win's own quarter takes the bar to 0.5, which opens no panel. The video then has to carry
  // it from 0.5 to 1.
  UserData::SetcurrentNewSkinProgress(0.25f);
  PopupWin& win = ShowWin();
  // Kept from the start, so the later checks compare against the bow this screen first offered.
  const int bow = win.bowInfor().id;
  tw_.Advance(0.6);
  ASSERT_FALSE(win.popupNewSkin->activeSelf());
  ASSERT_TRUE(win.btnPercent->Click());
  tw_.Advance(0.35);
  EXPECT_NEAR(win.progressFill->fillAmount(), 1.f, 1e-4);
  ASSERT_TRUE(win.popupNewSkin->activeSelf());
  EXPECT_EQ(UserData::currentNewSkinProgress(), 0.f);

  ASSERT_TRUE(win.btnGetNewSkin->Click());
  EXPECT_TRUE(UserData::IsBowUnlocked(bow));
  EXPECT_EQ(UserData::SelectedBow(), bow);
  EXPECT_FALSE(win.popupNewSkin->activeSelf());

  ASSERT_TRUE(win.btnVideoClaim->Click());
  EXPECT_FALSE(win.btnClaim->interactable());
  win.OnVideoClaimClick();
  tw_.Advance(2.3);
  // Ten coins of 250 make 2500, five times the plain claim, and the direct second call adds
  // nothing.
  EXPECT_EQ(UserData::Cash(), 10 * 250) << "the video claim's stream, paid once";

  std::vector<std::string> sent;
  // Collects the reward events in order. A missing level becomes a visible "<missing>" in the
  // comparison, and the exact list also proves that the second call logged nothing.
  for (const auto& e : log.Entries(sdk::kServiceFirebase, sdk::kKindEvent)) {
    if (!e.name.starts_with("win_more_reward")) continue;
    const sdk::EventValue* level = e.Param("level_name");
    sent.push_back(e.name + " " + (level ? sdk::ValueText(*level) : "<missing>"));
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"win_more_reward_click level_4",
                                            "win_more_reward_get level_4"}));
}

}  // namespace
}  // namespace game::testing
