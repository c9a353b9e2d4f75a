/*
 * Plays a planned shot by launching it on a copy of the stored table and stepping that copy until
 * the balls rest or a limit is met. The constructor adds the balls in the order of the state, so
 * one index stands for the same ball in the state, the solver and the outcome. Launched makes the
 * struck copy that both Run and DepartureHeading step, and FirstHit reads the solver's impacts for
 * them.
 */
#include "ai/ShotSimulator.hpp"

#include <cmath>

#include "platform/physics/solver/CueStrike.hpp"
#include "platform/physics/solver/CushionImpact.hpp"

namespace ai {

namespace {
constexpr double kBallRadius = 0.15;
// Runs in the device's fixed steps, as the device moves the balls.
constexpr int kLongestShotSteps = static_cast<int>(ShotSimulator::kLongestShot / platform::BilliardsSolver::kStep);
constexpr int kLongestApproachSteps = static_cast<int>(4.0 / platform::BilliardsSolver::kStep);
// A run past this many solver segments is cut short where it stands: a ball caught between
// touching neighbours can make the solver crawl through tiny events.
constexpr std::uint64_t kMostSegments = 6000;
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
  // Run and DepartureHeading both pass through here, so each call counts once, however soon it
  // ends.
  ++runs;
  platform::BilliardsSolver solver = start;
  // Without a cue ball the index is -1 and the copy goes out unstruck.
  if (cue >= 0) {
    const platform::StrikeResult struck = platform::CueStrike(kBallRadius).Strike(shot);
    platform::SolverBall& ball = solver.Edit(cue);
    ball.velocity = struck.velocity;
    ball.angularVelocity = struck.angularVelocity;
    solver.Reclassify(cue);
  }
  return solver;
}

int ShotSimulator::FirstHit(const platform::BilliardsSolver& solver, int cueIndex) {
  for (const platform::SolverImpact& impact : solver.Impacts()) {
    // A negative b is no ball index, so such an impact is passed over.
    if (impact.b < 0) continue;
    if (impact.a == cueIndex) return impact.b;
    if (impact.b == cueIndex) return impact.a;
  }
  return -1;
}

ShotOutcome ShotSimulator::Run(const Shot& shot) const {
  platform::BilliardsSolver solver = Launched(shot);
  ShotOutcome outcome;
  for (int step = 0; step < kLongestShotSteps && !solver.AtRest() && solver.Stats().segments < kMostSegments; ++step) {
    solver.Step();
    // The first answer is kept for the rest of the shot, and the list is emptied after each step.
    if (outcome.firstHit < 0) outcome.firstHit = FirstHit(solver, cue);
    solver.ClearImpacts();
  }
  for (int i = 0; i < solver.BallCount(); ++i) {
    const platform::SolverBall& ball = solver.Ball(i);
    outcome.positions.emplace_back(ball.position.x, ball.position.z);
    outcome.pocketed.push_back(ball.InPocket());
    outcome.pockets.push_back(ball.InPocket() ? ball.pocket : 0);
  }
  return outcome;
}

std::optional<double> ShotSimulator::DepartureHeading(const Shot& shot, int target) const {
  platform::BilliardsSolver solver = Launched(shot);
  for (int step = 0; step < kLongestApproachSteps && !solver.AtRest() && solver.Stats().segments < kMostSegments;
       ++step) {
    solver.Step();
    const int hit = FirstHit(solver, cue);
    if (hit < 0) continue;
    if (hit != target) return std::nullopt;
    // Read when the whole step is over, so this is the velocity at the step's end. The table plane
    // is x and z: a velocity of (0, 0, 1) gives a heading of pi/2.
    const glm::dvec3 v = solver.Ball(target).velocity;
    return std::atan2(v.z, v.x);
  }
  return std::nullopt;
}

}  // namespace ai
