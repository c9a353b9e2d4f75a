/*
 * Computes the outline of a star as corners alternating between two radii.
 */
#include "platform/render/Sketch.hpp"

#include <cmath>
#include <numbers>

namespace platform {

std::vector<Vec2> Sketch::Star(Vec2 center, float outer, float inner, int points, float turn) {
  constexpr float kPi = std::numbers::pi_v<float>;
  std::vector<Vec2> star;
  for (int i = 0; i < points * 2; ++i) {
    // Five points give ten corners 36 degrees apart; the quarter turn taken off puts the first at
    // the top, as y grows downward.
    const float angle = turn - kPi * 0.5f + static_cast<float>(i) * kPi / static_cast<float>(points);
    star.push_back(center + (i % 2 == 0 ? outer : inner) * Vec2(std::cos(angle), std::sin(angle)));
  }
  return star;
}

}  // namespace platform
