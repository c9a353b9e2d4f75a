#include "shot/CueBallPath.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/solver/BilliardsSolver.hpp"
#include "platform/physics/solver/CueStrike.hpp"

namespace shot {

using platform::Vec2;

namespace {
// Simulated time after which a path is given up, whatever still creeps.
constexpr double kLongest = 20.0;

glm::dvec3 OnCloth(Vec2 at, double radius) { return {at.x, radius, at.y}; }

Vec2 Flat(glm::dvec3 v) { return {static_cast<float>(v.x), static_cast<float>(v.z)}; }

double FlatSpeed(const platform::SolverBall& ball) { return std::hypot(ball.velocity.x, ball.velocity.z); }

// The cue ball struck on open cloth beside the object ball.
platform::BilliardsSolver Struck(const CueBallPathQuery& query) {
  platform::BilliardsSolver solver;
  solver.SetTableEnabled(false);
  const double radius = query.ballRadius;
  const platform::StrikeResult struck = platform::CueStrike(radius).Strike(query.shot);
  solver.AddBall({.position = OnCloth(query.cueBall, radius),
                  .velocity = struck.velocity,
                  .angularVelocity = struck.angularVelocity,
                  .radius = radius});
  solver.AddBall({.position = OnCloth(query.objectBall, radius), .radius = radius});
  return solver;
}

// The solver moves balls in closed form between exact events, so a slice's length changes only
// where the path is sampled: short enough that the points lie about `spacing` apart even at a
// break's speed, and never so long that a drawn ball turning round (speed near zero) skips its
// turn.
double Slice(const platform::SolverBall& ball, double spacing) {
  return std::min(platform::BilliardsSolver::kMaxSegment, 0.5 * spacing / std::max(FlatSpeed(ball), 1e-3));
}

// On the way to the contact nothing is drawn: long slices that stop short of the ghost by more
// than a spacing, although follow may speed the ball up by a few per cent as it starts to roll.
double Approach(const platform::SolverBall& ball, Vec2 ghost, double spacing) {
  const double left = glm::length(glm::dvec2(ghost) - glm::dvec2(ball.position.x, ball.position.z));
  if (left <= 2.0 * spacing) return Slice(ball, spacing);
  return 0.8 * (left - spacing) / std::max(FlatSpeed(ball), 1e-3);
}
}  // namespace

std::optional<Vec2> CueBallPath::Ghost(Vec2 cueBall, const platform::Shot& shot, Vec2 objectBall, float ballRadius) {
  const glm::dvec3 along = platform::CueStrike(ballRadius).Departure(shot);
  const glm::dvec2 d{along.x, along.z};
  const glm::dvec2 toObject = glm::dvec2(objectBall) - glm::dvec2(cueBall);
  const double reach = 2.0 * ballRadius;
  const double ahead = glm::dot(toObject, d);
  const double missSquared = glm::dot(toObject, toObject) - ahead * ahead;
  if (ahead <= 0.0 || missSquared >= reach * reach) return std::nullopt;
  const double travel = std::max(0.0, ahead - std::sqrt(reach * reach - missSquared));
  return Vec2(glm::dvec2(cueBall) + d * travel);
}

CueBallPathResult CueBallPath::Trace(const CueBallPathQuery& query) {
  CueBallPathResult result;
  const std::optional<Vec2> ghost = Ghost(query.cueBall, query.shot, query.objectBall, query.ballRadius);
  if (!ghost || !(query.spacing > 0.0f)) return result;
  result.meets = true;
  result.ghost = *ghost;
  result.path.push_back(*ghost);
  platform::BilliardsSolver solver = Struck(query);
  double t = 0.0;
  while (solver.Impacts().empty() && solver.Ball(0).Moving() && t < kLongest) {
    const double dt = Approach(solver.Ball(0), *ghost, query.spacing);
    solver.Simulate(dt);
    t += dt;
  }
  if (solver.Impacts().empty()) return result;
  result.objectDirection = platform::SafeNormalize(Flat(solver.Ball(1).velocity));
  double travelled = 0.0;
  Vec2 last = *ghost;
  while (travelled < query.length && solver.Ball(0).Moving() && t < kLongest) {
    const double dt = Slice(solver.Ball(0), query.spacing);
    solver.Simulate(dt);
    t += dt;
    const Vec2 now = Flat(solver.Ball(0).position);
    const float step = glm::length(now - last);
    if (step < query.spacing && solver.Ball(0).Moving()) continue;
    travelled += step;
    result.path.push_back(now);
    last = now;
  }
  return result;
}

}  // namespace shot
