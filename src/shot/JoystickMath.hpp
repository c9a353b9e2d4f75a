#pragma once
// The on-screen joystick: a point inside its base area becomes a direction of length at most 1,
// and the knob sits a third of the base's size along it.
#include "platform/core/VecMath.hpp"

namespace shot {

class JoystickMath {
 public:
  JoystickMath() = delete;

  // local: the pointer in the base's own rectangle coordinates; pivot: the base's pivot (0..1).
  static platform::Vec3 Direction(platform::Vec2 local, platform::Vec2 size, platform::Vec2 pivot);
  static platform::Vec2 KnobPosition(platform::Vec3 direction, platform::Vec2 size);
};

}  // namespace shot
