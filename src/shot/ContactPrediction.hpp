#pragma once
// Where the two balls go when the cue ball arrives at the ghost ball and strikes an object ball:
// the aim direction split along the line of centres (object ball) and across it (cue ball).
#include "platform/core/VecMath.hpp"

namespace shot {

struct ContactPrediction {
  platform::Vec2 objectBall{0.0f};  // along the line of centres
  platform::Vec2 cueBall{0.0f};     // what is left: the deflection
  // The ghost ball lies on the far side of the object ball, where the cue ball cannot reach it.
  bool farSide = false;

  // aim: the aim direction; ghost and target: the two centres, all as (x, z).
  static ContactPrediction Predict(platform::Vec2 aim, platform::Vec2 ghost, platform::Vec2 target);

  static constexpr float kFarSideDegrees = 70.0f;
};

}  // namespace shot
