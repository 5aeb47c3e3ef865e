/*
 * Builds the service object and its UI layer, publishes the settings to the static switches, and
 * keeps a connectivity verdict up to date. Update runs a watch step about once a second; the step
 * either decides from the network interface alone or starts a probe, whose answer comes back
 * through HandleConnectionResult. Callers of IsInternetAvailability read the stored verdict, so
 * they never wait for a probe. Several fields are static and outlive the object, which is why
 * OnDestroy resets them.
 */
#include "toolkit/common/kobu_common.h"

#include <algorithm>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/network.h"
#include "toolkit/common/common_components.h"
#include "toolkit/common/connection_manager.h"
#include "toolkit/common/kobu_common_config.h"
#include "toolkit/common/kobu_common_const.h"
#include "toolkit/common/kobu_debug_log.h"

namespace KobuToolKit {

KobuCommon* KobuCommon::CreateSingleton() {
  engine::GameObject& host = engine::GameObject::Create(kObjectName);
  engine::DontDestroyOnLoad(host);
  go = engine::Ref<engine::GameObject>(host);
  KobuCommon* created = host.AddComponent<KobuCommon>();

  // Comes before the template is loaded and instantiated, as the canvas component is created by
  // its registered name.
  RegisterCommonComponents();
  // Drops the reference of an earlier service, so a failed load below leaves ui null.
  ui.Reset();
  const engine::Prefab canvasTemplate = engine::Resources::LoadPrefab("KobuCommonCanvas");
  if (engine::GameObject* canvas =
          canvasTemplate ? engine::Instantiate(canvasTemplate, &host.transform()) : nullptr) {
    ui = engine::Ref<KobuCommonCanvas>(canvas->GetComponentInChildren<KobuCommonCanvas>(true));
  }
  if (!ui) {
    engine::Log::Error(
        "KobuCommon: the template 'KobuCommonCanvas' is missing or has no "
        "KobuCommonCanvas component; the toolkit has no UI layer");
  }
  return created;
}

KobuCommonCanvas* KobuCommon::UI() {
  // Called for its side effect: making the service is what fills ui.
  Instance();
  return ui.get();
}

void KobuCommon::CreateInstance() {}

void KobuCommon::Initialize() {
  if (initialized) return;
  // Goes by the log switch as it stood before the settings are read below.
  LogDebugGameProces("Common", "Initialize Helper");
  // Set before the work starts, so a nested call returns at once.
  initialized = true;

  ImportData();
  // Missing settings would leave every switch undefined; the declared defaults are a valid
  // development setting, so the watch still runs.
  static const CommonSettings kDefaults{};
  // The defaults are static, so this reference stays valid whichever side is chosen.
  const CommonSettings& settings = commonSettings ? *commonSettings : kDefaults;

  KobuCommonConst::EnableProductBuild = settings.EnableProductBuild;
  // A product build overrides the three separate switches, even where the asset has them off.
  if (settings.EnableProductBuild) {
    KobuCommonConst::DisableAllDebugLog = true;
    KobuCommonConst::DisableAllDebugMode = true;
    KobuCommonConst::DisableInGameDebug = true;
  } else {
    KobuCommonConst::DisableAllDebugLog = settings.DisableAllDebugLog;
    KobuCommonConst::DisableAllDebugMode = settings.DisableAllDebugMode;
    KobuCommonConst::DisableInGameDebug = settings.DisableInGameDebug;
  }
  KobuCommonConst::PolicyLink = settings.PolicyLink;
  KobuCommonConst::TermOfService = settings.TermOfService;
  KobuCommonConst::PackageNameIOS = settings.PackageNameIOS;

  KobuCommonConfig::EnableNetworkReachable = settings.EnableCheckNetworkReachability;
  KobuCommonConfig::EnableInternetConnection = settings.EnableCheckInternetConnection;
  KobuCommonConfig::IntervalCheckInternetConnection = settings.IntervalCheckConnection;
  KobuCommonConfig::UseDomainsFromSettings(settings.DomainsCheckInternet);

  connectionResult = ConnectionResult::Working;
}

void KobuCommon::ImportData() {
  commonSettings = engine::Resources::Load<CommonSettings>(CommonSettings::kAssetName);
  if (!commonSettings) engine::Log::Error("Not Found Common Setting. Go to NoluPlugins > Setting!");
}

// The answer is as old as the last finished watch step or probe, not a fresh check.
bool KobuCommon::IsInternetAvailability() {
  if (!KobuCommonConfig::EnableNetworkReachable) return true;
  const KobuCommon* live = Live();
  return !live || live->connectionResult == ConnectionResult::Working;
}

void KobuCommon::ForceCheckInternetConnection() {
  if (KobuCommon* live = Live()) live->HandleCheckInternet();
}

void KobuCommon::ProbeInternetNow() {
  if (KobuCommon* live = Live()) live->HandleCheckInternet(/*ignoreInterval=*/true);
}

void KobuCommon::Update() {
  // Starts again from 0 and drops the overshoot: with 0.3 s frames the sum reaches 1.2 after four
  // updates, and the fifth runs the step.
  if (_tickOne >= 1) {
    _tickOne = 0;
    HandleCheckInternet();
  }
  _tickOne += engine::Time::deltaTime();
}

void KobuCommon::HandleCheckInternet(bool ignoreInterval) {
  if (!KobuCommonConfig::EnableNetworkReachable) return;
  // Tested ahead of the interval, so a lost interface shows in the next step even when no probe is
  // due.
  if (engine::Network::Reachability() == engine::NetworkReachability::NotReachable) {
    connectionResult = ConnectionResult::NetworkCardDisabled;
    return;
  }
  if (!KobuCommonConfig::EnableInternetConnection) {
    // Nothing else would ever clear a lost interface: the interface is all that is watched.
    connectionResult = ConnectionResult::Working;
    return;
  }
  // After a failure the short interval applies, so recovery is noticed sooner. With a setting of
  // 30 and a smaller minimum, a Working verdict is probed again after 30 s.
  const float interval =
      connectionResult != ConnectionResult::Working
          ? KobuCommonConfig::MinIntervalCheckInternetConnection
          : std::max(KobuCommonConfig::MinIntervalCheckInternetConnection,
                     static_cast<float>(KobuCommonConfig::IntervalCheckInternetConnection));
  const auto now = static_cast<float>(engine::Time::time());
  // The last probe time starts at 0, so the first unforced probe also waits until game time has
  // reached the interval.
  if (!ignoreInterval && now - lastTimeCheckInternetConnection < interval) return;

  // The answer may arrive after this object is gone, so the callback holds a Ref and checks it
  // instead of capturing this.
  const engine::Ref<KobuCommon> self(this);
  ConnectionManager::Instance()->CheckConnection([self](ConnectionResult result) {
    if (KobuCommon* live = self.get()) live->HandleConnectionResult(result);
  });
  // Marks when the probe began, not when it was answered, so a slow one does not hold back the
  // next and passes can overlap.
  lastTimeCheckInternetConnection = now;
}

void KobuCommon::HandleConnectionResult(ConnectionResult result) {
  // The watch repeats this every few seconds all run long: a debug line, shown when verbose.
  if (!KobuCommonConst::DisableAllDebugLog) {
    engine::Log::Debug("<color=white>[NoluCommon] ==> Handle Connection Result {}</color>",
                       ToString(result));
  }
  // With overlapping passes, the one that reports last sets the verdict.
  connectionResult = result;
}

void KobuCommon::LogDebug(std::string_view msg) {
  if (!KobuCommonConst::DisableAllDebugLog) KobuDebugLog::LogDebug(msg);
}

void KobuCommon::LogDebugGameProces(std::string_view name, std::string_view message) {
  if (!KobuCommonConst::DisableAllDebugLog) KobuDebugLog::LogDebugGameProces(name, message);
}

void KobuCommon::OnDestroy() {
  // Asked before the base class's OnDestroy, which may change the answer.
  const bool theInstance = IsSingletonInstance();
  PersistentLazySingleton::OnDestroy();
  // A surplus copy being destroyed must not clear the statics that the real service still uses.
  if (!theInstance) return;
  // The settings and verdict die with this object, so the next run's service starts afresh.
  go.Reset();
  ui.Reset();
  // Without this, Initialize on the next service would return at once and never load its settings.
  initialized = false;
}

}  // namespace KobuToolKit
