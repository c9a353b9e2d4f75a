#include "platform/physics/solver/CushionImpact.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

using glm::dvec3;

double CushionImpact::NoseOffset() const {
  const double rise = physics.noseHeight - physics.radius;
  return std::sqrt(physics.radius * physics.radius - rise * rise);
}

ImpactResult CushionImpact::Resolve(SolverBall& ball, dvec3 normal) const {
  ImpactResult result;
  // From the centre to the nose: back against the normal, up by the nose's rise.
  const dvec3 r = -normal * NoseOffset() + dvec3(0.0, physics.noseHeight - physics.radius, 0.0);
  const dvec3 towardCentre = -r / physics.radius;
  result.normal = normal;
  result.point = ball.position + r;
  result.relativeVelocity = ball.velocity;
  const dvec3 contact = ball.velocity + glm::cross(ball.angularVelocity, r);
  const double approach = -glm::dot(contact, towardCentre);
  if (approach <= 0.0) return result;

  const double m = physics.mass;
  const double normalImpulse = (1.0 + physics.cushionRestitution) * approach * m;
  const dvec3 slip = contact - towardCentre * glm::dot(contact, towardCentre);
  const double slipSpeed = std::sqrt(glm::dot(slip, slip));
  dvec3 friction(0.0);
  if (slipSpeed > 0.0) {
    // Han's closed form: the nose grips (the slip stops) unless stopping it would take more than
    // the normal impulse; beyond that the ball slides with Coulomb friction.
    const double stopping = slipSpeed * m / 3.5;
    const double grip = stopping <= normalImpulse ? stopping : physics.cushionFriction * normalImpulse;
    friction = slip * (-grip / slipSpeed);
  }
  const dvec3 impulse = towardCentre * normalImpulse + friction;
  ball.velocity += impulse / m;
  ball.angularVelocity += glm::cross(r, impulse) / physics.Inertia();
  if (ball.OnCloth()) ball.velocity.y = 0.0;
  result.impulse = normalImpulse;
  return result;
}

}  // namespace platform
