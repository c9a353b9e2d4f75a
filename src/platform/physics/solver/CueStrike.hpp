#pragma once
// The cue strike: one instantaneous impulse of a level cue through the point where its tip meets
// the ball (no massé). The ball leaves at the shot's speed with ω = 5 v (r × ĉ) / 2R² for the
// tip's offset r and the cue's direction ĉ (Alciatore's technical proofs on the cue strike;
// pooltool's instantaneous point strike): centre ball gives no spin, above it follow, below it
// draw, to a side side spin. Side spin also squirts the ball away from the side the tip struck by
// a small angle, a property of the cue (its end mass), here a parameter.
#include <glm/glm.hpp>

#include "platform/physics/solver/Shot.hpp"

namespace platform {

struct StrikeResult {
  glm::dvec3 velocity{0.0};
  glm::dvec3 angularVelocity{0.0};
};

class CueStrike {
 public:
  // The squirt at the miscue limit's full side (tipX = ±0.5): 1-3° for a standard cue.
  static constexpr double kSquirtDegrees = 2.0;

  explicit CueStrike(double ballRadius = 0.15, double squirtDegrees = kSquirtDegrees);

  // The cue ball's velocity and angular velocity just after the strike, for the shot as played:
  // its speed held within 0..Shot::kMaxSpeed and its tip within the miscue limit.
  StrikeResult Strike(const Shot& shot) const;
  // The unit direction in the table plane the struck ball leaves in: the cue's, turned by squirt.
  glm::dvec3 Departure(const Shot& shot) const;
  // How far (radians, towards +z for a tip right of centre) squirt turns the ball's departure off
  // the cue's heading; a cue turned back by it sends the ball where the unspun aim pointed.
  double SquirtAngle(double tipX) const;
  // The shot with a finite speed within 0..kMaxSpeed and its tip pulled back onto the miscue
  // limit along its own direction if it lies beyond it; anything not finite becomes 0.
  static Shot Limited(Shot shot);
  // The cue's direction and its right as the screen shows it (ŷ × ĉ), in the table plane.
  static glm::dvec3 CueDirection(double heading);
  static glm::dvec3 CueRight(double heading);

 private:
  double radius = 0.15;
  // tan(squirt) for each unit of tipX.
  double squirtPerSide = 0.0;
};

}  // namespace platform
