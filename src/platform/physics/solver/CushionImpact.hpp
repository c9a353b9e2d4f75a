#pragma once
// Ball-cushion impact after Mathavan, Jackson & Parkin (2010), integrated over the impact. The
// nose, above the ball's centre, pushes the ball back and down into the cloth; Coulomb friction
// acts at the nose and at the cloth throughout, each contact sliding or, once its slip is stopped,
// gripping, never beyond its friction limit. The impulse at the nose is the running variable: the
// compression lasts until the ball stops closing on the cushion, the restitution until the nose
// has given back e^2 of the work the compression stored (energetic restitution). Because the
// contact is above the equator, the rebound speed and angle depend on the incoming spin.
#include <glm/glm.hpp>

#include "platform/physics/solver/BallImpact.hpp"

namespace platform {

class CushionImpact {
 public:
  // Impulse steps over the compression; the restitution takes about e times as many.
  static constexpr int kCompressionSteps = 40;

  explicit CushionImpact(const BallPhysics& physics) : physics(physics) {}
  // normal: horizontal unit vector from the cushion towards the ball's centre.
  ImpactResult Resolve(SolverBall& ball, glm::dvec3 normal) const;
  // How far the nose is from the ball's centre, across the table.
  double NoseOffset() const;

 private:
  struct Impact;
  void Run(Impact& impact) const;
  void Push(Impact& impact, double size) const;

  BallPhysics physics;
};

}  // namespace platform
