#pragma once
// How a called pocket shows: green on the caller's screen, red on the other player's, both faint
// (alpha 80 of 255) so the pocket shows through.
#include "platform/render/Painter.hpp"

namespace match {

struct CallColors {
  static constexpr platform::Color kCaller{0.0f, 1.0f, 0.0f, 80.0f / 255.0f};
  static constexpr platform::Color kOther{1.0f, 0.0f, 0.0f, 80.0f / 255.0f};
};

}  // namespace match
