/*
 * Nearest runs IsFree over places on growing rings and returns the first that passes, so its
 * answer is only as close as the ring step and the angle step allow.
 */
#include "shot/FreeCloth.hpp"

#include <algorithm>
#include <cmath>

namespace shot {

using platform::Vec2;

bool FreeCloth::IsFree(Vec2 spot, float radius, std::span<const Vec2> balls, const TableBounds& bounds) {
  if (spot.x < bounds.xLeft || spot.x > bounds.xRight || spot.y < bounds.yDown || spot.y > bounds.yUp) return false;
  const float touch = 2.0f * radius;
  // Compares squared distances, which spares the root. The comparison is strict, so balls that
  // exactly touch, two radii apart, still count as free.
  return std::none_of(balls.begin(), balls.end(),
                      [&](Vec2 ball) { return glm::dot(ball - spot, ball - spot) < touch * touch; });
}

std::optional<Vec2> FreeCloth::Nearest(Vec2 spot, float radius, std::span<const Vec2> balls,
                                       const TableBounds& bounds) {
  if (IsFree(spot, radius, balls, bounds)) return spot;
  const float step = 0.25f * radius;
  // The diagonal is the longest distance within the bounds, so for a spot inside them no place on
  // the table lies beyond the last ring.
  const float farthest = std::hypot(bounds.xRight - bounds.xLeft, bounds.yUp - bounds.yDown);
  for (float ring = step; ring <= farthest; ring += step) {
    for (int i = 0; i < kPlacesPerRing; ++i) {
      // 72 places are 5 degrees apart, starting at +x; on the same ring the smaller angle wins.
      const float angle = 360.0f * static_cast<float>(i) / kPlacesPerRing * platform::kDegToRad;
      const Vec2 place = spot + ring * Vec2(std::cos(angle), std::sin(angle));
      if (IsFree(place, radius, balls, bounds)) return place;
    }
  }
  return std::nullopt;
}

}  // namespace shot
