#pragma once
// Table facts that the online and the offline table read the same way: when a ball counts as
// moving, and which cloth a wager selects.
#include <cstdint>

#include "platform/core/VecMath.hpp"

namespace match {

enum class Cloth { keep, blue, red, green };

struct WageTiers {
  std::int32_t wage1 = 100;
  std::int32_t wage2 = 500;
  std::int32_t wage3 = 1000;
  std::int32_t wage4 = 5000;
  std::int32_t wage5 = 20000;
  std::int32_t wage6 = 50000;
};

class TableRules {
 public:
  // Strictly above this on any axis, vertical included, a ball is moving.
  static constexpr float kStillSpeed = 0.02f;

  static bool IsMoving(platform::Vec3 velocity);
  // `keep` for a wager outside the six tiers.
  static Cloth ClothFor(std::int32_t wage, const WageTiers& tiers);
};

}  // namespace match
