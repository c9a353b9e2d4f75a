/*
 * Gives the box area's world shape, with half extents from the scaled size.
 */
#include "platform/physics/BoxCollider2D.hpp"

namespace platform {

WorldArea BoxCollider2D::WorldShape() const {
  return {.centre = WorldCentre(), .angleRadians = WorldAngle(), .halfExtents = 0.5f * size * WorldScale()};
}

}  // namespace platform
