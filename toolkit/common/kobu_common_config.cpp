/*
 * Keeps three address lists in one static object, built on first use, and answers with the first
 * list that is not empty: override, then settings, then built-in.
 */
#include "toolkit/common/kobu_common_config.h"

namespace KobuToolKit {
namespace {

struct Domains {
  // Nothing here changes this list, so DomainsCheckInternet has an address to fall back on even
  // when both other lists are empty.
  std::vector<std::string> builtIn{std::string(KobuCommonConfig::kDefaultDomainCheckInternet)};
  std::vector<std::string> fromSettings;
  std::vector<std::string> overridden;
};

Domains& D() {
  static Domains d;
  return d;
}

}  // namespace

const std::vector<std::string>& KobuCommonConfig::DomainsCheckInternet() {
  if (!D().overridden.empty()) return D().overridden;
  if (!D().fromSettings.empty()) return D().fromSettings;
  return D().builtIn;
}

void KobuCommonConfig::OverrideDomainsCheckInternet(std::vector<std::string> domains) {
  D().overridden = std::move(domains);
}

void KobuCommonConfig::UseDomainsFromSettings(std::vector<std::string> domains) {
  D().fromSettings = std::move(domains);
}

}  // namespace KobuToolKit
