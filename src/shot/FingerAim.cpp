/*
 * Turns a finger position into a unit aim direction. Direction asks SnapTarget for a ball to snap
 * to, blends the finger towards that ball's contact circle by SnapWeight, and normalises the line
 * from the cue ball to the blended point. Nothing is kept between calls.
 */
#include "shot/FingerAim.hpp"

#include <algorithm>

#include "shot/SweptAim.hpp"

namespace shot {

using platform::Vec2;

Vec2 FingerAim::FullContactGhost(Vec2 cueBall, Vec2 ball, float radius) {
  return ball - platform::SafeNormalize(ball - cueBall) * (2.0f * radius);
}

float FingerAim::SnapWeight(float distance, float radius) {
  const float width = 2.0f * radius;
  // With radius 0.15 the weight is 1 up to 0.225 and 0 from 0.3; at 0.24375, t is 0.75 and the
  // weight about 0.84.
  const float t = (kReleaseWidths * width - distance) / ((kReleaseWidths - kHoldWidths) * width);
  const float clamped = std::clamp(t, 0.0f, 1.0f);
  return clamped * clamped * (3.0f - 2.0f * clamped);
}

std::optional<std::size_t> FingerAim::SnapTarget(Vec2 cueBall, Vec2 finger, float radius, std::span<const Vec2> balls,
                                                 const TableBounds& bounds) {
  std::optional<std::size_t> nearest;
  // Starting at the release distance rules out balls whose weight would be zero.
  float nearestDistance = kReleaseWidths * 2.0f * radius;
  for (std::size_t i = 0; i < balls.size(); ++i) {
    const Vec2 ghost = FullContactGhost(cueBall, balls[i], radius);
    const float distance = glm::length(finger - ghost);
    if (distance >= nearestDistance || !SweptAim::Reaches(cueBall, ghost, i, radius, balls, bounds)) continue;
    nearest = i;
    nearestDistance = distance;
  }
  return nearest;
}

std::optional<Vec2> FingerAim::Direction(Vec2 cueBall, Vec2 finger, float radius, std::span<const Vec2> balls,
                                         const TableBounds& bounds) {
  Vec2 pointed = finger;
  if (const std::optional<std::size_t> target = SnapTarget(cueBall, finger, radius, balls, bounds)) {
    const Vec2 ball = balls[*target];
    const float weight = SnapWeight(glm::length(finger - FullContactGhost(cueBall, ball, radius)), radius);
    const Vec2 onCircle = ball + platform::SafeNormalize(finger - ball) * (2.0f * radius);
    pointed = finger + (onCircle - finger) * weight;
  }
  const Vec2 along = pointed - cueBall;
  // The dead zone is measured on the blended point, after any snap.
  if (glm::length(along) < kDeadRadii * radius) return std::nullopt;
  return platform::SafeNormalize(along);
}

}  // namespace shot
