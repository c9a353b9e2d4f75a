/*
 * Gives the circle area's world shape; the larger axis scale sizes the radius, so it stays a
 * circle.
 */
#include "platform/physics/CircleCollider2D.hpp"

#include <algorithm>

namespace platform {

WorldArea CircleCollider2D::WorldShape() const {
  const Vec2 scale = WorldScale();
  return {.centre = WorldCentre(), .radius = radius * std::max(scale.x, scale.y), .circle = true};
}

}  // namespace platform
