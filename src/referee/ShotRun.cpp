/*
 * Plays a strike on a table and returns the balls' resting places, the pots in order and whether a
 * limit cut the shot short. A Run is built for one shot: its constructor loads the solver and
 * writes the strike into the cue ball, and Play steps until Still holds or a limit is reached. The
 * solver numbers balls in the order they are added, not by BallTable number, so index and BallOf
 * translate between the two.
 */
#include "referee/ShotRun.hpp"

#include <array>

#include "match/RackOrder.hpp"
#include "match/TableRules.hpp"
#include "platform/physics/solver/BilliardsSolver.hpp"
#include "platform/physics/solver/CueStrike.hpp"
#include "referee/Ruling.hpp"

namespace referee {

namespace {

using platform::BilliardsSolver;
using platform::SolverBall;

// The devices' tables hold the rack in its order, then the cue ball.
std::array<std::int32_t, BallTable::kBalls> DeviceOrder() {
  std::array<std::int32_t, BallTable::kBalls> order{};
  for (std::size_t i = 0; i < match::kRackOrder.size(); ++i) {
    order[i] = Ruling::BallIndex(match::kRackOrder[i].first, match::kRackOrder[i].second);
  }
  // The cue ball takes the last place, so the rack order has to fill exactly the places before it.
  order.back() = BallTable::kCueBall;
  return order;
}

class Run {
 public:
  Run(const BallTable& start, const platform::Shot& shot) {
    for (const std::int32_t ball : DeviceOrder()) {
      const BallSpot& spot = start[ball];
      SolverBall solverBall;
      // The position passes through a float vector before it is widened to double, so the solver
      // starts from float values.
      solverBall.position = glm::dvec3(platform::Vec3(spot.x, BallTable::kRestY, spot.z));
      solverBall.radius = static_cast<double>(BallTable::kRadius);
      // A ball already down stays in the solver, as on the devices, but takes no part.
      solverBall.kinematic = !spot.onTable;
      solverBall.collides = spot.onTable;
      // Stored under the ball's BallTable number, whatever place it took in the solver.
      index[static_cast<std::size_t>(ball)] = solver.AddBall(solverBall);
    }
    // A device's body holds the strike as floats.
    const platform::StrikeResult struck = platform::CueStrike(BallTable::kRadius).Strike(shot);
    SolverBall& cue = solver.Edit(Index(BallTable::kCueBall));
    cue.velocity = glm::dvec3(platform::Vec3(struck.velocity));
    cue.angularVelocity = glm::dvec3(platform::Vec3(struck.angularVelocity));
    // The ball was added at rest and its velocities were then written from outside, so the solver
    // has to look at it again before the first step.
    solver.Reclassify(Index(BallTable::kCueBall));
  }

  ShotResult Play(const ShotLimits& limits) {
    ShotResult result;
    std::uint64_t steps = 0;
    // Tested before the first step, so a strike that moves nothing returns with zero steps and
    // zero seconds.
    while (!Still()) {
      solver.Step();
      ++steps;
      TakeFalls(result);
      solver.ClearImpacts();
      // Time is the step count times the step length, not a running sum, so rounding errors don't
      // build up over a long shot.
      const bool overTime = static_cast<double>(steps) * BilliardsSolver::kStep >= limits.seconds;
      // Both limits are checked after a whole step, so the event count can end above its limit.
      if (overTime || solver.Stats().segments >= limits.events) {
        result.capped = true;
        break;
      }
    }
    result.seconds = static_cast<double>(steps) * BilliardsSolver::kStep;
    result.events = solver.Stats().segments;
    result.rest = RestTable(result);
    return result;
  }

 private:
  int Index(std::int32_t ball) const { return index[static_cast<std::size_t>(ball)]; }

  // The devices' still test: no ball on the cloth or on its way down moves faster than it allows
  // on any axis, read as the floats the devices read.
  bool Still() const {
    for (std::int32_t ball = 0; ball < BallTable::kBalls; ++ball) {
      const SolverBall& b = solver.Ball(Index(ball));
      // A ball that is falling but not yet Pocketed still counts, which keeps the loop running
      // until its fall is over.
      if (b.kinematic || b.motion == platform::BallMotion::Pocketed) continue;
      if (match::TableRules::IsMoving(platform::Vec3(b.velocity))) return false;
    }
    return true;
  }

  void TakeFalls(ShotResult& result) {
    for (const platform::SolverPot& pot : solver.Pots()) {
      const std::int32_t ball = BallOf(pot.ball);
      if (ball == BallTable::kCueBall) {
        result.cueBallPotted = true;
        continue;
      }
      // Numbers start at 1 and run on across steps. The cue ball takes none: a ball, the cue ball
      // and another ball give 1 and 2.
      result.potted.push_back(
          {.color = BallTable::ColorOf(ball), .kind = BallTable::KindOf(ball), .pocket = pot.pocket, .order = ++falls});
    }
    // Without this the next step would report the same pots again.
    solver.ClearPots();
  }

  BallTable RestTable(const ShotResult& result) const {
    BallTable rest;
    for (std::int32_t ball = 0; ball < BallTable::kBalls; ++ball) {
      const SolverBall& b = solver.Ball(Index(ball));
      const bool onTable = !b.kinematic && !b.InPocket();
      rest[ball] = {.onTable = onTable, .x = static_cast<float>(b.position.x), .z = static_cast<float>(b.position.z)};
    }
    // Must follow the loop, which would otherwise overwrite the cue ball's new place with the one
    // where it fell.
    if (result.cueBallPotted) rest.PutBackCueBall();
    return rest;
  }

  std::int32_t BallOf(int solverIndex) const {
    for (std::int32_t ball = 0; ball < BallTable::kBalls; ++ball) {
      if (Index(ball) == solverIndex) return ball;
    }
    return -1;
  }

  BilliardsSolver solver;
  std::array<int, BallTable::kBalls> index{};
  std::uint64_t falls = 0;
};

}  // namespace

ShotResult ShotRun::Play(const BallTable& start, const platform::Shot& shot, const ShotLimits& limits) {
  return Run(start, shot).Play(limits);
}

}  // namespace referee
