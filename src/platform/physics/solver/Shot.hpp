#pragma once
// A shot as the cue plays it: the cue's heading in the table plane, the cue ball's speed just
// after the strike, and where the tip meets the ball's face. CueStrike turns it into the cue
// ball's velocity and spin; every caller (both matches, the computer, the room service) shoots
// through that one function.
namespace platform {

struct Shot {
  // Radians from +x towards +z.
  double heading = 0.0;
  // World units per second, at most kMaxSpeed.
  double speed = 0.0;
  // The tip's offset from the centre of the ball's face, as fractions of its radius: side (right
  // of the cue as the top-down screen shows the table, x to the right and z up) and height (above
  // the centre gives follow, below it draw). Within the miscue limit: tipX² + tipY² ≤ kMiscue².
  double tipX = 0.0;
  double tipY = 0.0;

  // 12 m/s, a real break (a unit is 0.1905 m).
  static constexpr double kMaxSpeed = 63.0;
  // Farther from the centre than half the radius the tip slips off the ball.
  static constexpr double kMiscue = 0.5;
};

}  // namespace platform
