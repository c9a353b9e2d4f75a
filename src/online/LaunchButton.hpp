#pragma once
// The power slider of the online match: fires the local player's shot with the slider's power.
#include "shot/PowerSliderBase.hpp"

namespace online {

class LaunchButton : public shot::PowerSliderBase {
 public:
  void LaunchBall() override;
  float SpeedFor(float value) const override;
};

}  // namespace online
