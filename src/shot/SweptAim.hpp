#pragma once
// The honest aiming aid's arithmetic: what a cue ball of radius `radius` actually meets when it
// travels along a line (a swept ball, not a thin line), which snap target it can reach, how long
// the prediction lines are and when a drag lets go of a snapped ball. All points are table-plane
// (x, z); the bounds are where a ball's centre may go, so a centre on them touches a cushion.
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
  // Where the ghost ball sits for an aim point the drag put at `aimPoint`: there, unless the
  // swept path meets a ball or a cushion first (then that hit). Kind::Nothing: the point is free.
  static SweptHit StopAt(platform::Vec2 from, platform::Vec2 aimPoint, float radius,
                         std::span<const platform::Vec2> balls, const TableBounds& bounds);
  // Whether a shot at the contact point `ghost` on ball `target` meets that ball first: neither
  // another ball nor a cushion stands in the swept path.
  static bool Reaches(platform::Vec2 from, platform::Vec2 ghost, std::size_t target, float radius,
                      std::span<const platform::Vec2> balls, const TableBounds& bounds);
  // A prediction line from `from` along `direction`: a quarter of the table's length, or less
  // when a cushion comes first.
  static float PredictionLength(platform::Vec2 from, platform::Vec2 direction, const TableBounds& bounds,
                                float tableLength);
  // How far one frame's drag from `from` to `to` (table units) moves straight away from a snapped
  // ball, along `away` (from its centre out through the ghost); negative straight towards it.
  // A drag more sideways than straight turns round the ball and counts nothing. A snap lets go
  // once this adds up to about a ball's width.
  static float AwayTravel(platform::Vec2 away, platform::Vec2 from, platform::Vec2 to);

  // A drag within 45 degrees of straight away (or towards) counts as straight.
  static constexpr float kStraightCosine = 0.7071f;

 private:
  // Distance along the unit `direction` to where the centre reaches the bounds.
  static float ToBounds(platform::Vec2 from, platform::Vec2 direction, const TableBounds& bounds);
  // Distance along the unit `direction` at which two balls of `radius` touch; negative: never.
  static float ToContact(platform::Vec2 from, platform::Vec2 direction, platform::Vec2 other, float radius);
};

}  // namespace shot
