// The toolkit's common settings asset, "CommonSettingsData" in the packaged resources:
// build switches, the policy addresses and the connectivity watch's settings. A default-made
// value is a valid development setting (watch on, every 30 s, debug lines on).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/fields.h"

namespace KobuToolKit {

struct CommonSettings {
  static constexpr const char* kAssetName = "CommonSettingsData";

  std::string GameID;         // build tooling; not read at run time
  std::string BuildInforUrl;  // build tooling; not read at run time
  // A release build: forces DisableAllDebugMode, DisableAllDebugLog and DisableInGameDebug on.
  bool EnableProductBuild = false;
  bool DisableAllDebugMode = false;
  bool DisableAllDebugLog = false;
  bool DisableInGameDebug = false;
  std::string PolicyLink;
  std::string TermOfService;
  std::string PackageNameIOS;
  std::string CustomNameBuild;  // build tooling; not read at run time
  std::string CustomPathBuild;  // build tooling; not read at run time
  bool EnableCheckNetworkReachability = true;
  bool EnableCheckInternetConnection = true;
  std::int32_t IntervalCheckConnection = 30;  // seconds between probes while online
  // The connectivity probe's addresses (http, https or file); empty keeps the built-in one.
  std::vector<std::string> DomainsCheckInternet;

  static void Fields(engine::FieldSet<CommonSettings>& f);
};

}  // namespace KobuToolKit
