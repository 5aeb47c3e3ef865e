// Adding to counters that come back from the preference store or a file: a stored value may
// already sit at the limit of its type (a tampered or damaged store), and overflowing a
// signed integer is undefined, so the sum stops at the limit instead.
#pragma once

#include <cstdint>
#include <limits>

namespace KobuToolKit {

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace KobuToolKit
