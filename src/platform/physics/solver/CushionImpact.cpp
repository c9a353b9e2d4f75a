#include "platform/physics/solver/CushionImpact.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

using glm::dvec3;

namespace {

// Far more steps than any impact takes: a guard, not a limit met in play.
constexpr int kMaxSteps = 40 * CushionImpact::kCompressionSteps;

double Length(dvec3 v) { return std::sqrt(glm::dot(v, v)); }

// One step's friction impulse at a contact: against the slip, within the limit, and no more than
// stops the slip (a tangential impulse at a ball's surface changes the slip 7/2 times as much as
// the centre's speed).
dvec3 Friction(dvec3 slip, double limit, double mass) {
  const double speed = Length(slip);
  if (speed == 0.0) return dvec3(0.0);
  return slip * (-std::min(limit, speed * mass / 3.5) / speed);
}

}  // namespace

// The ball's state through the impact and the impulses so far.
struct CushionImpact::Impact {
  dvec3 velocity{0.0};
  dvec3 spin{0.0};
  dvec3 toNose{0.0};  // from the centre to the nose
  dvec3 push{0.0};    // the nose's push on the ball: away from the cushion and down
  bool onCloth = true;
  double work = 0.0;  // done against the nose's push, stored in the compression
  ImpactResult result;

  double Closing() const { return -glm::dot(velocity, push); }
};

double CushionImpact::NoseOffset() const {
  const double rise = physics.noseHeight - physics.radius;
  return std::sqrt(physics.radius * physics.radius - rise * rise);
}

ImpactResult CushionImpact::Resolve(SolverBall& ball, dvec3 normal) const {
  Impact impact;
  impact.toNose = -normal * NoseOffset() + dvec3(0.0, physics.noseHeight - physics.radius, 0.0);
  impact.push = -impact.toNose / physics.radius;
  impact.velocity = ball.velocity;
  impact.spin = ball.angularVelocity;
  impact.onCloth = ball.OnCloth();
  impact.result.normal = normal;
  impact.result.point = ball.position + impact.toNose;
  impact.result.relativeVelocity = ball.velocity;
  if (impact.Closing() <= 0.0) return impact.result;
  Run(impact);
  ball.velocity = impact.velocity;
  ball.angularVelocity = impact.spin;
  return impact.result;
}

void CushionImpact::Run(Impact& impact) const {
  // On the cloth only the push's horizontal part stops the ball: the cloth takes the rest.
  const dvec3 p = impact.push;
  const double effective = impact.onCloth ? p.x * p.x + p.z * p.z : 1.0;
  const double size = physics.mass * impact.Closing() / (effective * kCompressionSteps);
  const double keep = physics.cushionRestitution * physics.cushionRestitution;
  double released = -1.0;  // the work left when the impact ends; known once the compression ends
  for (int step = 0; step < kMaxSteps; ++step) {
    const double closing = impact.Closing();
    if (released < 0.0 && closing <= 0.0) released = impact.work * (1.0 - keep);
    if (released < 0.0) {
      Push(impact, size);
      continue;
    }
    const double left = impact.work - released;
    if (left <= 0.0) return;
    // The step that gives back the last of the stored work ends the impact exactly.
    const bool last = -closing * size >= left;
    Push(impact, last ? left / -closing : size);
    if (last) return;
  }
}

void CushionImpact::Push(Impact& impact, double size) const {
  const double closing = impact.Closing();
  const dvec3 atNose = impact.velocity + glm::cross(impact.spin, impact.toNose);
  const dvec3 noseSlip = atNose - impact.push * glm::dot(atNose, impact.push);
  const dvec3 noseFriction = Friction(noseSlip, physics.cushionFriction * size, physics.mass);
  dvec3 clothFriction(0.0);
  double clothPush = 0.0;
  const dvec3 toCloth(0.0, -physics.radius, 0.0);
  if (impact.onCloth) {
    // The cloth holds the ball down against the nose's push and friction.
    clothPush = std::max(-impact.push.y * size - noseFriction.y, 0.0);
    const dvec3 atCloth = impact.velocity + glm::cross(impact.spin, toCloth);
    clothFriction = Friction({atCloth.x, 0.0, atCloth.z}, physics.slidingFriction * clothPush, physics.mass);
  }
  const dvec3 impulse = impact.push * size + noseFriction + clothFriction + dvec3(0.0, clothPush, 0.0);
  impact.velocity += impulse / physics.mass;
  if (impact.onCloth) impact.velocity.y = 0.0;
  impact.spin += (glm::cross(impact.toNose, noseFriction) + glm::cross(toCloth, clothFriction)) / physics.Inertia();
  impact.work += 0.5 * (closing + impact.Closing()) * size;
  ImpactResult& result = impact.result;
  result.impulse += size;
  result.noseFriction += noseFriction;
  result.clothImpulse += clothPush;
  result.clothFriction += clothFriction;
}

}  // namespace platform
