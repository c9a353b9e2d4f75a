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
  // The material both matches dress their cloth in: the tier's colour, blue outside the tiers.
  template <class Material>
  static const Material& ClothMaterial(Cloth cloth, const Material& blue, const Material& red, const Material& green) {
    if (cloth == Cloth::red) return red;
    if (cloth == Cloth::green) return green;
    return blue;
  }
};

}  // namespace match
