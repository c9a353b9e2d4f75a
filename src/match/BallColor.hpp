#pragma once
// Ball colours and groups, shared by the online and the offline match. An object ball is one
// (colour, kind) pair; the cue ball is white and the black ball black.
#include <cstdint>

namespace match {

enum class BallColor : std::int32_t {
  blue = 0,
  brown = 1,
  green = 2,
  orange = 3,
  purple = 4,
  red = 5,
  yellow = 6,
  white = 7,
  black = 8,
};

// The seven colours that come as one solid and one stripe, in rack order.
inline constexpr BallColor kGroupColors[] = {BallColor::blue,   BallColor::brown, BallColor::green, BallColor::orange,
                                             BallColor::purple, BallColor::red,   BallColor::yellow};

}  // namespace match
