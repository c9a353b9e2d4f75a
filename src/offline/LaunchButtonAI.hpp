#pragma once
// The power slider of the match against the computer: fires the human seat's shot.
#include "shot/PowerSliderBase.hpp"

namespace offline {

class LaunchButtonAI : public shot::PowerSliderBase {
 public:
  // The first seat with isLocal is asked to LaunchBall (it refuses unless it may shoot).
  void LaunchBall() override;
  // On the curve up to the human seat's top speed.
  float SpeedFor(float value) const override;
  // The first seat with isLocal is asked to GiveNextTurn; for scene bindings only.
  void GiveNextTurn();
};

}  // namespace offline
