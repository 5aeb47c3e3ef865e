// engine::Random: the one source of randomness, seedable (--seed) so runs repeat exactly.
// The sequence depends only on the seed, not on the standard library's distributions.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float Value();
  static std::uint64_t NextBits();

  struct State {
    std::uint64_t s[4];
  };
  static State GetState();
  static void SetState(const State& state);
};

}  // namespace engine
