#include "engine/platform/network.h"

#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <mutex>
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

// The OS's answer, listed again only after the kernel announced a change of links or
// addresses (as a phone's connectivity callbacks do): listing the interfaces costs a round
// trip through the kernel, hearing that nothing changed costs one empty read. Without the
// kernel's announcements (no netlink socket), every question lists the interfaces.
class LinkWatch {
 public:
  LinkWatch() {
    fd_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd_ < 0) return;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~LinkWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  LinkWatch(const LinkWatch&) = delete;
  LinkWatch& operator=(const LinkWatch&) = delete;

  NetworkReachability Reachability() {
    const std::lock_guard lock(mutex_);
    // Subscribed before the first listing, so no change can fall between the two.
    if (!known_ || Announced()) {
      answer_ = Network::Classify(Network::Interfaces());
      known_ = true;
    }
    return answer_;
  }

 private:
  // Drains the announcements; true when there was any (or some were lost).
  bool Announced() {
    if (fd_ < 0) return true;
    bool any = false;
    std::array<char, 8192> buffer{};
    for (;;) {
      const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (n > 0) {
        any = true;
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && errno == ENOBUFS) {
        any = true;  // the queue overflowed: something changed, we do not know what
      } else {
        return any;
      }
    }
  }

  std::mutex mutex_;
  int fd_ = -1;
  bool known_ = false;
  NetworkReachability answer_ = NetworkReachability::NotReachable;
};

}  // namespace

NetworkReachability Network::Reachability() {
  if (gOverride) return *gOverride;
  static LinkWatch watch;
  return watch.Reachability();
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
