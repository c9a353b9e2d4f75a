/*
 * Derives the box from the two ends of the line: the length goes along local x, and the midpoint
 * becomes the centre.
 */
#include "shot/LineBox.hpp"

#include "shot/AimGeometry.hpp"

namespace shot {

LineBox LineBox::Along(platform::Vec3 start, platform::Vec3 end, float depth) {
  // Yaw counts the opposite way to HeadingDegrees, hence the minus: a line towards +z has heading
  // 90 and yaw -90.
  return {.size = {glm::length(end - start), kHeight, depth},
          .centre = (start + end) * 0.5f,
          .yawDegrees = -AimGeometry::HeadingDegrees(start, end)};
}

}  // namespace shot
