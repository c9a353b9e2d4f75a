/*
 * Both functions work on the base's size alone, so the knob's travel scales with the base.
 */
#include "shot/JoystickMath.hpp"

namespace shot {

using platform::Vec2;
using platform::Vec3;

Vec3 JoystickMath::Direction(Vec2 local, Vec2 size, Vec2 pivot) {
  // An empty base would divide by zero below; it gives no direction instead.
  if (size.x <= 0.0f || size.y <= 0.0f) return Vec3(0.0f);
  const Vec2 fraction = local / size;
  // Moves the zero to the middle of the base. With pivot 0 the middle has fraction 0.5, and 2 *
  // 0.5 - 1 = 0; with pivot 1 it has -0.5, and 2 * -0.5 + 1 = 0.
  const float shiftX = pivot.x == 1.0f ? 1.0f : -1.0f;
  const float shiftY = pivot.y == 1.0f ? 1.0f : -1.0f;
  Vec3 direction{2.0f * fraction.x + shiftX, 2.0f * fraction.y + shiftY, 0.0f};
  // Only longer directions are cut: a corner (1, 1) becomes about (0.71, 0.71).
  if (glm::length(direction) > 1.0f) direction = glm::normalize(direction);
  return direction;
}

Vec2 JoystickMath::KnobPosition(Vec3 direction, Vec2 size) {
  return {direction.x * size.x / 3.0f, direction.y * size.y / 3.0f};
}

}  // namespace shot
