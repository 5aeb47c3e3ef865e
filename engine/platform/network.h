// Whether the device can reach a network, as the operating system reports it. This says a
// link is up, not that a server answers: callers that need the internet still probe it.
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

// One interface address as the OS lists it (an interface with several addresses appears
// once per address).
struct NetworkInterface {
  std::string name;
  bool up = false;
  bool running = false;
  bool loopback = false;
  bool hasIpAddress = false;  // an IPv4 or IPv6 address, not just a link-layer entry
};

class Network {
 public:
  // The override when one is set, else Classify(Interfaces()).
  static NetworkReachability Reachability();
  // Fixes what Reachability reports (tests, the sandbox's offline mode); nullopt returns
  // to asking the OS.
  static void SetOverride(std::optional<NetworkReachability> reachability);
  static std::optional<NetworkReachability> Override();

  // The interfaces of this machine; empty (logged) when the OS cannot list them.
  static std::vector<NetworkInterface> Interfaces();
  // Reachable when some non-loopback interface is up, running and has an IP address; via
  // the local area when any such interface is not a cellular modem (wwan*, ppp*, rmnet*,
  // wwp*), since a phone prefers Wi-Fi when both are up.
  static NetworkReachability Classify(const std::vector<NetworkInterface>& interfaces);
};

}  // namespace engine
