/*
 * Sweeps a ball in a straight line over the table and finds what it meets first. FirstHit makes
 * the direction a unit vector, takes the cushion distance as the limit and lets nearer balls
 * replace it. Reaches and PredictionLength only interpret its result.
 */
#include "shot/SweptAim.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace shot {

using platform::Vec2;

namespace {
constexpr float kEndless = std::numeric_limits<float>::max();
// A contact this far short of the ghost still counts as reaching it (rounding of the snap).
constexpr float kReachSlack = 1e-3f;
}  // namespace

// Each axis the ball moves along gives a distance to its bound, and the smaller wins. The result
// is a length only for a unit `direction`; a start already past the bound gives 0.
float SweptAim::ToBounds(Vec2 from, Vec2 direction, const TableBounds& bounds) {
  float nearest = kEndless;
  if (direction.x > 0.0f) nearest = std::min(nearest, (bounds.xRight - from.x) / direction.x);
  if (direction.x < 0.0f) nearest = std::min(nearest, (bounds.xLeft - from.x) / direction.x);
  if (direction.y > 0.0f) nearest = std::min(nearest, (bounds.yUp - from.y) / direction.y);
  if (direction.y < 0.0f) nearest = std::min(nearest, (bounds.yDown - from.y) / direction.y);
  return std::max(nearest, 0.0f);
}

// Returns -1 for no contact: the ball is behind, passes clear or just grazes. Otherwise it steps
// back from the closest approach to where the centres are two radii apart: radius 1, a ball 5
// ahead and 1.2 aside give 5 - sqrt(4 - 1.44) = 3.4.
float SweptAim::ToContact(Vec2 from, Vec2 direction, Vec2 other, float radius) {
  const Vec2 offset = other - from;
  const float along = glm::dot(offset, direction);
  const float touch = 2.0f * radius;
  const float squaredMiss = glm::dot(offset, offset) - along * along;
  if (along <= 0.0f || squaredMiss >= touch * touch) return -1.0f;
  const float distance = along - std::sqrt(touch * touch - squaredMiss);
  // Already overlapping: moving on separates them (or pushes through), no first contact.
  return glm::dot(offset, offset) < touch * touch ? -1.0f : distance;
}

SweptHit SweptAim::FirstHit(Vec2 from, Vec2 direction, float radius, std::span<const Vec2> balls,
                            const TableBounds& bounds) {
  const Vec2 unit = platform::SafeNormalize(direction);
  if (glm::dot(unit, unit) == 0.0f) return {};
  SweptHit hit{.kind = SweptHit::Kind::Cushion, .distance = ToBounds(from, unit, bounds)};
  for (std::size_t i = 0; i < balls.size(); ++i) {
    const float distance = ToContact(from, unit, balls[i], radius);
    // The strict comparison leaves a tie with the cushion, or with the earlier ball in the list.
    if (distance >= 0.0f && distance < hit.distance)
      hit = {.kind = SweptHit::Kind::Ball, .ball = i, .distance = distance};
  }
  hit.ghost = from + unit * hit.distance;
  return hit;
}

bool SweptAim::Reaches(Vec2 from, Vec2 ghost, std::size_t target, float radius, std::span<const Vec2> balls,
                       const TableBounds& bounds) {
  const SweptHit hit = FirstHit(from, ghost - from, radius, balls, bounds);
  // Another ball or a cushion met before the target makes this false.
  return hit.kind == SweptHit::Kind::Ball && hit.ball == target &&
         hit.distance + kReachSlack >= glm::length(ghost - from) - kReachSlack;
}

float SweptAim::PredictionLength(Vec2 from, Vec2 direction, float radius, std::span<const Vec2> balls,
                                 const TableBounds& bounds, float tableLength) {
  const SweptHit hit = FirstHit(from, direction, radius, balls, bounds);
  if (hit.kind == SweptHit::Kind::Nothing) return 0.0f;
  // Capped at a quarter of the table: length 20 shows at most 5.
  return std::min(0.25f * tableLength, hit.distance);
}

}  // namespace shot
