/*
 * Turns one meeting of two balls into an instant change of their velocities and spins; positions
 * stay as they are. The solver uses Approach to decide whether balls already within the frozen gap
 * meet now, and Resolve measures the closing speed the same way, so the two agree. After Resolve
 * the solver reclassifies both balls, whose motion states may have changed.
 */
#include "platform/physics/solver/BallImpact.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/solver/PortableMath.hpp"

namespace platform {

namespace {

using glm::dvec3;

// The cloth takes any push into it; a ball resting on it keeps no vertical speed.
void KeepOnCloth(SolverBall& ball) {
  if (ball.OnCloth()) ball.velocity.y = 0.0;
}

dvec3 LineOfCentres(const SolverBall& a, const SolverBall& b) {
  const dvec3 d = b.position - a.position;
  const double len = std::sqrt(glm::dot(d, d));
  // Coinciding centres give no direction: the zero vector makes Approach return 0 and Resolve
  // leave both balls unchanged, where dividing would give NaN.
  return len == 0.0 ? dvec3(0.0) : d / len;
}

}  // namespace

double BallImpact::Approach(const SolverBall& a, const SolverBall& b) {
  return glm::dot(a.velocity - b.velocity, LineOfCentres(a, b));
}

ImpactResult BallImpact::Resolve(SolverBall& a, SolverBall& b) const {
  ImpactResult result;
  const dvec3 n = LineOfCentres(a, b);
  if (n == dvec3(0.0)) return result;
  result.normal = n;
  result.point = a.position + n * a.radius;
  result.relativeVelocity = a.velocity - b.velocity;
  const double approach = glm::dot(result.relativeVelocity, n);
  const double invA = a.kinematic ? 0.0 : 1.0 / physics.mass;
  const double invB = b.kinematic ? 0.0 : 1.0 / physics.mass;
  // Parting balls, or two kinematic ones, get no push: impulse stays 0, though point and normal
  // are already filled in.
  if (approach <= 0.0 || invA + invB == 0.0) return result;

  // Example: a closes at 2 on a resting equal ball; at restitution 0.95 the impulse is 1.95 *
  // mass, leaving a at 0.05 and b at 1.95.
  const double normalImpulse = (1.0 + physics.ballRestitution) * approach / (invA + invB);
  // Surface velocities at the contact point.
  const dvec3 surfaceA = a.velocity + glm::cross(a.angularVelocity, n * a.radius);
  const dvec3 surfaceB = b.velocity + glm::cross(b.angularVelocity, -n * b.radius);
  const dvec3 rel = surfaceA - surfaceB;
  const dvec3 slip = rel - n * glm::dot(rel, n);
  const double slipSpeed = std::sqrt(glm::dot(slip, slip));
  dvec3 friction(0.0);
  if (slipSpeed > 0.0) {
    const double slipMetres = slipSpeed * BallPhysics::kMetresPerUnit;
    const double mu =
        physics.ballFrictionA + physics.ballFrictionB * PortableMath::Exp(-physics.ballFrictionC * slipMetres);
    // A tangential impulse at the surface changes the slip 7/2 times as much as the centre speed.
    const double stopping = slipSpeed / (3.5 * (invA + invB));
    // Friction on a, against its slip; b takes the opposite.
    friction = slip * (-std::min(mu * normalImpulse, stopping) / slipSpeed);
  }
  const double invInertia = 1.0 / physics.Inertia();
  if (!a.kinematic) {
    a.velocity += (friction - n * normalImpulse) * invA;
    a.angularVelocity += glm::cross(n * a.radius, friction) * invInertia;
    KeepOnCloth(a);
  }
  if (!b.kinematic) {
    b.velocity += (n * normalImpulse - friction) * invB;
    // Both signs flip, so both balls gain spin in the same sense.
    b.angularVelocity += glm::cross(-n * b.radius, -friction) * invInertia;
    KeepOnCloth(b);
  }
  result.impulse = normalImpulse;
  return result;
}

}  // namespace platform
