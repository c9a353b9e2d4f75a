/*
 * Limits the spin dot's travel and turns its offset into a cue tip offset.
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

// In ball radii: a displacement of 0.825 gives 0.5.
platform::Vec2 SpinPad::TipFor(platform::Vec2 indicatorDisplacement) { return indicatorDisplacement / kBallRadius; }

}  // namespace shot
