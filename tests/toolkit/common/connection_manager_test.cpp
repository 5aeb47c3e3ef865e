// The probe pass over loopback pages, files and a refused port.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/toolkit/common/common_fixture.h"
#include "tests/toolkit/common/probe_server.h"

namespace KobuToolKit::testing {
namespace {

// What one pass reported.
struct Verdicts {
  // Reports are kept in order of arrival and never merged, so a pass that reports twice shows up
  // as two entries.
  std::vector<ConnectionResult> seen;
  // The callback holds a pointer to this object, so the Verdicts must outlive every pass it is
  // handed to.
  std::function<void(ConnectionResult)> Callback() {
    return [this](ConnectionResult r) { seen.push_back(r); };
  }
};

class ProbeTest : public CommonTest {
 protected:
  // Runs one pass to its end. The addresses are set before the check starts, and the extra frames
  // after it settles let a late second report reach the list before the list is returned.
  std::vector<ConnectionResult> RunPass(std::vector<std::string> domains) {
    KobuCommonConfig::OverrideDomainsCheckInternet(std::move(domains));
    Verdicts verdicts;
    ConnectionManager::Instance()->CheckConnection(verdicts.Callback());
    EXPECT_TRUE(SettleProbes());
    tw.Frames(3);
    return verdicts.seen;
  }
  std::string FileUrl(const std::string& name, bool create) {
    const auto path = tw.dataDir() / name;
    // The temporary stream closes at the end of this statement, so the page is on disk before
    // anyone uses the URL.
    if (create) std::ofstream(path) << "probe page";
    return "file://" + path.string();
  }

  // Declared in the derived fixture, so the server is stopped before the base fixture's members go
  // away.
  ProbeServer server;
  // Held for the whole test, so the port number stays taken and keeps refusing connections.
  ClosedPort closed;
};

TEST_F(ProbeTest, APassReportsOnceWhetherAnyAddressAnswered) {
  using enum ConnectionResult;
  struct Case {
    const char* name;
    std::vector<std::string> domains;
    ConnectionResult expected;
  };
  // One good address is enough for Working, wherever it stands in the list. CannotReachInternet
  // needs every address to fail, so {"/fail", "/ok"} gives Working while {"/fail", refused} does
  // not.
  const std::vector<Case> cases = {
      {"a page that answers", {server.Url("/ok")}, Working},
      {"an HTTP error status", {server.Url("/fail")}, CannotReachInternet},
      {"a refused connection", {closed.Url()}, CannotReachInternet},
      {"one good address of two", {server.Url("/fail"), server.Url("/ok")}, Working},
      {"every address failing", {server.Url("/fail"), closed.Url()}, CannotReachInternet},
      {"a good answer beats a stalled one", {server.Url("/stall"), server.Url("/ok")}, Working},
      {"a readable file", {FileUrl("page.html", true)}, Working},
      {"a missing file", {FileUrl("missing.html", false)}, CannotReachInternet},
      {"an address of another scheme", {"ftp://127.0.0.1/"}, CannotReachInternet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing the whole list checks the count as well as the value: {Working, Working} would
    // fail here.
    EXPECT_EQ(RunPass(c.domains), std::vector<ConnectionResult>{c.expected});
    // All cases use the same ConnectionManager, so the counter must be back at 0 before the next
    // pass starts.
    EXPECT_EQ(ConnectionManager::Instance()->availableServers, 0);
  }
}

TEST_F(ProbeTest, WithoutANetworkInterfaceThePassAnswersAtOnceAndSendsNothing) {
  KobuCommonConfig::OverrideDomainsCheckInternet({server.Url("/probe")});
  SetReachable(false);
  Verdicts verdicts;
  // The verdict is read with no frame in between, so the callback must run inside CheckConnection
  // itself.
  ConnectionManager::Instance()->CheckConnection(verdicts.Callback());
  EXPECT_EQ(verdicts.seen, std::vector<ConnectionResult>{ConnectionResult::NetworkCardDisabled});
  tw.Frames(5);
  // The /probe page counts its requests, so 0 proves that nothing was sent.
  EXPECT_EQ(server.probeRequests(), 0);
  EXPECT_EQ(verdicts.seen.size(), 1u);
}

TEST_F(ProbeTest, OverlappingPassesEachReportExactlyOnce) {
  // A slow network: a pass is still out when the next one starts.
  ConnectionManager* probe = ConnectionManager::Instance();
  // Separate lists show which pass each report belongs to.
  Verdicts stalled, failing;
  KobuCommonConfig::OverrideDomainsCheckInternet({server.Url("/stall")});
  probe->CheckConnection(stalled.Callback());
  // This changes the addresses for the second pass only; the first is already out on /stall.
  KobuCommonConfig::OverrideDomainsCheckInternet({server.Url("/fail")});
  probe->CheckConnection(failing.Callback());
  ASSERT_TRUE(WaitStopped([&] { return !failing.seen.empty(); }));
  EXPECT_EQ(failing.seen, std::vector<ConnectionResult>{ConnectionResult::CannotReachInternet});
  EXPECT_TRUE(stalled.seen.empty()) << "the stalled pass is still out";

  // The released page answers 500, so the older pass ends with its own failure. A failing pass
  // does not answer for the others, unlike a successful one.
  server.ReleaseStalled();
  EXPECT_TRUE(SettleProbes());
  EXPECT_EQ(stalled.seen, std::vector<ConnectionResult>{ConnectionResult::CannotReachInternet});
  EXPECT_EQ(failing.seen.size(), 1u);
}

TEST_F(ProbeTest, ASuccessAnswersOlderPassesStillOutAndStopsTheirDownloads) {
  ConnectionManager* probe = ConnectionManager::Instance();
  Verdicts stalled, good;
  KobuCommonConfig::OverrideDomainsCheckInternet({server.Url("/stall")});
  probe->CheckConnection(stalled.Callback());
  // Waits until the request is inside the server's handler, so the success below meets a download
  // that is really in flight.
  ASSERT_TRUE(WaitStopped([&] { return server.stalledArrivals() == 1; }));
  KobuCommonConfig::OverrideDomainsCheckInternet({server.Url("/ok")});
  probe->CheckConnection(good.Callback());
  EXPECT_TRUE(SettleProbes());
  EXPECT_EQ(good.seen, std::vector<ConnectionResult>{ConnectionResult::Working});
  // This pass's own page has not answered yet; its Working comes from the newer pass's success.
  EXPECT_EQ(stalled.seen, std::vector<ConnectionResult>{ConnectionResult::Working});

  // The stalled download was cancelled: its late answer reports nothing.
  server.ReleaseStalled();
  // The condition is never true, so this only gives the late 500 time to arrive.
  WaitStopped([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(stalled.seen.size(), 1u);
  EXPECT_EQ(probe->availableServers, 0);
}

TEST_F(ProbeTest, TheProbeObjectIsMadeAgainAfterASceneChangeRemovedIt) {
  engine::World& world = tw.world();
  engine::Scene& main = *world.activeScene();
  engine::Scene& level = world.CreateScene("Level_1");
  world.ActivateScene(level);
  world.SetActiveScene(level);
  // Made while Level_1 is active, so the object belongs to that scene and goes away with it.
  ConnectionManager* first = ConnectionManager::Instance();
  EXPECT_EQ(&first->gameObject().scene(), &level);
  EXPECT_EQ(first->gameObject().name, "ConnectionManager");
  EXPECT_EQ(ConnectionManager::Instance(), first);

  // The main scene becomes active first, so the new object has a scene to live in after the
  // unload.
  world.SetActiveScene(main);
  world.UnloadScene(level);
  ConnectionManager* second = ConnectionManager::Instance();
  ASSERT_NE(second, nullptr);
  // The scene is compared rather than the two pointers, since a new object may reuse the old
  // address.
  EXPECT_EQ(&second->gameObject().scene(), &main);
  EXPECT_EQ(RunPass({server.Url("/ok")}), std::vector<ConnectionResult>{ConnectionResult::Working});
}

}  // namespace
}  // namespace KobuToolKit::testing
