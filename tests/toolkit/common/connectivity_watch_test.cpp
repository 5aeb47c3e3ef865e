// The connectivity watch of KobuCommon over a loopback probe page, on game time.
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/common/common_fixture.h"
#include "tests/toolkit/common/probe_server.h"

namespace KobuToolKit::testing {
namespace {

class WatchTest : public CommonTest {
 protected:
  // Development settings whose probe asks the loopback server's counting page.
  void WriteProbeSettings(const std::string& extra = "") {
    WriteSettings(R"("DomainsCheckInternet": [")" + server.Url("/probe") + "\"]" + extra);
  }
  // The settings must be written before this call, because Initialize reads them once and later
  // runs do nothing.
  KobuCommon& Started() {
    KobuCommon* common = KobuCommon::Instance();
    common->Initialize();
    return *common;
  }
  // Game time at which the server has seen `count` probe requests, or -1 after `maxSeconds`.
  double TimeOfRequest(int count, double maxSeconds) {
    // The run stops once the count is reached, so the clock read next is the time of that request.
    // Callers compare the result with 0 to turn a timeout into a failure.
    return RunSettledUntil([&] { return server.probeRequests() >= count; }, maxSeconds)
               ? engine::Time::time()
               : -1;
  }

  ProbeServer server;
};

TEST_F(WatchTest, BeforeInitializeTheInternetCountsAsAvailable) {
  WriteProbeSettings();
  EXPECT_TRUE(KobuCommon::IsInternetAvailability()) << "no service yet";
  KobuCommon* common = KobuCommon::Instance();
  SetReachable(false);
  // 35 s is longer than the default 30 s interval, and the interface is down, so a running watch
  // would have changed the verdict by now.
  AdvanceSettled(35);
  EXPECT_TRUE(KobuCommon::IsInternetAvailability());
  EXPECT_EQ(common->connectionResult, ConnectionResult::Working);
  EXPECT_EQ(server.probeRequests(), 0) << "watching is off until Initialize";
}

TEST_F(WatchTest, WithReachabilityChecksOffTheInternetIsAlwaysAvailable) {
  WriteProbeSettings(R"(, "EnableCheckNetworkReachability": false)");
  Started();
  // The page fails and the interface is lost, so either one would turn the verdict if the watch
  // still looked.
  server.SetProbeStatus(500);
  SetReachable(false);
  AdvanceSettled(35);
  EXPECT_TRUE(KobuCommon::IsInternetAvailability());
  EXPECT_EQ(server.probeRequests(), 0);
}

TEST_F(WatchTest, LosingTheNetworkInterfaceTurnsTheVerdictWithinAboutASecond) {
  WriteProbeSettings();
  KobuCommon& common = Started();
  // Stops between whole seconds, so the loss does not fall right on a step of the watch.
  AdvanceSettled(2.3);
  SetReachable(false);
  EXPECT_TRUE(RunSettledUntil(
      [&] { return common.connectionResult == ConnectionResult::NetworkCardDisabled; }, 1.1));
  EXPECT_FALSE(KobuCommon::IsInternetAvailability());

  // 40 s is past the 30 s interval, so only the missing interface can be holding the probe back.
  AdvanceSettled(40);
  EXPECT_EQ(server.probeRequests(), 0) << "no probe goes out without an interface";

  // Back online: the verdict is not Working, so the short interval applies at once.
  SetReachable(true);
  EXPECT_TRUE(
      RunSettledUntil([&] { return common.connectionResult == ConnectionResult::Working; }, 1.1));
  // The recovery must come from one real probe, not from the interface being back.
  EXPECT_EQ(server.probeRequests(), 1);
  EXPECT_TRUE(KobuCommon::IsInternetAvailability());
}

TEST_F(WatchTest, AFailedProbeMeansNoInternetAndProbesRunEveryFiveSecondsUntilOneSucceeds) {
  WriteProbeSettings();
  KobuCommon& common = Started();
  server.SetProbeStatus(503);

  // The limit of 32 s leaves room for the 30 s interval plus a step of about a second.
  const double first = TimeOfRequest(1, 32);
  // The small tolerance absorbs rounding in the game time.
  EXPECT_GE(first, 30 - 1e-3) << "the first probe waits for the 30 s interval";
  EXPECT_LE(first, 31.1);
  EXPECT_EQ(common.connectionResult, ConnectionResult::CannotReachInternet);
  EXPECT_FALSE(KobuCommon::IsInternetAvailability());

  double previous = first;
  // Each gap is measured from the request before it, so delays do not add up. With a request at
  // 31.0 s, the next must come from 36.0 s up to, but not including, 37.1 s.
  for (int request = 2; request <= 4; ++request) {
    const double at = TimeOfRequest(request, 7);
    ASSERT_GT(at, 0) << "probe " << request << " never came";
    EXPECT_GE(at - previous, 5 - 1e-3);
    EXPECT_LT(at - previous, 6.1);
    EXPECT_EQ(common.connectionResult, ConnectionResult::CannotReachInternet);
    previous = at;
  }

  server.SetProbeStatus(200);
  // The fifth request is the first to be answered with 200.
  ASSERT_GT(TimeOfRequest(5, 7), 0);
  EXPECT_EQ(common.connectionResult, ConnectionResult::Working);
  EXPECT_TRUE(KobuCommon::IsInternetAvailability());

  // Online again: back to the long interval.
  AdvanceSettled(28);
  // 28 s is still inside the long interval, so no sixth request yet; it must come within the next
  // 4 s.
  EXPECT_EQ(server.probeRequests(), 5);
  EXPECT_GT(TimeOfRequest(6, 4), 0);
}

TEST_F(WatchTest, ForceCheckRightAfterAProbeStartsNoOtherProbe) {
  WriteProbeSettings();
  KobuCommon& common = Started();
  server.SetProbeStatus(500);
  ASSERT_GT(TimeOfRequest(1, 32), 0);

  // Forced once at once and once about 2 s later. Both fall inside the 5 s interval that follows a
  // failure, so the request count stays at 1.
  KobuCommon::ForceCheckInternetConnection();
  EXPECT_TRUE(SettleProbes());
  AdvanceSettled(2);
  KobuCommon::ForceCheckInternetConnection();
  EXPECT_TRUE(SettleProbes());
  EXPECT_EQ(server.probeRequests(), 1);

  // The forced step itself runs at once: a lost interface shows without a frame.
  SetReachable(false);
  KobuCommon::ForceCheckInternetConnection();
  EXPECT_EQ(common.connectionResult, ConnectionResult::NetworkCardDisabled);
}

TEST_F(WatchTest, ProbeNowDoesNotWaitForTheIntervalAndClearsALostVerdict) {
  WriteProbeSettings();
  KobuCommon& common = Started();
  server.SetProbeStatus(500);
  ASSERT_GT(TimeOfRequest(1, 32), 0);
  ASSERT_TRUE(SettleProbes());
  // Makes sure the verdict is lost first, so the final check shows a real change.
  ASSERT_EQ(common.connectionResult, ConnectionResult::CannotReachInternet);

  // Right after a failed probe, the interval would hold a forced check back.
  server.SetProbeStatus(200);
  KobuCommon::ForceCheckInternetConnection();
  EXPECT_TRUE(SettleProbes());
  // The forced check sent nothing, so the page's new 200 is still unseen.
  EXPECT_EQ(server.probeRequests(), 1);
  KobuCommon::ProbeInternetNow();
  EXPECT_TRUE(SettleProbes());
  EXPECT_EQ(server.probeRequests(), 2);
  EXPECT_TRUE(KobuCommon::IsInternetAvailability());
}

TEST_F(WatchTest, WithInternetProbingOffTheVerdictFollowsTheInterfaceBothWays) {
  WriteProbeSettings(R"(, "EnableCheckInternetConnection": false)");
  KobuCommon& common = Started();
  server.SetProbeStatus(500);
  SetReachable(false);
  // 1.2 s is enough for one step of the watch.
  AdvanceSettled(1.2);
  EXPECT_EQ(common.connectionResult, ConnectionResult::NetworkCardDisabled);
  SetReachable(true);
  AdvanceSettled(1.2);
  EXPECT_EQ(common.connectionResult, ConnectionResult::Working);
  // With probing off, the failing page is never asked, even after a full interval, so it cannot
  // undo the Working verdict.
  AdvanceSettled(40);
  EXPECT_EQ(server.probeRequests(), 0);
}

TEST_F(WatchTest, RemoteOverridesOfTheWatchSettingsTakeEffectOnTheNextStep) {
  WriteProbeSettings();
  KobuCommon& common = Started();
  server.SetProbeStatus(500);
  // Set after Initialize, so it replaces the published value. The first probe must then come
  // within 12 s, which the default of 30 s could not do.
  KobuCommonConfig::IntervalCheckInternetConnection = 10;
  const double first = TimeOfRequest(1, 12);
  EXPECT_GE(first, 10 - 1e-3);
  EXPECT_EQ(common.connectionResult, ConnectionResult::CannotReachInternet);

  KobuCommonConfig::EnableNetworkReachable = false;
  // The last verdict was CannotReachInternet, yet the answer turns true at once because the switch
  // is looked at before the verdict.
  EXPECT_TRUE(KobuCommon::IsInternetAvailability()) << "watching switched off";
  // 12 s covers two of the 5 s intervals, so a watch still running would have probed again.
  AdvanceSettled(12);
  EXPECT_EQ(server.probeRequests(), 1);
}

}  // namespace
}  // namespace KobuToolKit::testing
