#pragma once
// Ball-ball impact: normal impulse from the restitution, and friction at the contact from the
// surfaces' relative speed (spin included) with the speed-dependent coefficient, never more than
// stops the slip. A kinematic ball counts as infinitely heavy.
#include "platform/physics/solver/BallPhysics.hpp"
#include "platform/physics/solver/SolverBall.hpp"

namespace platform {

struct ImpactResult {
  glm::dvec3 point{0.0};
  glm::dvec3 normal{0.0};  // from the first ball towards the second (or the ball, for a cushion)
  glm::dvec3 relativeVelocity{0.0};
  double impulse = 0.0;
  // A cushion's friction at its nose, and the cloth's push and friction during the impact.
  glm::dvec3 noseFriction{0.0};
  double clothImpulse = 0.0;
  glm::dvec3 clothFriction{0.0};
};

class BallImpact {
 public:
  explicit BallImpact(const BallPhysics& physics) : physics(physics) {}
  ImpactResult Resolve(SolverBall& a, SolverBall& b) const;
  // How fast a closes on b along the line of their centres, as Resolve sees it (negative: parting).
  static double Approach(const SolverBall& a, const SolverBall& b);

 private:
  BallPhysics physics;
};

}  // namespace platform
