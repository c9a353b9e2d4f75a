#pragma once
// The unsteadiness of a player of a level: a shot as meant becomes a shot as played, with normal
// noise on heading, speed and the tip, kept inside the ranges a person has. Seeded, so a seed gives
// the same shots on every machine (its own normal draw instead of the library's, whose algorithm
// differs between standard libraries).
#include <cstdint>
#include <random>

#include "ai/AILevels.hpp"
#include "ai/Shot.hpp"

namespace ai {

class ShotNoise {
 public:
  explicit ShotNoise(std::uint64_t seed) : engine(seed) {}

  Shot Perturb(const Shot& meant, const LevelSettings& level);
  double Normal();
  double Unit();

 private:
  std::mt19937_64 engine;
};

}  // namespace ai
