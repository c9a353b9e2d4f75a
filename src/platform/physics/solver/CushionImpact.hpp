#pragma once
// Ball-cushion impact after Han (2005): one impulse at the cushion's nose, which is above the
// ball's centre, with the restitution along the line to the centre and friction across it
// (sticking, or sliding when the slip is too large to stop). Because the contact is above the equator, the
// rebound speed and angle depend on the incoming spin. The cloth takes the vertical part.
#include <glm/glm.hpp>

#include "platform/physics/solver/BallImpact.hpp"

namespace platform {

class CushionImpact {
 public:
  explicit CushionImpact(const BallPhysics& physics) : physics(physics) {}
  // normal: horizontal unit vector from the cushion towards the ball's centre.
  ImpactResult Resolve(SolverBall& ball, glm::dvec3 normal) const;
  // How far the nose is from the ball's centre, across the table.
  double NoseOffset() const;

 private:
  BallPhysics physics;
};

}  // namespace platform
