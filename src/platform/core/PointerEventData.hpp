#pragma once
// What a UI widget hears about the pointer: where it is (canvas pixels) and how far it moved.
#include "platform/core/VecMath.hpp"

namespace platform {

struct PointerEventData {
  Vec2 position{0.0f};
  Vec2 pressPosition{0.0f};
  Vec2 delta{0.0f};
};

}  // namespace platform
