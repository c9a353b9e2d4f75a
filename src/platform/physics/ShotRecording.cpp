/*
 * Keeps a shot as a copy of the solver at its start plus the balls changed from outside between
 * steps. A rerun puts those balls back ahead of the same steps.
 */
#include "platform/physics/ShotRecording.hpp"

#include <algorithm>

namespace platform {

namespace {
// Field by field: a write that changes nothing changes no bit of the ball.
bool Same(const SolverBall& a, const SolverBall& b) {
  return a.position == b.position && a.velocity == b.velocity && a.angularVelocity == b.angularVelocity &&
         a.turn == b.turn && a.motion == b.motion && a.radius == b.radius && a.kinematic == b.kinematic &&
         a.collides == b.collides && a.present == b.present && a.pocket == b.pocket;
}
}  // namespace

ShotRecording::ShotRecording(const BilliardsSolver& start, std::vector<std::uint64_t> bodies)
    : start(start), bodies(std::move(bodies)) {}

void ShotRecording::BeforeWrites(const BilliardsSolver& solver) {
  before.resize(static_cast<std::size_t>(solver.BallCount()));
  for (int i = 0; i < solver.BallCount(); ++i) before[static_cast<std::size_t>(i)] = solver.Ball(i);
}

void ShotRecording::AfterWrites(const BilliardsSolver& solver) {
  const int count = std::min(solver.BallCount(), static_cast<int>(before.size()));
  for (int i = 0; i < count && Complete(); ++i) {
    // The write belongs to the step about to run: after 4 finished steps it is stored under 5, and
    // the rerun, which counts up first, applies it on reaching 5.
    if (!Same(solver.Ball(i), before[static_cast<std::size_t>(i)]))
      writes.push_back({.step = steps + 1, .ball = i, .written = solver.Ball(i)});
  }
}

void ShotRecording::AfterStep(const BilliardsSolver& solver) {
  ++steps;
  over = solver.AtRest();
}

void ShotRerun::Step() {
  ++steps;
  const std::vector<OutsideWrite>& writes = recording.Writes();
  // Writes were appended in step order, so one index moving forward finds them all.
  for (; nextWrite < writes.size() && writes[nextWrite].step == steps; ++nextWrite) {
    solver.Edit(writes[nextWrite].ball) = writes[nextWrite].written;
  }
  solver.Step();
}

}  // namespace platform
