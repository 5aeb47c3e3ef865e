// The device's identity as the ad networks' test-device lists want it, and MD5 text helpers.
// The Android ID comes from the engine's Android bridge in use (the composition root opens an
// engine::ServiceScope<engine::AndroidBridge> over the one it owns). Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AndroidBridge;
}

namespace KobuToolKit {

class DeviceUtility {
 public:
  // Upper-case MD5 hex of the ASCII bytes of the Android ID: the id the ad SDKs print for
  // this device.
  static std::string GetTestDeviceId();
  // The secure Android ID; empty (logged) when no bridge is in use, as off Android.
  static std::string GetAndroidId();
  // One byte per UTF-16 unit of the UTF-8 text `str`: the unit itself below 128, else 63
  // ('?'). A character beyond the basic plane is two units, so two bytes; a byte that is
  // not valid UTF-8 counts as one unit.
  static std::vector<std::uint8_t> GetASCIIBytes(std::string_view str);
  // Lower-case MD5 hex: of the text's ASCII bytes (as GetASCIIBytes), or of the bytes given.
  // Empty (logged by the engine) when the crypto library refuses MD5.
  static std::string CalculateMD5Hash(std::string_view input);
  static std::string CalculateMD5Hash(std::span<const std::uint8_t> input);
};

}  // namespace KobuToolKit
