#pragma once
// The honest aiming aid's arithmetic: what a cue ball of radius `radius` actually meets when it
// travels along a line (a swept ball, not a thin line), which snap target it can reach and how
// long the prediction lines are. All points are table-plane (x, z); the bounds are where a ball's centre may go, so a
// centre on them touches a cushion.
#include <cstddef>
#include <span>

#include "platform/core/VecMath.hpp"
#include "shot/TableBounds.hpp"

namespace shot {

struct SweptHit {
  enum class Kind { Nothing, Ball, Cushion };
  Kind kind = Kind::Nothing;
  // The index of the ball met, for Kind::Ball.
  std::size_t ball = 0;
  // How far the centre travels to the contact, and where it is then: the ghost ball.
  float distance = 0.0f;
  platform::Vec2 ghost{0.0f};
};

class SweptAim {
 public:
  SweptAim() = delete;

  // The first ball or cushion met by a ball leaving `from` along `direction` (any length). Balls
  // the moving ball already overlaps are passed through: they cannot be a first contact.
  static SweptHit FirstHit(platform::Vec2 from, platform::Vec2 direction, float radius,
                           std::span<const platform::Vec2> balls, const TableBounds& bounds);
  // Whether a shot at the contact point `ghost` on ball `target` meets that ball first: neither
  // another ball nor a cushion stands in the swept path.
  static bool Reaches(platform::Vec2 from, platform::Vec2 ghost, std::size_t target, float radius,
                      std::span<const platform::Vec2> balls, const TableBounds& bounds);
  // A prediction line for a ball leaving `from` along `direction`: a quarter of the table's
  // length, or less when it meets one of `balls` or a cushion first (the line stops there).
  static float PredictionLength(platform::Vec2 from, platform::Vec2 direction, float radius,
                                std::span<const platform::Vec2> balls, const TableBounds& bounds, float tableLength);

 private:
  // Distance along the unit `direction` to where the centre reaches the bounds.
  static float ToBounds(platform::Vec2 from, platform::Vec2 direction, const TableBounds& bounds);
  // Distance along the unit `direction` at which two balls of `radius` touch; negative: never.
  static float ToContact(platform::Vec2 from, platform::Vec2 direction, platform::Vec2 other, float radius);
};

}  // namespace shot
