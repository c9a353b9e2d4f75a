#pragma once
// The game's break as the computer sees it: the fifteen balls on TableGeometry::RackSpots (the
// black in the middle of the third row), then the cue ball on the head spot, in the order the
// table piece builds them (the solver settles contacts at one instant in that order).
#include "ai/TableState.hpp"

namespace testing_support {

ai::TableState BreakRack();

}  // namespace testing_support
