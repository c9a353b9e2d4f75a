#pragma once
// A shot as the computer plays it through the launcher: the cue's heading, the cue ball's speed
// and the tip's offset on the ball, the same shot a person plays with the aim, the power slider
// and the spin pad, struck by the same CueStrike.
#include "platform/physics/solver/Shot.hpp"

namespace ai {

using Shot = platform::Shot;

}  // namespace ai
