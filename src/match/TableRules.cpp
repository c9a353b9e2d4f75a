/*
 * Holds the speed test for a moving ball and the choice of cloth by exact wager.
 */
#include "match/TableRules.hpp"

#include <cmath>

namespace match {

bool TableRules::IsMoving(platform::Vec3 velocity) {
  return std::abs(velocity.x) > kStillSpeed || std::abs(velocity.y) > kStillSpeed || std::abs(velocity.z) > kStillSpeed;
}

// With the default tiers, 500 and 20000 both give red, while 501 gives keep.
Cloth TableRules::ClothFor(std::int32_t wage, const WageTiers& tiers) {
  if (wage == tiers.wage1) return Cloth::blue;
  if (wage == tiers.wage2) return Cloth::red;
  if (wage == tiers.wage3 || wage == tiers.wage4) return Cloth::green;
  if (wage == tiers.wage5 || wage == tiers.wage6) return Cloth::red;
  return Cloth::keep;
}

}  // namespace match
