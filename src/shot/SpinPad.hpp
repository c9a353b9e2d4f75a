#pragma once
// The arithmetic of the spin picker: how far the dot may travel and what spin its offset means.
#include "platform/core/VecMath.hpp"

namespace shot {

class SpinPad {
 public:
  SpinPad() = delete;

  // The pointer's point held within kReach (times the picker's drawn scale) of the picker's
  // centre, in the pointer's direction. The dot keeps the centre's height: the reach is measured
  // in the table plane.
  static platform::Vec3 HoldDot(platform::Vec3 pointer, platform::Vec3 centre, float scale = 1.0f);

  // The spin offset (a velocity subtracted at the first ball contact) for the indicator's
  // displacement from rest in the picker's own plane (x to the right, y up on screen).
  static platform::Vec3 OffsetFor(platform::Vec2 indicatorDisplacement);

  static constexpr float kReach = 1.65f;
  static constexpr float kUnitsPerSpeed = 20.0f;
};

}  // namespace shot
