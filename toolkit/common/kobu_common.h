// KobuCommon: the toolkit's always-present service object. It loads the common settings,
// publishes the build switches (KobuCommonConst) and the watch settings (KobuCommonConfig),
// holds the shared UI layer (KobuCommonCanvas) and watches connectivity, so any part can ask
// without waiting whether the internet is reachable. Main thread only.
//
// The watch runs about once per second of game time (not while the time scale is 0). Each
// step: with watching off, nothing; with no network interface, NetworkCardDisabled at once;
// otherwise, with internet probing on, a probe pass (ConnectionManager) once the probe interval
// has passed since the last one began: MinIntervalCheckInternetConnection while the verdict is
// not Working, else the larger of that and IntervalCheckInternetConnection. With probing off
// the interface alone decides, so the verdict is Working again once the interface is back.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "toolkit/common/common_settings.h"
#include "toolkit/common/connection_result.h"
#include "toolkit/common/kobu_common_canvas.h"
#include "toolkit/common/persistent_lazy_singleton.h"

namespace KobuToolKit {

// The service (Instance()) is made on first use: a persistent object "KobuCommon" with this
// component and the UI layer from the template "KobuCommonCanvas" under it. Needs a current
// world; the pointer is valid until the frame ends, and null once the service was destroyed
// in this run.
class KobuCommon : public PersistentLazySingleton<KobuCommon> {
 public:
  static constexpr const char* kObjectName = "KobuCommon";

  // The host with the UI layer; Instance() calls it.
  static KobuCommon* CreateSingleton();
  // The UI layer, making the service first when needed; null (logged at creation) when the
  // template is missing.
  static KobuCommonCanvas* UI();
  // Does nothing; kept for callers that warm the service up by name.
  static void CreateInstance();

  // Once per run (a new run makes the service anew, uninitialised): loads the settings,
  // sets the switches and the watch settings, and sets the verdict to Working. With the
  // settings missing it logs an error and goes on with default settings.
  void Initialize();
  // Loads "CommonSettingsData" into commonSettings; logs an error when it is missing.
  void ImportData();

  // True while watching is off (always before Initialize) or the last verdict is Working;
  // true when there is no service. Never waits.
  static bool IsInternetAvailability();
  // Runs one watch step now (still bound by the probe interval); nothing without a service.
  static void ForceCheckInternetConnection();
  // One watch step that does not wait for the probe interval: for a player who asks to be
  // let back in, whose answer should not depend on when the last probe ran. Nothing without
  // a service.
  static void ProbeInternetNow();
  // One watch step (see the header comment); `ignoreInterval` probes whenever one is due.
  void HandleCheckInternet(bool ignoreInterval = false);
  // Stores a verdict, with a debug line.
  void HandleConnectionResult(ConnectionResult result);

  // Debug lines through KobuDebugLog, silent while KobuCommonConst::DisableAllDebugLog.
  static void LogDebug(std::string_view msg);
  static void LogDebugGameProces(std::string_view name, std::string_view message);

  // The loaded asset, shared through the resource cache; null when it is missing.
  const CommonSettings* commonSettings = nullptr;
  // The last verdict.
  ConnectionResult connectionResult = ConnectionResult::Working;
  // Game time (seconds) when the last probe pass began.
  float lastTimeCheckInternetConnection = 0;
  // Seconds of game time since the last watch step.
  float _tickOne = 0;

  static inline bool initialized = false;
  static inline engine::Ref<engine::GameObject> go;
  static inline engine::Ref<KobuCommonCanvas> ui;

 protected:
  void Update() override;
  void OnDestroy() override;
};

}  // namespace KobuToolKit
