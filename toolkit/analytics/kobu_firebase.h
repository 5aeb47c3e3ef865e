// KobuFirebase: the toolkit's entry point to the Firebase services. Initialize, once per
// process, starts the toolkit bootstrap (KobuCommon), restores and advances the activity
// record (sessions, active days) and saves it at once, loads the Firebase settings, makes the
// analytics hub, the remote config store and the level tracker as companions on its own
// persistent object, and starts the start-up routine: the dependency check, the remote
// fetch, push messaging, and the launch's first analytics events in this order:
// "loading_start", "campaign_first_open" (first launch), the day milestone (new day), the
// session milestone, "general_user_active", the "day_count" and "session_count" properties.
//
// Two notifications: OnFirebaseInitializedEvent (the check's outcome) and
// OnRemoteFetchDoneEvent (the store settled), each raised once. Both come in a frame after
// Initialize, also when Firebase is switched off, so the boot subscribes and registers its
// remote defaults right after Initialize in the same frame.
//
// The activity record is saved right after it is counted, on pause and on quit: a launch
// killed before pausing still counts, so the next one is not a first open again. The first
// open is owed (kFirstOpenOwedKey) from before that save until "campaign_first_open" has
// gone out, so a first launch killed in between has the next launch send it, once.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "toolkit/analytics/user_active_data.h"
#include "toolkit/common/persistent_lazy_singleton.h"
#include "toolkit/remote_config/firebase_settings.h"

namespace KobuToolKit {

class KobuAnalytics;
class KobuLevelTracking;
class KobuRemoteConfig;

// Instance(): made on first use (a persistent object "KobuFirebase") unless Initialize already
// ran; null once it was destroyed in this run. Valid until the frame ends.
class KobuFirebase : public PersistentLazySingleton<KobuFirebase> {
 public:
  static constexpr const char* kObjectName = "KobuFirebase";
  static constexpr const char* kUserActiveKey = "KobuFirebaseUserActive";
  // 1 while the install's "campaign_first_open" is still to be sent.
  static constexpr const char* kFirstOpenOwedKey = "KobuFirebaseFirstOpenOwed";

  // Instance()'s making: none once Initialize ran.
  static KobuFirebase* CreateSingleton();
  // The companions; null before Initialize.
  static KobuAnalytics* Analytics();
  static KobuRemoteConfig* RemoteConfig();
  static KobuLevelTracking* LevelTracking();

  // The whole start-up; a second call does nothing.
  void Initialize();
  // Comma-separated decimal integers; pieces that do not parse are skipped, order and
  // duplicates kept ("1, 3,x,,8" -> 1, 3, 8).
  static std::vector<std::int32_t> GetCampaignValid(std::string_view campaignValid);
  // Records and announces the dependency check's outcome, then merges the store's keys.
  void HandleFirebaseInitialized(bool flag);
  // Behaves as a successful dependency check without running one.
  void DebugFetchDone();
  // Asks for the Android 13 notification permission at most once per install, when the
  // remote switch allows it (the stored flag is set first, whatever follows).
  void RequestNotificationPermissionsAndroid13();
  // Writes the activity record under kUserActiveKey.
  void SaveData();
  void OnAppInactive();
  void LogDebug(std::string_view msg) const;
  void LogDebugGameProces(std::string_view logname, std::string_view msg) const;
  // The device's Android API level; 0 off Android.
  int GetSDKLevel() const;

  bool IsFirebaseInitialized = false;
  bool IsCheckDependencyFirebaseDone = false;
  std::optional<UserActiveData> userActiveData;
  // A copy of the settings asset (its custom entries stay shared with the store's list).
  std::optional<FirebaseSettings> firebaseSettings;
  bool IsUserActiveDayChange = false;
  bool IsUserFirstOpen = false;
  // Game time (seconds) when Initialize ran.
  float TimeStart = 0;

  engine::Signal<bool> OnFirebaseInitializedEvent;
  engine::Signal<> OnRemoteFetchDoneEvent;

  // Set by the first Initialize; cleared when the instance is destroyed with its world.
  static inline bool initialized = false;

 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void ImportData();
  void CalculateUserActive();
  engine::Routine StartUp();
  void CheckDependency();

  bool enableDebug = false;
  bool enableFirebase = false;
  bool enableRemoteConfig = false;
  bool enableAnalytics = false;
  bool enableFCM = false;
  // This launch sends "campaign_first_open": its first, or the first one's that was killed.
  bool firstOpenOwed = false;
  engine::Ref<KobuLevelTracking> levelTracking;
  engine::Ref<KobuAnalytics> analytics;
  engine::Ref<KobuRemoteConfig> remoteConfig;
};

}  // namespace KobuToolKit
