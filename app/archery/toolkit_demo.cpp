#include "app/archery/toolkit_demo.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/url.h"
#include "sdk/adjust/sandbox.h"
#include "sdk/facebook/sandbox.h"
#include "sdk/firebase/sandbox.h"
#include "sdk/sandbox/backend.h"
#include "toolkit/analytics/kobu_adjust.h"
#include "toolkit/analytics/kobu_facebook.h"
#include "toolkit/analytics/kobu_firebase.h"
#include "toolkit/analytics/kobu_level_tracking.h"
#include "toolkit/common/device_utility.h"
#include "toolkit/common/kobu_common_config.h"
#include "toolkit/remote_config/firebase_settings.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace archery {
namespace {

using Clock = std::chrono::steady_clock;

// Frames until `done` holds or `limit` of wall-clock time passed. Requests cross real
// sockets, so frames are spaced by a short pause instead of spinning.
template <class F>
bool TickUntil(engine::World& world, F&& done, std::chrono::duration<double> limit) {
  const auto end = Clock::now() + limit;
  while (!done() && Clock::now() < end && !world.quitRequested() &&
         !engine::Application::SignalReceived()) {
    world.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace

int RunToolkitDemo(engine::World& world, const ToolkitDemoOptions& options) {
  using namespace KobuToolKit;

  std::unique_ptr<sdk::sandbox::Backend> backend;
  if (options.sandbox) {
    backend = std::make_unique<sdk::sandbox::Backend>();
    if (!backend->Start()) {
      engine::Log::Error("toolkit demo: the sandbox backend cannot start");
      return 2;
    }
    KobuCommonConfig::OverrideDomainsCheckInternet({backend->ProbeUrl()});
  }
  std::string remoteConfigUrl = options.remoteConfigUrl;
  if (remoteConfigUrl.empty()) {
    if (const auto* settings =
            engine::Resources::Load<FirebaseSettings>(FirebaseSettings::kAssetName)) {
      remoteConfigUrl = settings->remoteConfigUrl;
    }
  }
  if (remoteConfigUrl.empty() && backend) remoteConfigUrl = backend->RemoteConfigUrl();
  engine::Log::Info(
      "toolkit demo: remote config from {}",
      remoteConfigUrl.empty() ? std::string("nowhere") : engine::LoggableUrl(remoteConfigUrl));

  sdk::firebase::Sandbox firebase(sdk::firebase::SandboxSettings{options.dataDir, remoteConfigUrl});
  sdk::adjust::Sandbox adjust;
  sdk::facebook::Sandbox facebook;
  engine::AndroidBridge android(options.dataDir);
  DeviceUtility::UseAndroidBridge(&android);
  KobuFirebase::UseAndroidBridge(&android);

  // The boot's order: attribution, Firebase, Facebook; then the boot's handlers.
  KobuAdjust::Instance()->Initialize();
  KobuFirebase* firebaseBoot = KobuFirebase::Instance();
  firebaseBoot->Initialize();
  KobuFacebook::Instance()->Initialize();
  bool settled = false;
  const engine::Connection fetchDone =
      firebaseBoot->OnRemoteFetchDoneEvent.Connect([&settled] { settled = true; });

  int exitCode = 0;
  if (!TickUntil(
          world, [&] { return settled; },
          std::chrono::duration<double>(options.settleLimitSeconds))) {
    engine::Log::Error("toolkit demo: the remote configuration did not settle within {} s",
                       options.settleLimitSeconds);
    exitCode = 1;
  } else {
    const KobuRemoteConfig* store = KobuFirebase::RemoteConfig();
    const UserActiveData& activity = *firebaseBoot->userActiveData;
    engine::Log::Info("toolkit demo: remote configuration settled ({}); session {}, day {}{}",
                      store->IsFetchSuccess() ? "fetched" : "defaults and earlier values",
                      activity.UserActiveSession, activity.UserActiveDay,
                      firebaseBoot->IsUserFirstOpen ? ", first open" : "");
    // One level played for three seconds of game time.
    KobuLevelTracking* tracker = KobuLevelTracking::Instance();
    tracker->LogLevelStart(1, LevelTrackingMode::easy, 0, -1);
    const double levelEnd = engine::Time::time() + 3;
    TickUntil(
        world, [&] { return engine::Time::time() >= levelEnd; }, std::chrono::seconds(10));
    tracker->LogLevelEnd(LevelTrackingResult::win);
    world.Tick();
  }

  world.Quit();
  if (KobuFirebase* live = KobuFirebase::Instance())
    live->OnRemoteFetchDoneEvent.Disconnect(fetchDone);
  KobuFirebase::UseAndroidBridge(nullptr);
  DeviceUtility::UseAndroidBridge(nullptr);
  KobuCommonConfig::OverrideDomainsCheckInternet({});
  return exitCode;
}

}  // namespace archery
