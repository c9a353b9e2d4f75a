/*
 * Tests each axis alone, so 0.015 on two axes, about 0.021 overall, is still.
 */
#include "match/TableRules.hpp"

#include <cmath>

namespace match {

bool TableRules::IsMoving(platform::Vec3 velocity) {
  return std::abs(velocity.x) > kStillSpeed || std::abs(velocity.y) > kStillSpeed || std::abs(velocity.z) > kStillSpeed;
}

}  // namespace match
