/*
 * Stateless aiming arithmetic in the x–z plane, where y is height.
 */
#include "shot/AimGeometry.hpp"

#include <cmath>

namespace shot {

using platform::Vec3;

float AimGeometry::HeadingDegrees(Vec3 from, Vec3 to) {
  return std::atan2(to.z - from.z, to.x - from.x) * platform::kRadToDeg;
}

Vec3 AimGeometry::LaunchVelocity(Vec3 cueBall, Vec3 ghostBall, float magnitude, float verticalVelocity) {
  // The unit vector is taken in all three axes, so the horizontal speed equals the magnitude only
  // when both centres have the same height.
  const Vec3 direction = platform::SafeNormalize(ghostBall - cueBall);
  return {direction.x * magnitude, verticalVelocity, direction.z * magnitude};
}

Vec3 AimGeometry::TurnedAbout(Vec3 centre, Vec3 point, float degrees) {
  const float radians = degrees * platform::kDegToRad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // Turning (1, 0, 0) by 90 degrees about the origin gives (0, 0, 1).
  const Vec3 arm = point - centre;
  return {centre.x + arm.x * c - arm.z * s, point.y, centre.z + arm.x * s + arm.z * c};
}

}  // namespace shot
