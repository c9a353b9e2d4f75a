#pragma once
// Where a cue ball may be put down by hand: on free cloth, overlapping neither another ball nor a
// cushion. Both matches' ball in hand and the respot after a scratch use the same rule, and so
// does the online referee when it checks a placement. Points are table-plane (x, z); the bounds
// are where a ball's centre may go.
#include <optional>
#include <span>

#include "platform/core/VecMath.hpp"
#include "shot/TableBounds.hpp"

namespace shot {

class FreeCloth {
 public:
  FreeCloth() = delete;

  static bool IsFree(platform::Vec2 spot, float radius, std::span<const platform::Vec2> balls,
                     const TableBounds& bounds);
  // `spot` itself when free, else the nearest free place to it (searched in rings a quarter of
  // a radius apart); nothing when the table has no free place at all.
  static std::optional<platform::Vec2> Nearest(platform::Vec2 spot, float radius, std::span<const platform::Vec2> balls,
                                               const TableBounds& bounds);

  static constexpr int kPlacesPerRing = 72;
};

}  // namespace shot
