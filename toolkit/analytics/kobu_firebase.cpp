// Sections:
//  [instance]     the instance and its companions
//  [initialize]   start-up order, activity record
//  [startup]      the start-up routine and the dependency check
//  [permission]   the Android 13 notification permission
//  [lifecycle]    saving the record, logging
#include "toolkit/analytics/kobu_firebase.h"

#include <fmt/format.h>

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/service_scope.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/player_prefs.h"
#include "sdk/firebase/app.h"
#include "sdk/firebase/messaging.h"
#include "toolkit/analytics/kobu_analytics.h"
#include "toolkit/analytics/kobu_firebase_data.h"
#include "toolkit/analytics/kobu_level_tracking.h"
#include "toolkit/common/kobu_common.h"
#include "toolkit/common/kobu_common_const.h"
#include "toolkit/common/kobu_debug_log.h"
#include "toolkit/common/saturating_add.h"
#include "toolkit/remote_config/kobu_remote_config.h"
#include "toolkit/remote_config/loggable_text.h"
#include "toolkit/remote_config/runtime_text.h"

namespace KobuToolKit {
namespace {

// The bridge in use; null off Android.
engine::AndroidBridge* Bridge() {
  return engine::Service<engine::AndroidBridge>::TryCurrent();
}

// Android 13 is API level 33.
constexpr int kFirstLevelWithNotificationPermission = 33;

}  // namespace

// ---------------------------------------------------------------------------------------
// [instance]

KobuFirebase* KobuFirebase::CreateSingleton() {
  // Null while a start-up is on record, so a late request cannot build a second, uninitialised
  // object.
  if (initialized) return nullptr;
  return PersistentLazySingleton::CreateSingleton();
}

// Null can come from either step: no live KobuFirebase, or a companion reference that is not set
// or whose object is gone. Callers must test the result; the two accessors below work the same
// way.
KobuAnalytics* KobuFirebase::Analytics() {
  const KobuFirebase* live = Live();
  return live ? live->analytics.get() : nullptr;
}

KobuRemoteConfig* KobuFirebase::RemoteConfig() {
  const KobuFirebase* live = Live();
  return live ? live->remoteConfig.get() : nullptr;
}

KobuLevelTracking* KobuFirebase::LevelTracking() {
  const KobuFirebase* live = Live();
  return live ? live->levelTracking.get() : nullptr;
}

// ---------------------------------------------------------------------------------------
// [initialize]

void KobuFirebase::Initialize() {
  if (initialized) return;
  // The toolkit bootstrap runs before anything else here. If it has no instance, it is skipped and
  // the Firebase start-up still goes on.
  if (KobuCommon* common = KobuCommon::Instance()) common->Initialize();
  initialized = true;
  TimeStart = static_cast<float>(engine::Time::time());

  // Must come first: it fills both optionals, and the next line and CalculateUserActive
  // dereference them without a test.
  ImportData();
  const FirebaseSettings& settings = *firebaseSettings;
  enableFirebase = settings.enableFirebase;
  enableRemoteConfig = settings.enableRemoteConfig;
  enableAnalytics = settings.enableAnalytics;
  enableFCM = settings.enableFCM;
  // The global switch overrides the asset's debug mode. The value is needed before
  // CalculateUserActive, which already logs through LogDebug.
  enableDebug = settings.debugMode && !KobuCommonConst::DisableAllDebugLog;

  CalculateUserActive();
  // Owed before the record that makes the next launch a later one is saved, so a launch
  // killed before the event went out leaves it owed, never lost.
  if (IsUserFirstOpen) engine::PlayerPrefs::SetInt(kFirstOpenOwedKey, 1);
  // True on the first launch, or when an earlier launch left the key behind. If the first launch
  // is killed early, the second has IsUserFirstOpen false but still reads 1 here, so the event is
  // sent then.
  firstOpenOwed = IsUserFirstOpen || engine::PlayerPrefs::GetInt(kFirstOpenOwedKey, 0) == 1;
  SaveData();

  // The hub gets its switches and milestone lists here, before StartUp is started and makes its
  // campaign calls.
  KobuAnalytics* hub = gameObject().AddComponent<KobuAnalytics>();
  hub->EnableAnalytics = settings.enableAnalytics;
  hub->EnableDebug = enableDebug;
  hub->campaignLevelCompleteValid = GetCampaignValid(settings.campaignLevelCompleteValid);
  hub->campaignAdTotalViewValid = GetCampaignValid(settings.campaignAdTotalViewValid);
  hub->campaignAdVideoViewValid = GetCampaignValid(settings.campaignAdVideoViewValid);
  hub->campaignAdInterViewValid = GetCampaignValid(settings.campaignAdInterViewValid);
  hub->campaignDayValid = GetCampaignValid(settings.campaignDayValid);
  hub->campaignSessionValid = GetCampaignValid(settings.campaignSessionValid);
  analytics = engine::Ref<KobuAnalytics>(hub);

  KobuRemoteConfig* store = gameObject().AddComponent<KobuRemoteConfig>();
  store->EnableRemoteConfig = settings.enableRemoteConfig;
  store->EnableDebug = enableDebug;
  // The handler holds a reference it can test instead of a bare this, so a fetch that settles
  // after this object is gone raises nothing.
  store->OnFetchDone.Connect([self = engine::Ref<KobuFirebase>(this)] {
    if (KobuFirebase* live = self.get()) live->OnRemoteFetchDoneEvent.Raise();
  });
  remoteConfig = engine::Ref<KobuRemoteConfig>(store);

  levelTracking = engine::Ref<KobuLevelTracking>(gameObject().AddComponent<KobuLevelTracking>());

  // Started last, since the routine relies on the flags, the activity results and the companions
  // set up above.
  StartRoutine(StartUp());
}

void KobuFirebase::ImportData() {
  // On return both optionals hold a value, whichever branches were taken.
  userActiveData.reset();
  if (engine::PlayerPrefs::HasKey(kUserActiveKey)) {
    userActiveData = UserActiveData::FromJson(engine::PlayerPrefs::GetString(kUserActiveKey));
  }
  // A missing key and a stored text that yields no record end the same way, with a default record.
  if (!userActiveData) userActiveData = UserActiveData{};

  if (const FirebaseSettings* asset =
          engine::Resources::Load<FirebaseSettings>(FirebaseSettings::kAssetName)) {
    firebaseSettings = *asset;
  } else {
    // Without the asset nothing says which services to use: all of them stay off, and the
    // start-up still settles the remote configuration so the game goes on.
    engine::Log::Error(
        "KobuFirebase: the settings asset '{}' is missing; Firebase and analytics stay off",
        FirebaseSettings::kAssetName);
    firebaseSettings = FirebaseSettings{};
  }
}

void KobuFirebase::CalculateUserActive() {
  UserActiveData& record = *userActiveData;
  // Each launch adds one session. The addition saturates, so a counter at its limit stays there
  // instead of wrapping to a negative number.
  record.UserActiveSession = SaturatingAdd(record.UserActiveSession, 1);
  const engine::LocalDate today = gameObject().world().calendar().Today();
  const DateTime& last = record.LastActiveDateTime;
  const engine::LocalDate lastDay{last.year, last.month, last.day};
  // Days are counted by launches on a later date, not by elapsed time: last active on 10 March and
  // launched on 12 March adds 1, not 2. A second launch on the same date adds only a session. With
  // the clock set back no day is added, though the earlier date is still stored below.
  if (!record.NeverLaunched() && today > lastDay) {
    record.UserActiveDay = SaturatingAdd(record.UserActiveDay, 1);
    IsUserActiveDayChange = true;
  }
  // A first launch counts as a day change, so StartUp also sends the day milestone, but the day
  // counter keeps its initial value here.
  if (record.NeverLaunched()) {
    IsUserActiveDayChange = true;
    IsUserFirstOpen = true;
  }
  // Overwritten only after both tests above, which need the previous date. The time of day is
  // stored as zero because only dates are compared.
  record.LastActiveDateTime =
      DateTime{today.year, today.month, today.day, 0, 0, 0, 0, DateTimeKind::Local};
  LogDebug(fmt::format("[User Active] Session {}, Day {}", record.UserActiveSession,
                       record.UserActiveDay));
}

std::vector<std::int32_t> KobuFirebase::GetCampaignValid(std::string_view campaignValid) {
  std::vector<std::int32_t> values;
  while (true) {
    // Each round handles the text up to the next comma. For "1, 3,x,,8" the pieces are "1", " 3",
    // "x", an empty one and "8"; the third and fourth give no value, so nothing is pushed for
    // them.
    const std::size_t comma = campaignValid.find(',');
    if (const auto value = RuntimeText::ToInt32(campaignValid.substr(0, comma))) {
      values.push_back(*value);
    }
    // The last piece has no comma and is already handled by now. Without this exit, npos + 1 would
    // wrap to 0, nothing would be removed and the loop would never end.
    if (comma == std::string_view::npos) break;
    campaignValid.remove_prefix(comma + 1);
  }
  return values;
}

// ---------------------------------------------------------------------------------------
// [startup]

engine::Routine KobuFirebase::StartUp() {
  // Both branches lead to IsCheckDependencyFirebaseDone, which the wait below needs: the check
  // sets it from its callback, the other branch sets it directly.
  if (enableFirebase) {
    CheckDependency();
  } else {
    // A check answers in a later frame; so does the skipped one, so the boot's remote
    // defaults and handlers, set up right after Initialize, are in place when it is told.
    co_await engine::Wait::NextFrame();
    IsCheckDependencyFirebaseDone = true;
    HandleFirebaseInitialized(false);
  }
  // Polls the flag, so it makes no difference whether CheckDependency's callback or DebugFetchDone
  // sets it. If it is already set, the routine has nothing left to wait for.
  co_await engine::Wait::Until([this] { return IsCheckDependencyFirebaseDone; });

  if (IsFirebaseInitialized) {
    if (enableFCM) {
      LogDebugGameProces("Firebase Messaging", "Initialize done");
      const engine::Ref<KobuFirebase> self(this);
      sdk::firebase::Messaging::TokenReceived().Connect(
          [self](const sdk::firebase::TokenReceivedEventArgs&) {
            // The token identifies the install; it is never written out.
            if (KobuFirebase* live = self.get()) live->LogDebug("Received Registration Token: ");
          },
          this);
      sdk::firebase::Messaging::MessageReceived().Connect(
          [self](const sdk::firebase::MessageReceivedEventArgs& args) {
            if (self) {
              engine::Log::Info("Received a new message from: {}", LoggableText(args.message.from));
            }
          },
          this);
    }
    if (enableAnalytics) {
      LogDebugGameProces("Firebase Analytics", "Initializedone");
      // Called ahead of the campaign calls below, which keeps "loading_start" the launch's first
      // event.
      if (KobuAnalytics* hub = analytics.get()) hub->LoadingStart();
    }
  } else if (KobuRemoteConfig* store = remoteConfig.get()) {
    // Without Firebase no remote fetch is started from here, so the store is told to settle;
    // otherwise whoever waits for the remote configuration would wait on.
    store->SetFetchDone();
  }

  // Looked up again after the waits, since the hub may have been destroyed meanwhile. The calls
  // below are made whether or not Firebase came up.
  KobuAnalytics* hub = analytics.get();
  if (!hub) co_return;
  if (firstOpenOwed) {
    hub->CampaignFirstOpen();
    // Removed only after the event was handed to the hub; a launch killed before this point leaves
    // the key for the next one.
    engine::PlayerPrefs::DeleteKey(kFirstOpenOwedKey);
    firstOpenOwed = false;
  }
  // True on a first launch as well as on a later date; a repeated launch on the same day goes
  // straight to the session milestone.
  if (IsUserActiveDayChange) hub->CampaignDay();
  hub->CampaignSession();
  hub->GeneralUserActive();
  hub->SetPropertyDay();
  hub->SetPropertySession();
}

void KobuFirebase::CheckDependency() {
  LogDebugGameProces("Firebase", "Start");
  sdk::firebase::App::CheckAndFixDependenciesAsync(
      [self = engine::Ref<KobuFirebase>(this)](sdk::firebase::DependencyStatus status) {
        // The answer may arrive after this object is destroyed. Then nothing is touched and the
        // flag stays unset.
        KobuFirebase* live = self.get();
        if (!live) return;
        if (status == sdk::firebase::DependencyStatus::Available) {
          live->LogDebug("Firebase initialized success!");
          live->HandleFirebaseInitialized(true);
          if (KobuAnalytics* hub = live->analytics.get()) hub->IsFirebaseInitialized = true;
          if (KobuRemoteConfig* store = live->remoteConfig.get()) {
            store->IsFirebaseInitialized = true;
            // Comes after HandleFirebaseInitialized has run the store's own Initialize, and after
            // the store has been told that Firebase is up.
            store->InitializeRemote();
          }
        } else {
          engine::Log::Error("Could not resolve all Firebase dependencies: {}",
                             sdk::firebase::ToString(status));
          live->HandleFirebaseInitialized(false);
        }
        // Set last and for both outcomes: StartUp resumes on it and must find the outcome, the hub
        // and the store already updated. A failed check sets it too, or the routine would wait
        // forever.
        live->IsCheckDependencyFirebaseDone = true;
      });
}

void KobuFirebase::HandleFirebaseInitialized(bool flag) {
  // Stored before the event is raised, so a handler that reads the member sees the same outcome as
  // its argument. The store is initialised after the event, on failure as well.
  IsFirebaseInitialized = flag;
  OnFirebaseInitializedEvent.Raise(flag);
  LogDebugGameProces("Firebase",
                     fmt::format("Firebase Initialized: {}", RuntimeText::FromBool(flag)));
  if (KobuRemoteConfig* store = remoteConfig.get()) store->Initialize();
}

void KobuFirebase::DebugFetchDone() {
  LogDebug("Firebase Debug initialized success!");
  // Takes the same steps in the same order as the successful branch of CheckDependency, with the
  // done flag again last. The two must be kept in step when either changes.
  HandleFirebaseInitialized(true);
  if (KobuAnalytics* hub = analytics.get()) hub->IsFirebaseInitialized = true;
  if (KobuRemoteConfig* store = remoteConfig.get()) {
    store->IsFirebaseInitialized = true;
    store->InitializeRemote();
  }
  IsCheckDependencyFirebaseDone = true;
}

// ---------------------------------------------------------------------------------------
// [permission]

void KobuFirebase::RequestNotificationPermissionsAndroid13() {
  const KobuRemoteConfig* store = remoteConfig.get();
  // Leaves before the stored flag is touched, so an install whose remote switch is still off can
  // be asked in a later launch.
  if (!store || !store->NotificationPermissionsAndroid) return;
  if (KobuFirebaseData::requestPermissionAndroid13()) return;
  // Written before the platform test, so a device at level 32 is marked as asked and then stops at
  // the next check, while level 33 goes on to the request.
  KobuFirebaseData::requestPermissionAndroid13(true);
  engine::AndroidBridge* bridge = Bridge();
  if (!bridge || bridge->apiLevel() < kFirstLevelWithNotificationPermission) return;

  if (KobuAnalytics* hub = analytics.get()) hub->LogEvent("permission_view");
  // Builds one callback per answer. It captures only pointers to string literals, which live as
  // long as the program, and finds the hub when the answer comes, so it does not depend on this
  // object still being alive.
  const auto answered = [](const char* eventName, const char* logSuffix) {
    return [eventName, logSuffix](const std::string& permission) {
      if (KobuAnalytics* hub = KobuAnalytics::Instance()) hub->LogEvent(eventName);
      engine::Log::Info("{}{}", permission, logSuffix);
    };
  };
  engine::PermissionCallbacks callbacks;
  callbacks.PermissionGranted =
      answered("allow_access_click", " PermissionCallbacks_PermissionGranted ++");
  callbacks.PermissionDenied =
      answered("not_allow_click", " PermissionCallbacks_PermissionDenied ++");
  // A refusal for good is logged exactly like a plain one. The copy has to be made before the
  // struct is moved into the request.
  callbacks.PermissionDeniedAndDontAskAgain = callbacks.PermissionDenied;
  bridge->RequestUserPermission(engine::kPostNotificationsPermission, std::move(callbacks));
}

int KobuFirebase::GetSDKLevel() const {
  const engine::AndroidBridge* bridge = Bridge();
  return bridge ? bridge->apiLevel() : 0;
}

// ---------------------------------------------------------------------------------------
// [lifecycle]

void KobuFirebase::SaveData() {
  // Before ImportData has run there is no record, and nothing is written, so an early pause or
  // quit cannot replace the stored one.
  if (userActiveData) engine::PlayerPrefs::SetString(kUserActiveKey, userActiveData->ToJson());
}

void KobuFirebase::OnAppInactive() {
  SaveData();
}

void KobuFirebase::OnApplicationPause(bool paused) {
  // Called for both pausing and resuming; only going to the background saves.
  if (paused) SaveData();
}

void KobuFirebase::OnApplicationQuit() {
  SaveData();
}

void KobuFirebase::OnDestroy() {
  // Read before the base teardown, and only the real instance clears the flag; a duplicate going
  // away must not allow a second Initialize.
  const bool theInstance = IsSingletonInstance();
  PersistentLazySingleton::OnDestroy();
  if (theInstance) initialized = false;
}

void KobuFirebase::LogDebug(std::string_view msg) const {
  // Off until Initialize has read the settings. Callers build their text before this test, so a
  // formatted message costs its formatting even when it is dropped.
  if (enableDebug) KobuDebugLog::LogDebug(msg);
}

void KobuFirebase::LogDebugGameProces(std::string_view logname, std::string_view msg) const {
  if (enableDebug) KobuDebugLog::LogDebugGameProces(logname, msg);
}

}  // namespace KobuToolKit
