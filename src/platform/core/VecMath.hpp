#pragma once
// Small vector rules of the game's own on top of glm.
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kDegToRad = 1.0f / 57.29578f;

// A zero (or nearly zero) vector normalises to zero instead of NaN.
inline Vec3 SafeNormalize(Vec3 v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : Vec3(0.0f);
}
inline Vec2 SafeNormalize(Vec2 v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : Vec2(0.0f);
}

inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Euler angles in degrees applied in the order z, x, y (yaw about the vertical axis last).
Quat QuatFromEulerDegrees(Vec3 degrees);
Vec3 EulerDegreesFromQuat(Quat q);

}  // namespace platform
