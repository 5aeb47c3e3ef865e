/*
 * Derives a device id by reading the Android ID through the engine's bridge, reducing it to ASCII
 * bytes, hashing those with MD5 and upper-casing the hex. The text overload of CalculateMD5Hash
 * goes through the same byte reduction before it calls the span overload. Nothing is cached, so
 * each call asks the bridge again.
 */
#include "toolkit/common/device_utility.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/service_scope.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/md5.h"

namespace KobuToolKit {
namespace {

constexpr std::uint8_t kQuestionMark = 63;

// The length of the UTF-8 sequence that starts at `at` and how many UTF-16 units its
// character takes; {1, 1} for a byte that cannot start a well-formed sequence.
std::pair<std::size_t, int> Sequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  // C0, C1 and F5 upward are left out, because no well-formed sequence starts with them.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  // A sequence cut short by the end of the text counts as one bad byte; this test also keeps the
  // reads below in bounds.
  if (length == 0 || at + length > text.size()) return {1, 1};
  for (std::size_t i = 1; i < length; ++i) {
    // Only the lead byte is given up, so the next one is looked at afresh: E2 41 yields '?' and
    // then 'A'.
    if ((byte(at + i) & 0xC0) != 0x80) return {1, 1};
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not well formed.
  const unsigned char second = byte(at + 1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
    return {1, 1};
  }
  return {length, length == 4 ? 2 : 1};
}

}  // namespace

std::string DeviceUtility::GetTestDeviceId() {
  // The byte vector is a temporary that lives to the end of this statement, so the span over it
  // stays valid during the hash.
  std::string id = CalculateMD5Hash(std::span<const std::uint8_t>(GetASCIIBytes(GetAndroidId())));
  std::transform(id.begin(), id.end(), id.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return id;
}

std::string DeviceUtility::GetAndroidId() {
  engine::AndroidBridge* bridge = engine::Service<engine::AndroidBridge>::TryCurrent();
  if (bridge == nullptr) {
    engine::Log::Error("DeviceUtility: no Android bridge is in use, so there is no Android ID");
    return {};
  }
  return bridge->SecureAndroidId();
}

std::vector<std::uint8_t> DeviceUtility::GetASCIIBytes(std::string_view str) {
  std::vector<std::uint8_t> bytes;
  // Enough for any text, as a character never yields more bytes than its UTF-8 form has.
  bytes.reserve(str.size());
  for (std::size_t i = 0; i < str.size();) {
    const auto c = static_cast<unsigned char>(str[i]);
    if (c < 0x80) {
      bytes.push_back(c);
      ++i;
      continue;
    }
    const auto [length, units] = Sequence(str, i);
    // Adds one mark per UTF-16 unit: C3 A9 gives one '?', a four-byte character gives two.
    bytes.insert(bytes.end(), static_cast<std::size_t>(units), kQuestionMark);
    i += length;
  }
  return bytes;
}

std::string DeviceUtility::CalculateMD5Hash(std::string_view input) {
  return CalculateMD5Hash(std::span<const std::uint8_t>(GetASCIIBytes(input)));
}

std::string DeviceUtility::CalculateMD5Hash(std::span<const std::uint8_t> input) {
  return engine::Md5Hex(
      std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
}

}  // namespace KobuToolKit
