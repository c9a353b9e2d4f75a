#pragma once
// The arithmetic of the spin pad: the dot marks where the cue's tip meets the ball pictured on the
// pad, so how far it may travel is the miscue limit and its offset is the tip's.
#include "platform/core/VecMath.hpp"
#include "platform/physics/solver/Shot.hpp"

namespace shot {

class SpinPad {
 public:
  SpinPad() = delete;

  // The radius of the ball pictured on the pad, in the pad's own units.
  static constexpr float kBallRadius = 1.65f;
  // The dot goes no farther from the centre than the miscue limit.
  static constexpr float kReach = kBallRadius * static_cast<float>(platform::Shot::kMiscue);

  // The pointer's point held within kReach (times the picker's drawn scale) of the picker's
  // centre, in the pointer's direction. The dot keeps the centre's height: the reach is measured
  // in the table plane.
  static platform::Vec3 HoldDot(platform::Vec3 pointer, platform::Vec3 centre, float scale = 1.0f);

  // The tip's offset (platform::Shot's tipX, tipY) for the indicator's displacement from rest in
  // the pad's own plane (x to the right, y up on screen).
  static platform::Vec2 TipFor(platform::Vec2 indicatorDisplacement);
};

}  // namespace shot
