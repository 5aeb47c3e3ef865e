// The loading overlay, the no-video toast, the spinner and the toolkit's consent popup, on
// the manual clock (the clock is real time here: every wait and tween of these runs on it).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "tests/toolkit/ads/mediation/ads_fixture.h"
#include "toolkit/ads/mediation/consent_popup.h"
#include "toolkit/ads/mediation/kobu_common_popup_loading.h"
#include "toolkit/ads/mediation/rotate_loop.h"
#include "toolkit/ads/mediation/toast_no_video.h"

namespace KobuToolKit::testing {
namespace {

// Triggers a piece of toolkit UI, steps the shared world forward and checks what is active or
// drawn at that moment. The constructor runs StartLaunch before a test body begins, and the tests
// then reach the UI through static accessors such as Advertisements::PopupLoading and Toast. The
// time scale is process-wide and several tests bring it to 0, so the destructor puts it back to 1
// for whatever runs next. The consent tests set their preferences, and templates where wanted,
// before StartAds, and count how often the continuation runs.
class UiTest : public AdsFixture {
 protected:
  UiTest() { StartLaunch(); }
  ~UiTest() override { engine::Time::SetTimeScale(1); }
  static ToastNoVideo& Toast() {
    auto* toast = dynamic_cast<ToastNoVideo*>(KobuCommon::UI()->goToastNoVideo.get());
    EXPECT_NE(toast, nullptr) << "the shipped UI layer carries the toast";
    return *toast;
  }
  // Frames until `at` seconds after `start` (the clock's time).
  void AdvanceTo(double start, double at) { world->Advance(start + at - world->clock().Now()); }
};

TEST_F(UiTest, EachOverlayTimeOutRunsOnItsOwnSoAnEarlierOneEndsALaterOverlay) {
  KobuCommonPopupLoading* overlay = Advertisements::PopupLoading();
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->IconAds.get(), nullptr);
  const double start = world->clock().Now();
  // This time-out falls due at 20 s. The second call at 15 s would run out at 35 s on its own, yet
  // the overlay goes off between the checks at 19.9 s and 20.1 s.
  overlay->ShowLoading(true, 20);
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  EXPECT_TRUE(overlay->IconAds->activeSelf());
  AdvanceTo(start, 15);
  // Passing false hides the icon only; the overlay object stays on.
  overlay->ShowLoading(false, 20);
  EXPECT_FALSE(overlay->IconAds->activeSelf());
  AdvanceTo(start, 19.9);
  EXPECT_TRUE(overlay->gameObject().activeSelf());
  AdvanceTo(start, 20.1);
  EXPECT_FALSE(overlay->gameObject().activeSelf()) << "the first time-out ends the second overlay";

  int hidden = 0;
  overlay->actionHideCustomLoading = [&hidden] { ++hidden; };
  Advertisements::HideLoading();
  EXPECT_EQ(hidden, 1) << "the game's own overlay is told even when this one is off";
}

TEST_F(UiTest, TheOverlayTimesOutOnRealTimeWhileTheGameIsPaused) {
  KobuCommonPopupLoading* overlay = Advertisements::PopupLoading();
  engine::Time::SetTimeScale(0);
  overlay->ShowLoading(true, 2);
  world->Advance(2.1);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST_F(UiTest, TheToastFadesInHoldsDriftsUpFadesOutAndSwitchesOffOnRealTime) {
  ToastNoVideo& toast = Toast();
  engine::Time::SetTimeScale(0);  // paused under a popup: the toast still plays
  toast.gameObject().SetActive(true);
  const double start = world->clock().Now();
  toast.StartShow("Video is not ready yet");
  engine::ui::Image& bg = *toast.bg;
  engine::ui::Text& text = *toast.text;
  EXPECT_EQ(text.text(), "Video is not ready yet");
  auto y = [&bg] { return bg.transform().localPosition().y; };

  // The samples lie on straight lines. Over the first 0.5 s the background goes from 1 to 0.8 and
  // the text from 0 to 1; from 1.5 s to 3 s both fade to 0 while y goes from 200 to 600. At 2.25 s
  // half of that is done: 0.8 / 2 = 0.4 and 200 + 400 / 2 = 400.
  struct Sample {
    double at;
    float bgAlpha, textAlpha, y;
  };
  // Frame steps of 1/60 s put each tween up to a frame late: the tolerances allow two.
  for (const Sample& s :
       {Sample{0.25, 0.9f, 0.5f, 200}, Sample{0.6, 0.8f, 1, 200}, Sample{1.45, 0.8f, 1, 200},
        Sample{2.25, 0.4f, 0.5f, 400}, Sample{2.9, 0.05f, 0.07f, 574}}) {
    SCOPED_TRACE(s.at);
    AdvanceTo(start, s.at);
    EXPECT_NEAR(bg.alpha(), s.bgAlpha, 0.04);
    EXPECT_NEAR(text.alpha(), s.textAlpha, 0.05);
    // The drift covers 400 units in 1.5 s, about 4.4 per frame, so 12 leaves room for two late
    // frames.
    EXPECT_NEAR(y(), s.y, 12);
    EXPECT_TRUE(toast.gameObject().activeSelf());
  }
  AdvanceTo(start, 3.1);
  EXPECT_FALSE(toast.gameObject().activeSelf());
  EXPECT_NEAR(y(), 600, 0.01);
  EXPECT_NEAR(bg.alpha(), 0, 0.01);
}

TEST_F(UiTest, ASecondToastRestartsTheAnimationFromItsStart) {
  ToastNoVideo& toast = Toast();
  toast.gameObject().SetActive(true);
  const double start = world->clock().Now();
  toast.StartShow("first");
  AdvanceTo(start, 1.9);
  // At 1.9 s the drift has run 0.4 s of its 1.5 s, so y is near 200 + 400 * 0.4 / 1.5 = 307.
  ASSERT_GT(toast.bg->transform().localPosition().y, 250) << "the first one is drifting up";
  toast.StartShow("second");
  // No frame has run since StartShow, so these exact values show that the call itself resets
  // position and alphas.
  EXPECT_EQ(toast.bg->transform().localPosition().y, 200);
  EXPECT_EQ(toast.bg->alpha(), 1);
  EXPECT_EQ(toast.text->alpha(), 0);
  // This is 0.25 s into the second toast, halfway through its fade-in. Had the first animation
  // gone on, y would be near 373 by now.
  AdvanceTo(start, 2.15);
  EXPECT_NEAR(toast.text->alpha(), 0.5, 0.05) << "fading in again, not out";
  EXPECT_EQ(toast.bg->transform().localPosition().y, 200);
  AdvanceTo(start, 1.9 + 3.2);
  EXPECT_FALSE(toast.gameObject().activeSelf());
}

TEST_F(UiTest, TheUnscaledSpinnerTurnsAFixedStepPerFrameWhileTheGameIsPaused) {
  KobuCommonPopupLoading* overlay = Advertisements::PopupLoading();
  overlay->ShowLoading(true, 20);
  RotateLoop* spinner = overlay->gameObject().GetComponentInChildren<RotateLoop>();
  ASSERT_NE(spinner, nullptr);
  ASSERT_TRUE(spinner->useUnscaleTime);
  world->Frames(1);  // Start takes the transform
  engine::Time::SetTimeScale(0);
  const float before = spinner->transform().localEulerAngles().z;
  world->Frames(10);
  // The remainder folds the difference into -180 to 180, so passing 0 does no harm: from 10 to 330
  // degrees the raw difference is 320, which becomes -40.
  const float turned = std::remainder(spinner->transform().localEulerAngles().z - before, 360.f);
  // A step scaled by the 1/60 s frame time would give about 33 degrees over ten frames; the fixed
  // 0.02 gives 40.
  EXPECT_NEAR(turned, -200 * 0.02f * 10, 0.5) << "clockwise, 4 degrees a frame";
}

TEST_F(UiTest, TheConsentPopupPausesStoresTheChoiceAndEndsOnce) {
  WriteAsset("Popups/ConsentCanvas",
             R"({"root": {"name": "ConsentCanvas", "layer": 5,
                 "transform": {"type": "RectTransform"},
                 "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}]}})");
  WriteAsset("Popups/ConsentPopup",
             R"({"root": {"name": "ConsentPopup", "layer": 5,
                 "transform": {"type": "RectTransform"},
                 "components": [{"type": "ConsentPopup"}]}})");
  WriteAds({{"consentCanvas", "Popups/ConsentCanvas"}, {"consentPopup", "Popups/ConsentPopup"}});
  // The stored value must differ from the 1 expected after Accept, or the later check would pass
  // without a write.
  engine::PlayerPrefs::SetInt("UserConsent", 2);
  Advertisements& ads = StartAds();
  engine::Screen::Set(1920, 1080, 160);

  int closed = 0;
  ads.LoadPopupTermAndPrivacy([&closed] { ++closed; });
  auto* popup = world->world().FindObjectOfType<ConsentPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  engine::GameObject& layer = *popup->consentLayer;
  EXPECT_EQ(layer.GetComponent<engine::ui::CanvasScaler>()->referenceResolution(),
            (engine::Vector2{1920, 1080}));
  EXPECT_EQ(layer.GetComponent<engine::ui::Canvas>()->sortingOrder(), 30001)
      << "above the toolkit's own layer";

  popup->Accept();
  // The second call comes before a frame has run, and the continuation must still be counted once.
  popup->Accept();
  world->Frames(1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UserConsent"), 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(world->world().FindObjectOfType<ConsentPopup>(), nullptr);
  // Calling back() on an empty vector is undefined, so this has to stop the test first.
  ASSERT_FALSE(FakeAdmob().consentUpdates.empty());
  EXPECT_EQ(FakeAdmob().consentUpdates.back().first, UserConsent::Accept);
  engine::Screen::Set(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight,
                      engine::Screen::kDefaultDpi);
}

TEST_F(UiTest, WithoutConsentTemplatesTheContinuationRunsAtOnce) {
  engine::PlayerPrefs::SetInt("UserConsent", 1);
  Advertisements& ads = StartAds();
  int closed = 0;
  ads.LoadPopupTermAndPrivacy([&closed] { ++closed; });
  // The world has not been stepped since the call, so the continuation ran inside it.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(Advertisements::IncreaseSortingOrder(5), 6);
  // 32767 is the largest signed 16-bit value: 32766 reaches it by the normal step of one, and
  // 40000 is brought down to it.
  EXPECT_EQ(Advertisements::IncreaseSortingOrder(32766), 32767);
  EXPECT_EQ(Advertisements::IncreaseSortingOrder(40000), 32767);
}

}  // namespace
}  // namespace KobuToolKit::testing
