/*
 * Turns a pointer position into a dot position, and the indicator's displacement into a spin
 * offset.
 */
#include "shot/SpinPad.hpp"

namespace shot {

using platform::Vec3;

Vec3 SpinPad::HoldDot(Vec3 pointer, Vec3 centre, float scale) {
  const Vec3 away{pointer.x - centre.x, 0.0f, pointer.z - centre.z};
  const float reach = kReach * scale;
  if (glm::length(away) <= reach) return centre + away;
  return centre + platform::SafeNormalize(away) * reach;
}

Vec3 SpinPad::OffsetFor(platform::Vec2 indicatorDisplacement) {
  // A displacement of (10, 5) gives (0, -0.5, -0.25).
  return {0.0f, -indicatorDisplacement.x / kUnitsPerSpeed, -indicatorDisplacement.y / kUnitsPerSpeed};
}

}  // namespace shot
