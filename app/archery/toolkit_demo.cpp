/*
 * Boots the toolkit's SDK singletons in a headless world, ticks frames until the remote
 * configuration reports its fetch done, then logs the start and win of one level. Both waits run
 * through TickUntil, which drives the world frame by frame against a wall-clock limit. The fetch
 * handler writes to a local flag, so it is disconnected before returning, whether or not the
 * configuration settled.
 */
#include "app/archery/toolkit_demo.h"

#include <chrono>
#include <memory>

#include "app/archery/frame_pace.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "toolkit/analytics/kobu_adjust.h"
#include "toolkit/analytics/kobu_facebook.h"
#include "toolkit/analytics/kobu_firebase.h"
#include "toolkit/analytics/kobu_level_tracking.h"
#include "toolkit/remote_config/kobu_remote_config.h"

namespace archery {
namespace {

using Clock = std::chrono::steady_clock;

// Headless frames until `done` holds or `limit` of wall-clock time passed; a frame waits
// only for an answer in transfer (HeadlessFrame).
template <class F>
bool TickUntil(engine::World& world, F&& done, std::chrono::duration<double> limit) {
  const auto end = Clock::now() + limit;
  while (!done() && Clock::now() < end && !world.quitRequested() &&
         !engine::Application::SignalReceived()) {
    HeadlessFrame(world);
  }
  // Asked once more, so a condition met by the last frame before the limit still counts; false
  // means time ran out, or a quit or signal came first.
  return done();
}

}  // namespace

int RunToolkitDemo(engine::World& world, const ToolkitDemoOptions& options) {
  using namespace KobuToolKit;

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
    // Game time moves as frames run, while the 10 s cap is wall-clock time. The result is ignored:
    // the win is logged even if the cap comes first.
    const double levelEnd = engine::Time::time() + 3;
    TickUntil(
        world, [&] { return engine::Time::time() >= levelEnd; }, std::chrono::seconds(10));
    tracker->LogLevelEnd(LevelTrackingResult::win);
    world.Tick();
  }

  world.Quit();
  // Fetched again and tested for null before disconnecting; a handler left connected would hold a
  // reference to the dead local `settled`.
  if (KobuFirebase* live = KobuFirebase::Instance())
    live->OnRemoteFetchDoneEvent.Disconnect(fetchDone);
  return exitCode;
}

}  // namespace archery
