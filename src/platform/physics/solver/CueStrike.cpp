/*
 * Turns a shot into the cue ball's starting velocity and spin. Strike and Departure first pass the
 * shot through Limited, so the maths that follows sees finite values and a tip within the miscue
 * limit. The ball's radius and the squirt slope come from the constructor.
 */
#include "platform/physics/solver/CueStrike.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kPi = 3.14159265358979323846;

double FiniteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }
}  // namespace

CueStrike::CueStrike(double ballRadius, double squirtDegrees)
    : radius(ballRadius), squirtPerSide(std::tan(squirtDegrees * kPi / 180.0) / Shot::kMiscue) {}

glm::dvec3 CueStrike::CueDirection(double heading) { return {std::cos(heading), 0.0, std::sin(heading)}; }

glm::dvec3 CueStrike::CueRight(double heading) {
  const glm::dvec3 cue = CueDirection(heading);
  return {cue.z, 0.0, -cue.x};
}

Shot CueStrike::Limited(Shot shot) {
  shot.heading = FiniteOrZero(shot.heading);
  // A NaN would pass through the clamp, so it is replaced first; an infinite speed becomes 0, not
  // the maximum.
  shot.speed = std::clamp(FiniteOrZero(shot.speed), 0.0, Shot::kMaxSpeed);
  shot.tipX = FiniteOrZero(shot.tipX);
  shot.tipY = FiniteOrZero(shot.tipY);
  const double reach = std::sqrt(shot.tipX * shot.tipX + shot.tipY * shot.tipY);
  if (reach > Shot::kMiscue) {
    shot.tipX *= Shot::kMiscue / reach;
    shot.tipY *= Shot::kMiscue / reach;
  }
  return shot;
}

glm::dvec3 CueStrike::Departure(const Shot& shot) const {
  const Shot limited = Limited(shot);
  const glm::dvec3 squirted =
      CueDirection(limited.heading) - CueRight(limited.heading) * (squirtPerSide * limited.tipX);
  return squirted / std::sqrt(glm::dot(squirted, squirted));
}

// Height is taken as 0 here, so a shot with both offsets beyond the limit matches Departure only
// if its tipX was limited beforehand.
double CueStrike::SquirtAngle(double tipX) const { return std::atan(squirtPerSide * Limited({.tipX = tipX}).tipX); }

// r = R (a ŝ + b ŷ), so r × ĉ = R (b ŝ − a ŷ): the height spins the ball about its horizontal
// axis across the cue, the side about the vertical.
StrikeResult CueStrike::Strike(const Shot& shot) const {
  const Shot limited = Limited(shot);
  // A solid ball's inertia, 2/5 m R², gives the 2.5: a tipY of 0.4 yields ω = v / R, rolling
  // without slip.
  const double spinPerOffset = 2.5 * limited.speed / radius;
  const glm::dvec3 right = CueRight(limited.heading);
  return {
      .velocity = Departure(limited) * limited.speed,
      .angularVelocity = right * (spinPerOffset * limited.tipY) - glm::dvec3(0.0, spinPerOffset * limited.tipX, 0.0)};
}

}  // namespace platform
