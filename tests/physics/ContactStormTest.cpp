// Storms of contacts at one instant. Breaks at these headings once sent two balls of the rack, a
// hair apart, meeting over and over for nothing (a rounding error's closing speed, or a contact
// guessed on the chord while the balls parted), until the cap on events at one instant moved time
// on with no event at all and the cue ball went through the long cushion. And a storm that really
// is longer than the cap must still let no ball through a cushion.
#include <gtest/gtest.h>

#include "physics/ShotRig.hpp"
#include "platform/physics/solver/CueStrike.hpp"
#include "support/BreakRack.hpp"

namespace physics_test {
namespace {

using G = platform::TableGeometry;

bool OnTableOrPocketed(const SolverBall& ball) {
  return ball.InPocket() ||
         (std::fabs(ball.position.x) <= G::kHalfLength && std::fabs(ball.position.z) <= G::kHalfWidth);
}

// The computer's break position (BreakRack), centre ball at the top speed.
BilliardsSolver BreakAt(double heading) {
  const ai::TableState rack = testing_support::BreakRack();
  BilliardsSolver solver;
  for (const ai::PlanBall& ball : rack.balls) solver.AddBall(Resting({ball.position.x, 0.0, ball.position.y}));
  const int cue = rack.CueIndex();
  const platform::StrikeResult struck =
      platform::CueStrike(kR).Strike({.heading = heading, .speed = platform::Shot::kMaxSpeed});
  solver.Edit(cue).velocity = struck.velocity;
  solver.Edit(cue).angularVelocity = struck.angularVelocity;
  solver.Reclassify(cue);
  return solver;
}

TEST(ContactStorm, BreaksThatStormedKeepEveryBallOnTheTableAndRest) {
  // Headings off the apex's centre (the apex lies straight along +x from the head spot): the first
  // five lost the cue ball, the last guessed a contact on the chord.
  const double headings[] = {0.035677793602786945, 1.98 * kPi / 180.0, 2.005 * kPi / 180.0,
                             2.30 * kPi / 180.0,   2.33 * kPi / 180.0, 1.9867 * kPi / 180.0};
  for (const double heading : headings) {
    BilliardsSolver solver = BreakAt(heading);
    int step = 0;
    for (; step < 240 * 20 && !solver.AtRest(); ++step) solver.Step();
    EXPECT_TRUE(solver.AtRest()) << heading;
    EXPECT_EQ(solver.Stats().cappedInstants, 0u) << heading;
    for (int i = 0; i < solver.BallCount(); ++i)
      EXPECT_TRUE(OnTableOrPocketed(solver.Ball(i))) << heading << " ball " << i;
  }
}

TEST(ContactStorm, ACappedInstantStillFindsEveryCushion) {
  // A ball in the air between two held balls, each within the frozen gap, driven into one of them:
  // it bounces between them hundreds of times at one instant, past the cap. Meanwhile another
  // ball at the top speed is a few centimetres from the long cushion.
  BilliardsSolver solver;
  const double pitch = 2.0 * kR + 0.0005;
  const dvec3 held{1.0, kR + 1.0, 0.0};
  for (const double side : {-1.0, 1.0}) {
    SolverBall ball = Resting(held);
    ball.position = held + dvec3(side * pitch, 0.0, 0.0);
    ball.kinematic = true;
    solver.AddBall(ball);
  }
  SolverBall pinned = Sliding(held, {platform::Shot::kMaxSpeed, 0.0, 0.0});
  pinned.position = held;
  const int between = solver.AddBall(pinned);
  const int fast =
      solver.AddBall(Sliding({-2.0, 0.0, G::kHalfWidth - kR - 0.3}, {0.0, 0.0, platform::Shot::kMaxSpeed}));
  double furthest = 0.0;
  for (int step = 0; step < 10; ++step) {
    solver.Step();
    furthest = std::fmax(furthest, solver.Ball(fast).position.z);
  }
  EXPECT_GE(solver.Stats().cappedInstants, 1u);
  EXPECT_LE(furthest, G::kHalfWidth - 0.9 * kR);
  EXPECT_LT(solver.Ball(fast).velocity.z, 0.0);
  EXPECT_LE(std::fabs(solver.Ball(between).position.x - held.x), pitch - 2.0 * kR);
  for (int i = 0; i < solver.BallCount(); ++i) EXPECT_TRUE(OnTableOrPocketed(solver.Ball(i))) << "ball " << i;
}

}  // namespace
}  // namespace physics_test
