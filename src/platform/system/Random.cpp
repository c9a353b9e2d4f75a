#include "platform/system/Random.hpp"

namespace platform {

// Written out rather than using the standard distributions, whose results differ between
// standard libraries: the same seed should give the same match everywhere.
int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw = engine();
  while (draw >= limit) draw = engine();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

double Random::Unit() { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + static_cast<float>(Unit()) * (maxInclusive - minInclusive);
}

}  // namespace platform
