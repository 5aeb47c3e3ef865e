// The Adjust settings asset ("AdjustSettingsData"): whether to use Adjust, the SDK's start-up
// options and the table that maps the toolkit's event names to Adjust event tokens. The app
// token and the event tokens are credentials of the service account: they are configuration,
// never logged. Defaults are those of a newly made asset.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "sdk/adjust/adjust_types.h"

namespace KobuToolKit {

struct CustomAdjustEvent {
  std::string eventName;    // a toolkit event name ("loading_start", ...)
  std::string adjustToken;  // the Adjust event token (a credential)

  static void Fields(engine::FieldSet<CustomAdjustEvent>& f);
};

struct AdjustSettingsData {
  static constexpr const char* kAssetName = "AdjustSettingsData";

  bool enableAdjust = false;
  std::string adjustCSV;  // the editor's import file; not read at run time
  // When true the wrapper never starts the SDK itself.
  bool startManually = true;
  // The app token (a credential). KobuAdjust::kAppTokenVariable in the environment, when set,
  // takes its place, so a build can ship without it.
  std::string appToken;
  // In the asset as the member name ("Sandbox", "Production") or its number.
  sdk::adjust::AdjustEnvironment environment = sdk::adjust::AdjustEnvironment::Sandbox;
  // In the asset as the member name ("Verbose" ... "Suppress") or its number.
  sdk::adjust::AdjustLogLevel logLevel = sdk::adjust::AdjustLogLevel::Info;
  bool sendInBackground = false;
  bool launchDeferredDeeplink = true;
  bool costDataInAttribution = false;
  bool linkMe = false;
  std::string defaultTracker;
  bool preinstallTracking = false;
  std::string preinstallFilePath;
  // Apple-only options.
  bool adServices = true;
  bool idfaReading = true;
  bool skanAttribution = true;
  std::vector<CustomAdjustEvent> CustomAdjustEvents;

  static void Fields(engine::FieldSet<AdjustSettingsData>& f);
};

}  // namespace KobuToolKit
