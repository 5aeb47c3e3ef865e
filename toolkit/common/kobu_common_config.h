// The connectivity watch's class-wide settings. KobuCommon::Initialize copies them from the
// common settings; the remote configuration may overwrite the three switches later. Main
// thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace KobuToolKit {

class KobuCommonConfig {
 public:
  // Shortest time between two probes, seconds of game time.
  static inline float MinIntervalCheckInternetConnection = 5;
  // Watch connectivity at all.
  static inline bool EnableNetworkReachable = false;
  // Also probe the internet, not only the network interface.
  static inline bool EnableInternetConnection = false;
  // Seconds between probes while the last verdict was good.
  static inline std::int32_t IntervalCheckInternetConnection = 0;

  // Used when nothing else names the probe's addresses: a highly available public page.
  static constexpr std::string_view kDefaultDomainCheckInternet = "https://www.google.com/";

  // The probe's addresses, never empty: the override when set, else the common settings'
  // list when it has one, else kDefaultDomainCheckInternet. The reference stays valid until
  // the list is changed.
  static const std::vector<std::string>& DomainsCheckInternet();
  // Addresses that take precedence over the settings, for the app's sandbox mode (its
  // loopback backend) and tests; an empty list removes the override.
  static void OverrideDomainsCheckInternet(std::vector<std::string> domains);

 private:
  friend class KobuCommon;
  static void UseDomainsFromSettings(std::vector<std::string> domains);
};

}  // namespace KobuToolKit
