// The reference shots of the ball physics, each with its published figure and tolerance.
#include <gtest/gtest.h>

#include "physics/ShotRig.hpp"

namespace physics_test {
namespace {

using G = platform::TableGeometry;

// Plays single shots through BilliardsSolver and compares the times, distances, speeds and angles
// that come out with fixed figures. The balls are set up with the ShotRig helpers in SI figures
// scaled by kMetre, and RunUntil steps the solver until the wanted state is reached. Hit and
// CushionShot run to the first impact inside their constructors, so a test on a Hit starts just
// after contact and decides how much further to run. RunUntil gives -1 on a timeout, which fails a
// check on its time.
TEST(ReferenceShots, RollingBallStopsAfterItsDistanceAndTime) {
  BilliardsSolver solver = FreeCloth();
  const dvec3 start{G::kHeadSpotX, 0.0, 0.0};
  solver.AddBall(Rolling(start, {0.5 * kMetre, 0.0, 0.0}));
  const double t = RunUntil(
      solver, [&] { return solver.AtRest(); }, 8.0, 1e-3);
  const SolverBall& b = solver.Ball(0);
  EXPECT_NEAR(t, 5.10, 5.10 * 0.02);
  EXPECT_NEAR((b.position.x - start.x) / kMetre, 1.274, 1.274 * 0.02);
  EXPECT_LT(std::fabs(b.position.z) / kMetre, 0.001);
  EXPECT_EQ(b.motion, BallMotion::Stationary);
}

TEST(ReferenceShots, CentreStruckBallRollsAtFiveSevenths) {
  struct Case {
    double speed, rollsAfter, rollingSpeed;
  };
  // Sliding friction slows a ball that starts without spin and turns it up to rolling, which
  // leaves 5/7 of the speed whatever the friction: 3.0 * 5/7 = 2.143. The time does depend on
  // friction and grows with the speed, from 0.146 s to three times that.
  for (const Case c : {Case{1.0, 0.146, 0.714}, Case{3.0, 0.437, 2.143}}) {
    BilliardsSolver solver = FreeCloth();
    solver.AddBall(Sliding({0.0, 0.0, 0.0}, {c.speed * kMetre, 0.0, 0.0}));
    const double t = RunUntil(
        solver, [&] { return solver.Ball(0).motion == BallMotion::Rolling; }, 2.0);
    EXPECT_NEAR(t, c.rollsAfter, c.rollsAfter * 0.02) << c.speed;
    EXPECT_NEAR(Speed(solver.Ball(0)) / kMetre, c.rollingSpeed, c.rollingSpeed * 0.02) << c.speed;
  }
}

TEST(ReferenceShots, SpinningBallStopsTurningInPlace) {
  BilliardsSolver solver = FreeCloth();
  SolverBall b = Resting({1.0, 0.0, 2.0});
  b.angularVelocity = {0.0, 20.0, 0.0};
  solver.AddBall(b);
  EXPECT_EQ(solver.Ball(0).motion, BallMotion::Spinning);
  const double t = RunUntil(
      solver, [&] { return solver.AtRest(); }, 3.0, 1e-3);
  EXPECT_NEAR(t, 1.83, 1.83 * 0.03);
  EXPECT_EQ(solver.Ball(0).position, b.position);
}

// A cue ball a hair from a resting object ball, both on the x axis or offset across it.
struct Hit {
  BilliardsSolver solver = FreeCloth();
  double impactSpeed = 0.0;
  dvec3 cueAtImpact{0.0};

  Hit(double speed, bool rolling, double offset) {
    const dvec3 v{speed * kMetre, 0.0, 0.0};
    // Touching centres are 2R apart, so x follows from x² + offset² = 4R², and the extra 1e-4
    // leaves a gap for the solver to close. An offset of R puts the cue ball at -1.732R less that
    // gap.
    const double x = -std::sqrt(4.0 * kR * kR - offset * offset) - 1e-4;
    solver.AddBall(rolling ? Rolling({x, 0.0, offset}, v) : Sliding({x, 0.0, offset}, v));
    solver.AddBall(Resting({0.0, 0.0, 0.0}));
    RunUntil(
        solver, [&] { return !solver.Impacts().empty(); }, 1.0, 1e-5);
    // In a head-on hit between equal balls that both move on forwards, the two speeds just after
    // contact add up to the cue ball's speed just before it. An offset hit parts the balls at an
    // angle, so there the sum is not the incoming speed.
    impactSpeed = Speed(solver.Ball(0)) + Speed(solver.Ball(1));
    cueAtImpact = solver.Ball(0).position;
  }
  const SolverBall& Cue() const { return solver.Ball(0); }
  const SolverBall& Object() const { return solver.Ball(1); }
};

TEST(ReferenceShots, StopShotLeavesTheCueBallCreeping) {
  Hit hit(1.43, false, 0.0);
  EXPECT_NEAR(Speed(hit.Object()) / hit.impactSpeed, 0.97, 0.02);
  RunUntil(
      hit.solver, [&] { return hit.solver.AtRest(); }, 20.0, 1e-3);
  const double creep = (hit.Cue().position.x - hit.cueAtImpact.x) / kMetre;
  EXPECT_GT(creep, 0.0);
  EXPECT_LT(creep, 0.015);
}

TEST(ReferenceShots, FollowShotReRollsForward) {
  Hit hit(0.95, true, 0.0);
  RunUntil(
      hit.solver, [&] { return hit.Cue().motion == BallMotion::Rolling; }, 2.0);
  // A cue ball stopped dead with its rolling spin intact would regain 2/7 of its old speed from
  // that spin, about 0.286, which lies inside the band below.
  const double ratio = hit.Cue().velocity.x / hit.impactSpeed;
  EXPECT_GE(ratio, 0.26);
  EXPECT_LE(ratio, 0.31);
}

TEST(ReferenceShots, RollingCueBallFollowsTheThirtyDegreeRule) {
  struct Case {
    double speed, fullness, deflection;
  };
  const Case cases[] = {{1.0, 0.75, 28.0}, {1.0, 0.5, 33.8}, {1.0, 0.25, 27.1},
                        {3.0, 0.75, 26.5}, {3.0, 0.5, 32.7}, {3.0, 0.25, 26.6}};
  for (const Case& c : cases) {
    Hit hit(c.speed, true, 2.0 * kR * (1.0 - c.fullness));
    // Leftover spin bends the path while the cue ball slides, so its direction is read only once
    // it rolls again.
    RunUntil(
        hit.solver, [&] { return hit.Cue().motion == BallMotion::Rolling; }, 3.0);
    EXPECT_NEAR(AngleBetween(hit.Cue().velocity, {1.0, 0.0, 0.0}), c.deflection, 1.5)
        << c.speed << " m/s, " << c.fullness << " ball";
  }
}

TEST(ReferenceShots, StunShotPartsTheBallsNearlySquareWithThrow) {
  Hit hit(1.0, false, kR);
  // The line of centres at impact, from the cue ball to the object ball.
  const dvec3 centres = hit.Object().position - hit.cueAtImpact;
  const double parting = AngleBetween(hit.Cue().velocity, hit.Object().velocity);
  const double thrown = AngleBetween(hit.Object().velocity, centres);
  EXPECT_NEAR(parting, 83.0, 2.0);
  EXPECT_NEAR(thrown, 4.0, 2.0);
}

TEST(ReferenceShots, HeadOnSlowShotsKeepTheirRestitution) {
  for (const double speed : {0.05, 0.1}) {
    Hit hit(speed, true, 0.0);
    EXPECT_NEAR(Speed(hit.Object()) / hit.impactSpeed, 0.975, 0.975 * 0.02) << speed;
  }
}

// A ball rolling at 1 m/s into the middle of the top long cushion at an angle from it.
struct CushionShot {
  BilliardsSolver solver;
  dvec3 before{0.0};
  dvec3 justAfter{0.0};
  dvec3 rolling{0.0};

  explicit CushionShot(double degreesFromCushion) {
    const double a = degreesFromCushion * kPi / 180.0;
    const dvec3 v = dvec3(std::cos(a), 0.0, std::sin(a)) * kMetre;
    const double z = G::kTop - 0.2;
    // The start lies back along the line of travel, so that the line crosses z = kTop at x = -3
    // for any angle: at 45 degrees the ball starts at x = -3.2, at 90 degrees at almost exactly
    // -3.
    solver.AddBall(Rolling({-3.0 - 0.2 / std::tan(a), 0.0, z}, v));
    RunUntil(
        solver, [&] { return !solver.Impacts().empty(); }, 2.0, 1e-4);
    before = v;
    justAfter = solver.Ball(0).velocity;
    RunUntil(
        solver, [&] { return solver.Ball(0).motion == BallMotion::Rolling; }, 2.0);
    rolling = solver.Ball(0).velocity;
  }
};

TEST(ReferenceShots, SquareCushionHitReboundsStraightAndSlower) {
  CushionShot shot(90.0);
  ASSERT_EQ(shot.solver.Impacts().size(), 1u);
  EXPECT_NEAR(shot.justAfter.x, 0.0, 1e-9);
  EXPECT_LT(shot.justAfter.z, 0.0);
  const double after = -shot.justAfter.z / kMetre;
  const double rerolled = -shot.rolling.z / kMetre;
  EXPECT_GE(after, 0.80);
  EXPECT_LE(after, 0.96);
  EXPECT_GE(rerolled, 0.50);
  EXPECT_LE(rerolled, 0.70);
}

TEST(ReferenceShots, AngledCushionHitLeavesWiderThenBendsBack) {
  CushionShot shot(45.0);
  // The rebound heads towards -z, so z is negated to give a positive angle from the cushion: a
  // velocity of (0.6, 0, -0.8) reads as 53.1 degrees.
  auto fromCushion = [](dvec3 v) { return Degrees(std::atan2(-v.z, v.x)); };
  EXPECT_GE(fromCushion(shot.justAfter), 48.0);
  EXPECT_LE(fromCushion(shot.justAfter), 56.0);
  EXPECT_GE(fromCushion(shot.rolling), 33.0);
  EXPECT_LE(fromCushion(shot.rolling), 42.0);
}

}  // namespace
}  // namespace physics_test
