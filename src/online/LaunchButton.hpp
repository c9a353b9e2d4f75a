#pragma once
// The power slider of the online match: fires the local player's shot with the slider's power.
#include "shot/PowerSliderBase.hpp"

namespace online {

class LaunchButton : public shot::PowerSliderBase {
 public:
  static constexpr float kMaxVelocity = 30.0f;

  void LaunchBall() override;
};

}  // namespace online
