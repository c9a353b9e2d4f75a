#pragma once
// The cue stick's stroke as both matches show it (the picture on it is the shop's economy::Cue).

namespace shot {

class CueStick {
 public:
  CueStick() = delete;

  // How far the stick draws back from the ball at full power (world units).
  static constexpr float kDrawBack = 4.0f;
};

}  // namespace shot
