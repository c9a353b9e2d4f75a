#pragma once
// The thin box laid along the guide line so that object balls notice the line passing through.
#include "platform/core/VecMath.hpp"

namespace shot {

struct LineBox {
  platform::Vec3 size{0.0f};
  platform::Vec3 centre{0.0f};
  float yawDegrees = 0.0f;  // about the vertical axis; carries local +x onto the line

  static LineBox Along(platform::Vec3 start, platform::Vec3 end, float depth);

  static constexpr float kHeight = 0.02f;
};

}  // namespace shot
