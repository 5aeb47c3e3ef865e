// The remote configuration settles exactly once per launch, on every path, and the boot hears
// it through KobuFirebase.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "sdk/firebase/app.h"
#include "tests/toolkit/analytics/boot_fixture.h"

namespace KobuToolKit::testing {
namespace {

class RemoteSettlementTest : public BootFixture {};

TEST_F(RemoteSettlementTest, EveryPathSettlesOnceAndOnlyAFetchedActivationIsASuccess) {
  struct Path {
    const char* name;
    std::function<void()> arrange;
    double activationSeconds;
    const char* logged;
    bool success;
  };
  // The grace timer path expects no success although its fetch completes: activation takes 3
  // seconds, and the launch settles before that.
  const std::vector<Path> paths = {
      {"fetched and activated", [] {}, 0, "Fetch completed successfully!", true},
      {"fetch failed", [this] { server.Refuse(); }, 0, "Fetch failed for unknown reason", false},
      {"fetch timed out", [this] { server.Stall(10); }, 0, "Fetch encountered an error.", false},
      {"offline", [this] { probe.Refuse(); }, 0, "RemoteConfig error with no internet!", false},
      {"grace timer", [] {}, 3, "Fetch completed successfully!", false},
      {"Firebase unusable",
       [this] {
         firebase->SetDependencyStatus(sdk::firebase::DependencyStatus::UnavailableMissing);
       },
       0, "Could not resolve all Firebase dependencies: UnavailableMissing", false},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    // The path before may have left either server refusing or stalling, so both are put back to
    // normal service first.
    ASSERT_TRUE(server.Serve());
    ASSERT_TRUE(probe.Serve());
    // The served value is False and the default registered below is true, so the value read later
    // tells which of the two reached the store.
    SetDocument(R"({"inter_win": "False"})");
    WipeData();
    StartLaunch(path.activationSeconds);
    // The failure is arranged after the launch has started and before Boot, so it is in place when
    // Initialize begins its work.
    path.arrange();
    Boot([](KobuRemoteConfig& s) { s.SetDefault("inter_win", true); });

    ASSERT_TRUE(TickUntil([this] { return fetchDone > 0; }));
    EXPECT_TRUE(Store().IsFetchDone());
    EXPECT_EQ(Store().IsFetchSuccess(), path.success);
    EXPECT_TRUE(engine::Log::Contains(path.logged));
    // A success must read false from the server, and every other path must still read the default,
    // true.
    EXPECT_EQ(Store().GetBoolCustomConfig("inter_win"), !path.success);
    ASSERT_EQ(initialized.size(), 1u);

    // Four seconds of frames outlast the 3 second activation, so a second notification caused by
    // it would be counted here.
    TickFor(4);  // past the grace timer and any late activation
    EXPECT_EQ(fetchDone, 1);
    EXPECT_EQ(initialized.size(), 1u);
    if (std::string(path.name) == "grace timer") {
      // Success turns true after settling without another notification, so a handler that read it
      // once at settlement would have seen false.
      EXPECT_TRUE(Store().IsFetchSuccess()) << "the late activation still counts";
      EXPECT_FALSE(Store().GetBoolCustomConfig("inter_win")) << "and is read into the store";
    }
  }
}

TEST_F(RemoteSettlementTest, TheTimedOutFetchGivesUpAfterTwoSecondsOfWaitingForTheServer) {
  StartLaunch();
  // The server stalls for 10 seconds, far beyond the upper bound checked below, so a wait within
  // the bounds has to come from the fetch's own limit.
  server.Stall(10);
  Boot();
  // The wait is measured in real time and not on the game clock.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(TickUntil([this] { return fetchDone > 0; }));
  const double waited =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The lower bound leaves a tenth of a second of slack below two seconds, and the upper one
  // allows for a slow machine.
  EXPECT_GE(waited, 1.9);
  EXPECT_LT(waited, 4.5);
  EXPECT_FALSE(Store().IsFetchSuccess());
}

// With Firebase switched off nothing is asynchronous, yet the boot, which registers its
// defaults and subscribes right after Initialize, hears both notifications and has its keys.
TEST_F(RemoteSettlementTest, WithFirebaseOffTheBootStillHearsBothAndItsDefaultsAreMerged) {
  // Analytics is enabled in this asset, yet the expectations below require that Firebase receives
  // nothing, so that member alone does not turn it on.
  WriteAsset("FirebaseSettingsData", R"({"debugMode": true, "enableAnalytics": true})");
  StartLaunch();
  Boot([](KobuRemoteConfig& s) { s.SetDefault("inter_win", true); });
  // Boot connects its handlers after Initialize returns, so a notification raised any earlier
  // would be lost to them. It has to wait for a later frame, and the count must still be 0 here.
  EXPECT_EQ(fetchDone, 0) << "nothing is raised inside Initialize";

  ASSERT_TRUE(TickUntil([this] { return fetchDone > 0; }));
  TickFor(0.5);
  EXPECT_EQ(fetchDone, 1);
  // The handler hears a single false: initialization is reported as finished without Firebase
  // being usable.
  EXPECT_EQ(initialized, std::vector<bool>{false});
  EXPECT_FALSE(Store().IsFetchSuccess());
  EXPECT_TRUE(Store().GetBoolCustomConfig("inter_win"));
  EXPECT_EQ(server.RequestCount(sdk::sandbox::Backend::kRemoteConfigPath), 0u);
  EXPECT_TRUE(EventNames().empty()) << "Firebase receives nothing";
}

TEST_F(RemoteSettlementTest, WithoutFirebaseSettingsEverythingStaysOffAndTheLaunchStillSettles) {
  RemoveAsset("FirebaseSettingsData");
  StartLaunch();
  Boot();
  ASSERT_TRUE(TickUntil([this] { return fetchDone > 0; }));
  EXPECT_TRUE(engine::Log::Contains("'FirebaseSettingsData' is missing"));
  // No kind is given here, so user properties are covered as well as events.
  EXPECT_TRUE(events->Entries(sdk::kServiceFirebase).empty());
}

}  // namespace
}  // namespace KobuToolKit::testing
