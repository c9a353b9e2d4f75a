/*
 * Converts between Euler angles in degrees and quaternions, applying z, then x, then y, and brings
 * the angles it reads back into one positive turn.
 */
#include "platform/core/VecMath.hpp"

#include <cmath>

namespace platform {

Quat QuatFromEulerDegrees(Vec3 degrees) {
  const Vec3 r = degrees * kDegToRad;
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

namespace {
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  return d < 0.0f ? d + 360.0f : d;
}
}  // namespace

Vec3 EulerDegreesFromQuat(Quat q) {
  // Inverse of qy * qx * qz: read the rotation matrix of the y-x-z product.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Column-major: m[col][row].
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  if (std::fabs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x at 90 or -90 degrees, y and z turn about the same line, so z stays 0 and y takes
    // both: (90, 50, 20) comes back as (90, 30, 0).
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

}  // namespace platform
