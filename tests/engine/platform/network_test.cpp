/*
 * Checks how a list of network interfaces becomes one reachability value, and how a forced value
 * replaces the system's answer. Classification is tested on hand-made lists, so those results
 * don't depend on the machine; the override test compares with the machine's real state.
 */
#include "engine/platform/network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using R = NetworkReachability;

// Starts from an interface that counts as connected; the tests then switch one property at a time.
NetworkInterface Up(std::string name) {
  return {std::move(name), true, true, false, true};
}

TEST(NetworkTest, ClassifiesWhatTheSystemListsAsAPhoneWould) {
  NetworkInterface loopback = Up("lo");
  loopback.loopback = true;
  NetworkInterface down = Up("eth0");
  down.up = false;
  NetworkInterface noCarrier = Up("wlan0");
  noCarrier.running = false;
  NetworkInterface linkLayerOnly = Up("eth1");
  linkLayerOnly.hasIpAddress = false;

  struct Case {
    std::string name;
    std::vector<NetworkInterface> interfaces;
    R expected;
  };
  // With both kinds of link up, the local network wins over the carrier. A cable that is down
  // doesn't count, so the modem beside it decides.
  const std::vector<Case> cases = {
      {"nothing listed", {}, R::NotReachable},
      {"loopback only", {loopback}, R::NotReachable},
      {"cable unplugged, Wi-Fi off", {loopback, down, noCarrier}, R::NotReachable},
      {"up without an address", {linkLayerOnly}, R::NotReachable},
      {"wired", {loopback, Up("eth0")}, R::ReachableViaLocalArea},
      {"Wi-Fi", {Up("wlp3s0")}, R::ReachableViaLocalArea},
      {"mobile modem", {loopback, Up("wwan0")}, R::ReachableViaCarrier},
      {"tethered over PPP", {Up("ppp0")}, R::ReachableViaCarrier},
      {"modem and Wi-Fi", {Up("rmnet0"), Up("wlan0")}, R::ReachableViaLocalArea},
      {"modem and a dead cable", {down, Up("wwp0s20")}, R::ReachableViaCarrier},
  };
  for (const Case& c : cases) EXPECT_EQ(Network::Classify(c.interfaces), c.expected) << c.name;
}

TEST(NetworkTest, OverrideWinsUntilCleared) {
  // Taken before an override is set, to compare with after clearing; this expects the machine's
  // interfaces to stay the same during the test.
  const R fromSystem = Network::Classify(Network::Interfaces());
  for (const R forced : {R::NotReachable, R::ReachableViaCarrier, R::ReachableViaLocalArea}) {
    Network::SetOverride(forced);
    EXPECT_EQ(Network::Reachability(), forced);
  }
  Network::SetOverride(std::nullopt);
  EXPECT_EQ(Network::Override(), std::nullopt);
  EXPECT_EQ(Network::Reachability(), fromSystem);
}

}  // namespace
}  // namespace engine
