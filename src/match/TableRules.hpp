#pragma once
// Table facts that the online and the offline table read the same way: when a ball counts as
// moving, and the material a table's cloth (TableTiers) is dressed in.
#include "match/TableTiers.hpp"
#include "platform/core/VecMath.hpp"

namespace match {

class TableRules {
 public:
  // Strictly above this on any axis, vertical included, a ball is moving.
  static constexpr float kStillSpeed = 0.02f;

  static bool IsMoving(platform::Vec3 velocity);
  // The material both matches dress their cloth in.
  template <class Material>
  static const Material& ClothMaterial(Cloth cloth, const Material& blue, const Material& red, const Material& green) {
    if (cloth == Cloth::red) return red;
    if (cloth == Cloth::green) return green;
    return blue;
  }
};

}  // namespace match
