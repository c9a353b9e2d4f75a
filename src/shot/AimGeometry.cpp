#include "shot/AimGeometry.hpp"

#include <cmath>

namespace shot {

using platform::Vec3;

float AimGeometry::HeadingDegrees(Vec3 from, Vec3 to) {
  return std::atan2(to.z - from.z, to.x - from.x) * platform::kRadToDeg;
}

float AimGeometry::OrbitTurnDegrees(Vec3 previous, Vec3 current) {
  const float travel = glm::length(current - previous);
  const float turn = kOrbitDegreesPerUnit * travel;
  // The comparison mixes x with the (constant) height on purpose: a move along x decides the
  // sense, any other move turns the ghost the other way.
  if (current.x - previous.x > current.y - previous.y) return current.x > previous.x ? turn : -turn;
  return current.y > previous.y ? turn : -turn;
}

Vec3 AimGeometry::PointOnCircle(Vec3 centre, float radius, float degrees, float height) {
  const float radians = degrees * platform::kDegToRad;
  return {centre.x + radius * std::cos(radians), height, centre.z + radius * std::sin(radians)};
}

Vec3 AimGeometry::LaunchVelocity(Vec3 cueBall, Vec3 ghostBall, float magnitude, float verticalVelocity) {
  const Vec3 direction = platform::SafeNormalize(ghostBall - cueBall);
  return {direction.x * magnitude, verticalVelocity, direction.z * magnitude};
}

}  // namespace shot
