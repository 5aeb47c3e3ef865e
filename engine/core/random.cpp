/*
 * Keeps one generator state for the program; all draws go through NextBits, which advances it.
 * Without a seed it starts from a fixed constant, so such runs repeat too. What comes next depends
 * on the last Seed or SetState and the number of draws since.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64.
Random::State& Current() {
  static Random::State state = [] {
    Random::State s{};
    std::uint64_t x = 0x853c49e6748fea9bULL;
    for (auto& v : s.s) {
      x += 0x9e3779b97f4a7c15ULL;
      std::uint64_t z = x;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
      v = z ^ (z >> 31);
    }
    return s;
  }();
  return state;
}

std::uint64_t Rotl(std::uint64_t x, int k) {
  // k must be 1 to 63, since a shift by 64 is undefined.
  return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  for (auto& v : Current().s) {
    x += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    v = z ^ (z >> 31);
  }
}

std::uint64_t Random::NextBits() {
  std::uint64_t* s = Current().s;
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits first: the full int range spans 4294967295, which overflows int.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // The limit is the largest multiple of span that fits. For span 10 the top six 64-bit values are
  // redrawn; keeping them would favour the remainders 0 to 5.
  std::uint64_t r;
  do {
    r = NextBits();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so both ends are reachable.
  return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random::State Random::GetState() {
  return Current();
}
void Random::SetState(const State& state) {
  Current() = state;
}

}  // namespace engine
