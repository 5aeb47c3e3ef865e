/*
 * Binds each key of the settings asset to the struct member it fills, as one chain of key and
 * member-pointer pairs.
 */
#include "toolkit/common/common_settings.h"

namespace KobuToolKit {

// A member missing from this chain is not bound to the asset. The keys are spelled separately from
// the members, so renaming a member leaves its key as it was.
void CommonSettings::Fields(engine::FieldSet<CommonSettings>& f) {
  f("GameID", &CommonSettings::GameID)("BuildInforUrl", &CommonSettings::BuildInforUrl)(
      "EnableProductBuild", &CommonSettings::EnableProductBuild)(
      "DisableAllDebugMode", &CommonSettings::DisableAllDebugMode)(
      "DisableAllDebugLog", &CommonSettings::DisableAllDebugLog)(
      "DisableInGameDebug", &CommonSettings::DisableInGameDebug)(
      "PolicyLink", &CommonSettings::PolicyLink)("TermOfService", &CommonSettings::TermOfService)(
      "PackageNameIOS", &CommonSettings::PackageNameIOS)(
      "CustomNameBuild", &CommonSettings::CustomNameBuild)("CustomPathBuild",
                                                           &CommonSettings::CustomPathBuild)(
      "EnableCheckNetworkReachability", &CommonSettings::EnableCheckNetworkReachability)(
      "EnableCheckInternetConnection", &CommonSettings::EnableCheckInternetConnection)(
      "IntervalCheckConnection", &CommonSettings::IntervalCheckConnection)(
      "DomainsCheckInternet", &CommonSettings::DomainsCheckInternet);
}

}  // namespace KobuToolKit
