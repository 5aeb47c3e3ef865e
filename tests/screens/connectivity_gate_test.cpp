// The connectivity gate over the shipped shell: when it rises (never before the loading has
// finished, never in offline play), what OK does offline and online, the MREC it takes away,
// and the debug screen's way to raise it.
#include <gtest/gtest.h>

#include "engine/input/input_injector.h"
#include "engine/platform/network.h"
#include "screens/popup_check_internet.h"
#include "screens/popup_debug.h"
#include "shell/data/user_data.h"
#include "tests/screens/menu_screens_fixture.h"
#include "toolkit/common/kobu_common.h"

namespace game::testing {
namespace {

class GateTest : public MenuScreensTest {
 protected:
  ~GateTest() override { engine::Network::SetOverride(std::nullopt); }

  PopupCheckInternet& Gate() const {
    PopupCheckInternet* gate = PopupCheckInternet::Instance();
    EXPECT_NE(gate, nullptr) << "the shell carries the gate";
    return *gate;
  }
  bool MessageUp() const { return Gate().contentPopup->activeInHierarchy(); }
  bool CheckUp() const { return Gate().contentLoading->activeInHierarchy(); }
  static void GoOnline() {
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
  }
};

// When the gate rises: the loading must have finished, the player must not be in offline
// play, and the toolkit must say the internet is gone. Losing it during the loading raises the
// gate only once the loading is done.
TEST_F(GateTest, TheGateWaitsForTheLoadingAndNeverRisesInOfflinePlay) {
  struct Case {
    const char* name;
    bool offlinePlay;
    bool rises;
  };
  for (const Case& c : {Case{"normal play", false, true}, Case{"offline play", true, false}}) {
    SCOPED_TRACE(c.name);
    Launch([&] { UserData::SetOfflinePlay(c.offlinePlay); });
    GoOffline();
    TickFor(3);
    EXPECT_FALSE(MessageUp()) << "the loading has not finished";
    EXPECT_FALSE(Gate().isCheckingInternet());

    NoluMobileAdImplement::LoadingDone();
    TickFor(0.1);
    EXPECT_EQ(MessageUp(), c.rises);
    EXPECT_EQ(Gate().isCheckingInternet(), c.rises);
    EXPECT_FALSE(CheckUp());
    GoOnline();
    Quit();
  }
}

TEST_F(GateTest, TheGateTakesTheMrecAwayAndDoesNotBringItBack) {
  Launch();
  NoluMobileAdImplement::LoadingDone();
  facade->ShowMrecAds();
  ASSERT_TRUE(facade->isShowingMrec);
  GoOffline();
  TickFor(0.1);
  ASSERT_TRUE(MessageUp());
  EXPECT_FALSE(facade->isShowingMrec);

  GoOnline();
  ASSERT_TRUE(Gate().btnOk->Click());
  TickFor(3);
  EXPECT_FALSE(Gate().isCheckingInternet());
  EXPECT_FALSE(facade->isShowingMrec);
}

// The back key reaches nothing under the gate: in a level it would be the HUD's Back.
TEST_F(GateTest, TheBackKeyDoesNothingWhileTheGateIsUp) {
  Launch();
  NoluMobileAdImplement::LoadingDone();
  PlayLevel();
  GoOffline();
  TickFor(0.1);
  ASSERT_TRUE(MessageUp());
  engine::InputInjector keys;
  keys.KeyPress(engine::Key::Escape);
  TickFor(0.5);
  EXPECT_TRUE(Firebase("undo_click").empty());
  EXPECT_TRUE(Controller().popupIngame->activeInHierarchy());
  EXPECT_TRUE(MessageUp());

  GoOnline();
  ASSERT_TRUE(Gate().btnOk->Click());
  TickFor(2.6);
  keys.KeyPress(engine::Key::Escape);
  TickFor(0.5);
  EXPECT_EQ(Firebase("undo_click").size(), 1u) << "with the gate gone, Back is Back again";
}

// OK while still offline: the check for timeOutCheck real seconds (also with the game's time
// stopped), then the message again; a second OK during the check starts no second one.
// After reconnecting, OK removes the gate, and losing the internet again raises it again.
TEST_F(GateTest, OkChecksForItsTimeOutThenTheMessageComesBackOrTheGateGoes) {
  Launch();
  NoluMobileAdImplement::LoadingDone();
  GoOffline();
  TickFor(0.1);
  ASSERT_TRUE(MessageUp());

  engine::Time::SetTimeScale(0);
  ASSERT_TRUE(Gate().btnOk->Click());
  EXPECT_TRUE(Gate().isChecking());
  EXPECT_TRUE(CheckUp());
  EXPECT_FALSE(MessageUp());
  TickFor(1.0);
  Gate().ShowLoading();
  TickFor(1.4);
  EXPECT_TRUE(CheckUp()) << "2.4 s: still checking";
  TickFor(0.2);
  EXPECT_FALSE(CheckUp());
  EXPECT_TRUE(MessageUp()) << "still offline: the message again";
  EXPECT_FALSE(Gate().isChecking());
  EXPECT_TRUE(Gate().isCheckingInternet());
  TickFor(1.5);
  EXPECT_TRUE(MessageUp()) << "the second OK started no second verdict";
  engine::Time::SetTimeScale(1);

  GoOnline();
  ASSERT_TRUE(Gate().btnOk->Click());
  TickFor(2.6);
  EXPECT_FALSE(MessageUp());
  EXPECT_FALSE(CheckUp());
  EXPECT_FALSE(Gate().isCheckingInternet());
  EXPECT_TRUE(KobuToolKit::KobuCommon::IsInternetAvailability());

  GoOffline();
  TickFor(0.1);
  EXPECT_TRUE(MessageUp()) << "lost again: the gate again";
}

// The testers' entry: the debug screen raises the gate while online and closes itself; OK
// lets the player back in.
TEST_F(GateTest, TheDebugScreenRaisesTheGateWhileOnline) {
  Launch();
  NoluMobileAdImplement::LoadingDone();
  ASSERT_TRUE(Click("GameCanvas/PopupMenu/ButtonDebug"));
  TickFor(0.5);
  PopupDebug& debug = Screen<PopupDebug>(ShellObject("PopupDebug"));
  ASSERT_TRUE(debug.btnCheckInternet);
  debug.btnCheckInternet->Click();
  TickFor(0.5);
  EXPECT_TRUE(MessageUp());
  EXPECT_FALSE(debug.gameObject().activeInHierarchy());
  ASSERT_TRUE(Gate().btnOk->Click());
  TickFor(2.6);
  EXPECT_FALSE(Gate().isCheckingInternet());
  EXPECT_FALSE(MessageUp());
}

}  // namespace
}  // namespace game::testing
