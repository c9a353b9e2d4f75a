#include "shot/SpinPad.hpp"

namespace shot {

using platform::Vec3;

Vec3 SpinPad::HoldDot(Vec3 pointer, Vec3 centre) {
  const Vec3 away = pointer - centre;
  if (glm::length(away) <= kReach) return pointer;
  return centre + platform::SafeNormalize(away) * kReach;
}

Vec3 SpinPad::OffsetFor(Vec3 indicatorDisplacement) {
  return {0.0f, -indicatorDisplacement.x / kUnitsPerSpeed, -indicatorDisplacement.y / kUnitsPerSpeed};
}

}  // namespace shot
