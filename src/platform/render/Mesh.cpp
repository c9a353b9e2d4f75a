/*
 * Builds the point lists for flat shapes centred on the origin. RoundedRectangle supplies the
 * outlines of both Rectangle and Frame, and Circle places its points evenly by angle. The outlines
 * run the same way round, except the inner one of Frame.
 */
#include "platform/render/Mesh.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;

std::vector<Vec2> RoundedRectangle(Vec2 size, float radius) {
  const Vec2 half = size * 0.5f;
  // A radius over half the shorter side would make the corner arcs overlap.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  if (radius <= 0.0f) return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  std::vector<Vec2> points;
  constexpr int kCornerSteps = 10;
  const Vec2 centers[4] = {{half.x - radius, -half.y + radius},
                           {half.x - radius, half.y - radius},
                           {-half.x + radius, half.y - radius},
                           {-half.x + radius, -half.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int step = 0; step <= kCornerSteps; ++step) {
      // Corner 0 sweeps from −90° to 0°, corner 1 from 0° to 90°, and so on, so each arc ends
      // facing the way the next one starts.
      const float angle = (static_cast<float>(corner) - 1.0f + static_cast<float>(step) / kCornerSteps) * kPi * 0.5f;
      points.push_back(centers[corner] + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
  }
  return points;
}
}  // namespace

Mesh Mesh::Rectangle(Vec2 size, float cornerRadius) { return Mesh{{RoundedRectangle(size, cornerRadius)}}; }

Mesh Mesh::Circle(float radius, int segments) {
  segments = std::max(segments, 3);
  std::vector<Vec2> points;
  for (int i = 0; i < segments; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(radius * Vec2(std::cos(angle), std::sin(angle)));
  }
  return Mesh{{points}};
}

Mesh Mesh::Frame(Vec2 outerSize, float outerCornerRadius, Vec2 innerSize) {
  std::vector<Vec2> inner = RoundedRectangle(innerSize, 0.0f);
  // Both rectangles come out wound the same way; only this reversal turns the inner one into a
  // hole.
  std::reverse(inner.begin(), inner.end());
  return Mesh{{RoundedRectangle(outerSize, outerCornerRadius), inner}};
}

}  // namespace platform
