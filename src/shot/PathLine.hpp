#pragma once
// The cue ball's path after the contact as the aiming aid draws it: cut where the ball would meet
// the first ball or cushion in its way (as every prediction line stops), and without the points
// of its straight stretches, so a stun path is two points and only a bend takes many. Table-plane
// points (x, z); the bounds are where a ball's centre may go.
#include <span>
#include <vector>

#include "platform/core/VecMath.hpp"
#include "shot/TableBounds.hpp"

namespace shot {

class PathLine {
 public:
  PathLine() = delete;

  // A point this far off the straight line between its neighbours kept is dropped (world units:
  // under a pixel at every screen size).
  static constexpr float kStraight = 0.002f;

  // `path` (the first point the ghost) up to where a ball of `radius` travelling along it meets
  // one of `balls` or a cushion, straightened.
  static std::vector<platform::Vec2> Drawn(std::span<const platform::Vec2> path, float radius,
                                           std::span<const platform::Vec2> balls, const TableBounds& bounds);

 private:
  static std::vector<platform::Vec2> CutAtFirstHit(std::span<const platform::Vec2> path, float radius,
                                                   std::span<const platform::Vec2> balls, const TableBounds& bounds);
  static std::vector<platform::Vec2> Straightened(const std::vector<platform::Vec2>& path);
};

}  // namespace shot
