#pragma once
// One seedable generator per device, so a test or a bot run can fix every draw.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed'b1a7'0000'0001ULL) : engine(seed) {}
  void Seed(std::uint64_t seed) { engine.seed(seed); }
  // Uniform in [minInclusive, maxExclusive); an empty range returns minInclusive.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1).
  double Unit();

 private:
  std::mt19937_64 engine;
};

}  // namespace platform
