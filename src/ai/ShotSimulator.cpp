#include "ai/ShotSimulator.hpp"

#include <cmath>

#include "platform/physics/solver/CushionImpact.hpp"

namespace ai {

namespace {
constexpr double kBallRadius = 0.15;
// Runs in long strides: the solver finds every event inside a stride by itself. While a spin
// waits for the first contact, short ones, as the device's sub-steps deliver that contact.
constexpr double kStride = 0.25;
// A run past this many solver segments is cut short where it stands: a ball caught between
// touching neighbours can make the solver crawl through tiny events.
constexpr std::uint64_t kMostSegments = 6000;
constexpr double kContactStride = 1.0 / 120.0;
constexpr double kDepartureStride = 1.0 / 60.0;
constexpr double kLongestApproach = 4.0;
}  // namespace

ShotSimulator::ShotSimulator(const TableState& state) {
  for (const PlanBall& ball : state.balls) {
    platform::SolverBall solverBall;
    solverBall.position = {ball.position.x, kBallRadius, ball.position.y};
    solverBall.radius = kBallRadius;
    start.AddBall(solverBall);
  }
  cue = state.CueIndex();
}

double ShotSimulator::NoseOffset() const { return platform::CushionImpact(start.Physics()).NoseOffset(); }

platform::BilliardsSolver ShotSimulator::Launched(const Shot& shot) const {
  ++runs;
  platform::BilliardsSolver solver = start;
  if (cue >= 0) {
    solver.Ball(cue).velocity = shot.Velocity();
    solver.Reclassify(cue);
  }
  return solver;
}

int ShotSimulator::FirstHit(const platform::BilliardsSolver& solver, int cueIndex) {
  for (const platform::SolverImpact& impact : solver.Impacts()) {
    if (impact.b < 0) continue;
    if (impact.a == cueIndex) return impact.b;
    if (impact.b == cueIndex) return impact.a;
  }
  return -1;
}

ShotOutcome ShotSimulator::Run(const Shot& shot) const {
  platform::BilliardsSolver solver = Launched(shot);
  ShotOutcome outcome;
  bool spinDue = shot.spin != glm::dvec3(0.0);
  double elapsed = 0.0;
  while (!solver.AtRest() && elapsed < kLongestShot && solver.Stats().segments < kMostSegments) {
    const double stride = spinDue ? kContactStride : kStride;
    solver.Advance(stride);
    elapsed += stride;
    if (outcome.firstHit < 0) outcome.firstHit = FirstHit(solver, cue);
    if (spinDue && outcome.firstHit >= 0) {
      solver.Ball(cue).velocity -= shot.spin;
      solver.Reclassify(cue);
      spinDue = false;
    }
    solver.ClearImpacts();
  }
  for (int i = 0; i < solver.BallCount(); ++i) {
    const platform::SolverBall& ball = solver.Ball(i);
    outcome.positions.emplace_back(ball.position.x, ball.position.z);
    outcome.pocketed.push_back(ball.InPocket());
  }
  return outcome;
}

std::optional<double> ShotSimulator::DepartureHeading(const Shot& shot, int target) const {
  platform::BilliardsSolver solver = Launched(shot);
  for (double elapsed = 0.0; elapsed < kLongestApproach && !solver.AtRest() && solver.Stats().segments < kMostSegments;
       elapsed += kDepartureStride) {
    solver.Advance(kDepartureStride);
    const int hit = FirstHit(solver, cue);
    if (hit < 0) continue;
    if (hit != target) return std::nullopt;
    const glm::dvec3 v = solver.Ball(target).velocity;
    return std::atan2(v.z, v.x);
  }
  return std::nullopt;
}

}  // namespace ai
