// The toolkit foundation's test world: a fresh assets folder (the tests write the settings
// asset; a minimal UI template is there from the start), a preference store in the data
// directory, a reachable network (the platform's override), and the class-wide switches
// back at their initial values. Probe downloads cross a real loopback socket, so the helpers
// wait for them with the clock stopped: network latency costs no game time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/assets/component_registry.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "tests/support/test_world.h"
#include "toolkit/common/connection_manager.h"
#include "toolkit/common/kobu_common.h"
#include "toolkit/common/kobu_common_config.h"
#include "toolkit/common/kobu_common_const.h"

namespace KobuToolKit::testing {

inline void ResetClassWideSwitches() {
  KobuCommonConst::EnableProductBuild = false;
  KobuCommonConst::DisableAllDebugMode = false;
  KobuCommonConst::DisableAllDebugLog = false;
  KobuCommonConst::DisableInGameDebug = false;
  KobuCommonConst::PolicyLink.clear();
  KobuCommonConst::TermOfService.clear();
  KobuCommonConst::PackageNameIOS.clear();
  KobuCommonConfig::MinIntervalCheckInternetConnection = 5;
  KobuCommonConfig::EnableNetworkReachable = false;
  KobuCommonConfig::EnableInternetConnection = false;
  KobuCommonConfig::IntervalCheckInternetConnection = 0;
  KobuCommonConfig::OverrideDomainsCheckInternet({});
}

class CommonTest : public ::testing::Test {
 protected:
  CommonTest() {
    engine::SetAssetsDir(assets_.path());
    engine::Resources::ClearCache();
    engine::RegisterEngineComponents();
    prefs_.Open(tw.dataDir());
    prefsScope_.Open(prefs_);
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalArea);
    ResetClassWideSwitches();
    Write(
        "resources/KobuCommonCanvas.json",
        R"({"root": {"name": "KobuCommonCanvas", "components": [{"type": "KobuCommonCanvas"}]}})");
  }
  ~CommonTest() override {
    engine::Network::SetOverride(std::nullopt);
    prefsScope_.Close();
    engine::Resources::ClearCache();
    engine::SetAssetsDir({});
    ResetClassWideSwitches();
  }

  void Write(const std::string& relative, const std::string& text) {
    const auto path = assets_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // The common settings asset, as its JSON object's members ("" for an empty object).
  void WriteSettings(const std::string& members) {
    Write("resources/CommonSettingsData.json", "{" + members + "}");
  }

  static void SetReachable(bool reachable) {
    engine::Network::SetOverride(reachable ? engine::NetworkReachability::ReachableViaLocalArea
                                           : engine::NetworkReachability::NotReachable);
  }

  bool ProbeOutstanding() {
    const auto* probe = tw.world().FindObjectOfType<ConnectionManager>();
    return probe && probe->availableServers > 0;
  }
  // Frames with the clock stopped until `done` holds or `limit` of real time has passed.
  template <class F>
  bool WaitStopped(F&& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const double step = tw.clock().step();
    tw.clock().SetStep(0);
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
      tw.world().Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    tw.clock().SetStep(step);
    return done();
  }
  // Until no probe download is outstanding.
  bool SettleProbes() {
    return WaitStopped([this] { return !ProbeOutstanding(); });
  }
  // Game time advances frame by frame; any probe pass a frame starts is settled before the
  // next frame.
  template <class F>
  bool RunSettledUntil(F&& done, double maxSeconds) {
    const double end = tw.clock().Now() + maxSeconds;
    while (!done() && tw.clock().Now() < end) {
      tw.world().Tick();
      if (ProbeOutstanding()) {
        EXPECT_TRUE(SettleProbes()) << "a probe download never finished";
      }
    }
    return done();
  }
  void AdvanceSettled(double seconds) {
    RunSettledUntil([] { return false; }, seconds);
  }

  engine::testing::TempDir assets_;
  engine::testing::TestWorld tw;
  engine::PreferenceStore prefs_;
  engine::ServiceScope<engine::PreferenceStore> prefsScope_;
};

}  // namespace KobuToolKit::testing
