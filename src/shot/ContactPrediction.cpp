#include "shot/ContactPrediction.hpp"

#include <algorithm>
#include <cmath>

namespace shot {

using platform::Vec2;

namespace {

// Unsigned angle in degrees; a zero vector gives 0.
float AngleBetween(Vec2 a, Vec2 b) {
  const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (lengths < 1e-15f) return 0.0f;
  return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * platform::kRadToDeg;
}

}  // namespace

ContactPrediction ContactPrediction::Predict(Vec2 aim, Vec2 ghost, Vec2 target) {
  const Vec2 centres = ghost - target;
  const float squared = glm::dot(centres, centres);
  ContactPrediction result;
  // Concentric centres have no line of centres: all the motion stays with the cue ball.
  result.objectBall = squared > 1e-12f ? (glm::dot(aim, centres) / squared) * centres : Vec2(0.0f);
  result.cueBall = aim - result.objectBall;
  result.farSide = AngleBetween(centres, aim) < kFarSideDegrees;
  return result;
}

}  // namespace shot
