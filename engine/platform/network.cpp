#include "engine/platform/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

std::optional<NetworkReachability> gOverride;

// Names Linux gives to mobile-broadband links (USB modems, phone tethering over PPP,
// Qualcomm's rmnet).
constexpr std::array<std::string_view, 4> kCarrierPrefixes = {"wwan", "ppp", "rmnet", "wwp"};

bool IsCarrier(std::string_view name) {
  for (const std::string_view prefix : kCarrierPrefixes) {
    if (name.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

NetworkReachability Network::Reachability() {
  if (gOverride) return *gOverride;
  return Classify(Interfaces());
}

void Network::SetOverride(std::optional<NetworkReachability> reachability) {
  gOverride = reachability;
}

std::optional<NetworkReachability> Network::Override() {
  return gOverride;
}

std::vector<NetworkInterface> Network::Interfaces() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) {
    Log::Warning("network: cannot list interfaces: {}", std::generic_category().message(errno));
    return {};
  }
  std::vector<NetworkInterface> interfaces;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    NetworkInterface item;
    item.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
    item.up = (entry->ifa_flags & IFF_UP) != 0;
    item.running = (entry->ifa_flags & IFF_RUNNING) != 0;
    item.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    item.hasIpAddress = family == AF_INET || family == AF_INET6;
    interfaces.push_back(std::move(item));
  }
  ::freeifaddrs(list);
  return interfaces;
}

NetworkReachability Network::Classify(const std::vector<NetworkInterface>& interfaces) {
  NetworkReachability best = NetworkReachability::NotReachable;
  for (const NetworkInterface& item : interfaces) {
    if (item.loopback || !item.up || !item.running || !item.hasIpAddress) continue;
    if (!IsCarrier(item.name)) return NetworkReachability::ReachableViaLocalArea;
    best = NetworkReachability::ReachableViaCarrier;
  }
  return best;
}

}  // namespace engine
