#pragma once
// A shot as the computer plays it through the launcher: the cue ball's heading in the table
// plane, its speed, and the spin offset the launcher takes off the cue ball at its first ball
// contact (the same offset a person sets on the spin pad).
#include <cmath>
#include <glm/glm.hpp>

namespace ai {

struct Shot {
  // Radians from +x towards +z.
  double heading = 0.0;
  // World units per second, at most kMaxSpeed.
  double speed = 0.0;
  // World units per second; only its z part moves the ball along the cloth.
  glm::dvec3 spin{0.0};

  static constexpr double kMaxSpeed = 30.0;
  // The spin pad's reach over its units per speed: the largest offset a person can set.
  static constexpr double kMaxSpin = 1.65 / 20.0;

  glm::dvec3 Velocity() const { return {std::cos(heading) * speed, 0.0, std::sin(heading) * speed}; }
};

}  // namespace ai
