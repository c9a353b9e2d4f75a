#pragma once
// Measures of a path of table-plane points, for the tests of the cue ball's path.
#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/VecMath.hpp"

namespace shot_testing {

// The shortest distance from `point` to the polyline `path`.
inline float DistanceToPath(platform::Vec2 point, const std::vector<platform::Vec2>& path) {
  float nearest = std::numeric_limits<float>::max();
  for (std::size_t i = 1; i < path.size(); ++i) {
    const platform::Vec2 along = path[i] - path[i - 1];
    const float squared = glm::dot(along, along);
    const float share = squared > 0.0f ? std::clamp(glm::dot(point - path[i - 1], along) / squared, 0.0f, 1.0f) : 0.0f;
    nearest = std::min(nearest, glm::length(point - (path[i - 1] + along * share)));
  }
  return nearest;
}

inline float Length(const std::vector<platform::Vec2>& path) {
  float length = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) length += glm::length(path[i] - path[i - 1]);
  return length;
}

}  // namespace shot_testing
