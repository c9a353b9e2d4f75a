#include "ai/ShotNoise.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/solver/CueStrike.hpp"

namespace ai {

double ShotNoise::Unit() { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }

// Box-Muller; one draw per call keeps the sequence simple to reason about.
double ShotNoise::Normal() {
  const double u = 1.0 - Unit();
  const double v = Unit();
  return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

Shot ShotNoise::Perturb(const Shot& meant, const LevelSettings& level) {
  Shot played = meant;
  played.heading += Normal() * level.angleNoiseDegrees * std::numbers::pi / 180.0;
  played.speed = std::clamp(meant.speed * (1.0 + Normal() * level.speedNoise), 0.0, Shot::kMaxSpeed);
  // An untouched spin pad strikes the centre, steady hand or not.
  if (meant.tipX == 0.0 && meant.tipY == 0.0) return played;
  played.tipX += Normal() * level.spinNoise * Shot::kMiscue;
  played.tipY += Normal() * level.spinNoise * Shot::kMiscue;
  return platform::CueStrike::Limited(played);
}

}  // namespace ai
