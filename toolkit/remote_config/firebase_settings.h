// The Firebase settings asset ("FirebaseSettingsData"): the Firebase bootstrap's switches, the
// milestone lists of the analytics hub, and the editor's custom remote keys with their
// defaults. It lives with the remote config store, which merges those keys and publishes the
// notification switch's default, because the store sits below the bootstrap. Loaded once
// through engine::Resources and shared: the bootstrap and the store see the same object.
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/fields.h"
#include "toolkit/remote_config/custom_remote_config.h"

namespace KobuToolKit {

struct FirebaseSettings {
  static constexpr const char* kAssetName = "FirebaseSettingsData";

  bool debugMode = false;
  bool enableFirebase = false;
  bool enableRemoteConfig = false;
  bool enableAnalytics = false;
  bool enableFCM = false;
  // Carried for the toolkit's other builds; not read here.
  bool enableAppsFlyer = false;
  bool enableAppsFlyerPaidEvent = false;
  bool enableAppsFlyerAllEvent = false;
  std::int32_t versionForceUpdate = 0;
  std::int32_t firstLevelShowRate = 0;
  std::int32_t numberLevelBetweenShowRate = 0;
  bool enableTutorial = false;
  // Default of the remote key "notification_permissions_android".
  bool notificationPermissionsAndroid = false;
  // Milestone values, comma-separated integers.
  std::string campaignLevelCompleteValid = "1,3,8,10,15,20";
  std::string campaignAdInterViewValid = "1,3,8,10,15,20";
  std::string campaignAdVideoViewValid = "1,3,8,10,15,20";
  std::string campaignAdTotalViewValid = "1,3,8,10,15,20";
  std::string campaignDayValid = "1,2,3,4,5,6,7";
  std::string campaignSessionValid = "1,2,3,4,5";
  CustomRemoteConfigList CustomRemoteConfigs;
  // Where the Firebase stand-in fetches the remote config document (file://, http://,
  // https://). Empty: the composition root decides (the sandbox backend in sandbox mode).
  std::string remoteConfigUrl;

  // The remote defaults for publishing to the service's console, an editor export that the
  // running game does not call: copies of the custom entries, then (when the assets load)
  // the ad keys, the notification switch, "rate_order" and the connectivity keys, each as
  // its text form.
  CustomRemoteConfigList GetDefaultRemoteConfig() const;

  static void Fields(engine::FieldSet<FirebaseSettings>& f);
};

}  // namespace KobuToolKit
