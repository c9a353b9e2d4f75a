/*
 * Pulls a point into the table rectangle, treating x and z separately and leaving its height
 * alone.
 */
#include "shot/TableBounds.hpp"

namespace shot {

platform::Vec3 TableBounds::Clamp(platform::Vec3 point) const {
  if (point.x < xLeft) {
    point.x = xLeft;
  } else if (point.x > xRight) {
    point.x = xRight;
  }
  if (point.z > yUp) {
    point.z = yUp;
  } else if (point.z < yDown) {
    point.z = yDown;
  }
  return point;
}

}  // namespace shot
