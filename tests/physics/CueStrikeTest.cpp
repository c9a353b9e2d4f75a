// The cue strike: a table of strikes whose outcome the physics fixes, side spin off a cushion
// against Mathavan et al. (2010), and a strike that is the same bits on every run and thread.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <thread>

#include "physics/ShotRig.hpp"
#include "platform/physics/solver/CueStrike.hpp"

namespace physics_test {
namespace {

using G = platform::TableGeometry;
using platform::CueStrike;
using platform::Shot;

SolverBall Struck(dvec3 at, const Shot& shot) {
  SolverBall ball = Resting(at);
  const platform::StrikeResult struck = CueStrike(kR).Strike(shot);
  ball.velocity = struck.velocity;
  ball.angularVelocity = struck.angularVelocity;
  return ball;
}

// The slip of the contact with the cloth, m/s: zero for a rolling ball.
double Slip(const SolverBall& b) {
  const dvec3 contact = b.velocity + glm::cross(b.angularVelocity, dvec3(0.0, -kR, 0.0));
  return std::sqrt(contact.x * contact.x + contact.z * contact.z) / kMetre;
}

TEST(CueStrike, SpinFollowsTheTipAndTheTipStaysWithinTheMiscueLimit) {
  const CueStrike strike(kR);
  const double v = 2.0 * kMetre;
  // Centre ball: no spin at all.
  EXPECT_EQ(strike.Strike({.heading = 0.0, .speed = v}).angularVelocity, dvec3(0.0));
  // Two fifths up: exactly the rolling spin, so the ball leaves rolling.
  const SolverBall follow = Struck({0.0, 0.0, 0.0}, {.heading = 0.7, .speed = v, .tipY = 0.4});
  EXPECT_LT(Slip(follow), 1e-12);
  // Side: spin about the vertical only, 5 v a / 2R.
  const dvec3 side = strike.Strike({.heading = 0.0, .speed = v, .tipX = 0.3}).angularVelocity;
  EXPECT_DOUBLE_EQ(side.y, -2.5 * v * 0.3 / kR);
  EXPECT_DOUBLE_EQ(side.x, 0.0);
  EXPECT_DOUBLE_EQ(side.z, 0.0);
  // Beyond the limit the tip is pulled back onto it; the speed is held to the top speed.
  const Shot limited = CueStrike::Limited({.speed = 99.0, .tipX = 0.6, .tipY = -0.8});
  EXPECT_DOUBLE_EQ(limited.tipX, 0.3);
  EXPECT_DOUBLE_EQ(limited.tipY, -0.4);
  EXPECT_EQ(limited.speed, Shot::kMaxSpeed);
  EXPECT_EQ(CueStrike::Limited({.heading = NAN, .speed = INFINITY, .tipX = NAN}).speed, 0.0);
  // Squirt turns the ball away from the tip's side by the cue's angle at full side.
  const dvec3 away = strike.Departure({.heading = 0.0, .speed = v, .tipX = Shot::kMiscue});
  EXPECT_NEAR(Degrees(std::atan2(away.z, away.x)), CueStrike::kSquirtDegrees, 1e-9);
  EXPECT_NEAR(glm::length(strike.Strike({.heading = 0.0, .speed = v, .tipX = 0.5}).velocity), v, 1e-9);
}

// Struck toward a resting ball `gap` metres of cloth short of it, head on: the cue ball's travel
// from the contact to where it stops, metres (negative: it came back).
double PlayHeadOn(double speed, double tipY, double gap) {
  BilliardsSolver solver = FreeCloth();
  solver.AddBall(Struck({0.0, 0.0, 0.0}, {.heading = 0.0, .speed = speed * kMetre, .tipY = tipY}));
  solver.AddBall(Resting({gap * kMetre + 2.0 * kR, 0.0, 0.0}));
  RunUntil(
      solver, [&] { return !solver.Impacts().empty(); }, 5.0, 1e-5);
  const double contact = solver.Ball(0).position.x;
  RunUntil(
      solver, [&] { return solver.AtRest(); }, 30.0, 1e-3);
  return (solver.Ball(0).position.x - contact) / kMetre;
}

// The draw shot in closed form (SI): the cue ball slides to the contact at mu_s g, keeps
// (1 - e) / 2 of its speed there and loses to the contact's friction (the same mu(v) as the
// solver's, one Coulomb impulse) part of its backspin, slips back until it rolls and rolls to a
// stop at mu_r g.
double ClosedFormDrawBack(double v0, double tipY, double travel, bool contactFriction) {
  const platform::BallPhysics p;
  const double g = 9.81;
  const double slide = p.slidingFriction * g;
  const double t = (v0 - std::sqrt(v0 * v0 - 2.0 * slide * travel)) / slide;
  const double v = v0 - slide * t;
  double spinSpeed = 2.5 * v0 * tipY + 2.5 * slide * t;  // omega R, positive as rolling forward
  const double impulse = (1.0 + p.ballRestitution) / 2.0 * v;
  if (contactFriction) {
    const double mu = p.ballFrictionA + p.ballFrictionB * std::exp(-p.ballFrictionC * std::fabs(spinSpeed));
    spinSpeed += 2.5 * mu * impulse;
  }
  const double after = v - impulse;
  const double rolling = (5.0 * after + 2.0 * spinSpeed) / 7.0;
  const double slipTime = 2.0 * std::fabs(after - spinSpeed) / (7.0 * slide);
  const double slipTravel = after * slipTime - 0.5 * slide * slipTime * slipTime;
  return slipTravel - rolling * rolling / (2.0 * p.rollingResistance * g);
}

TEST(CueStrike, CentreBallStopsAtTheContactAndDrawComesBackAsTheClosedFormSays) {
  // Stun a hair from the object ball: the cue ball stops dead, creeping a few millimetres.
  const double stun = PlayHeadOn(2.0, 0.0, 0.01);
  EXPECT_GE(stun, 0.0);
  EXPECT_LT(stun, 0.015);
  // Draw at half the radius below centre, leaving at 2 m/s, the object ball 0.5 m away centre to
  // centre: 0.443 m of cloth to the contact.
  const double travel = 0.5 - 2.0 * kR / kMetre;
  const double drawn = -PlayHeadOn(2.0, -0.5, travel);
  const double expected = -ClosedFormDrawBack(2.0, -0.5, travel, true);
  EXPECT_NEAR(expected, 0.46, 0.01);
  EXPECT_NEAR(drawn, expected, 0.1 * expected);
  // Without the contact's friction the closed form is an upper bound (0.59 m).
  EXPECT_LT(drawn, -ClosedFormDrawBack(2.0, -0.5, travel, false));
}

// A stun ball struck at 45 degrees just short of the long cushion at 1 m/s, with side: the angle
// it leaves at from the cushion, just after the impact.
double LeavesCushionAt(double tipX) {
  BilliardsSolver solver;
  const double heading = 45.0 * kPi / 180.0 - CueStrike(kR).SquirtAngle(tipX);
  const double z = G::kHalfWidth - kR - 0.005;
  solver.AddBall(Struck({-2.5 - (0.005 + 1e-4), 0.0, z}, {.heading = heading, .speed = 1.0 * kMetre, .tipX = tipX}));
  RunUntil(
      solver, [&] { return !solver.Impacts().empty(); }, 1.0, 1e-5);
  const dvec3 v = solver.Ball(0).velocity;
  return Degrees(std::atan2(-v.z, v.x));
}

TEST(CueStrike, SideSpinSwingsACushionReboundAsMathavanGives) {
  // Mathavan, Jackson & Parkin (2010), their cushion model at this table's restitution 0.85 and
  // friction 0.2: a stun ball at 45 degrees with side spin of its rolling rate (a tip of 0.4 R)
  // leaves 13.4 degrees nearer the cushion with running side and 5.2 degrees steeper with
  // reverse side than without; 51.5 degrees plain.
  const double plain = LeavesCushionAt(0.0);
  EXPECT_NEAR(plain, 51.5, 1.5);
  // Right-hand side on a ball heading up and to the right runs along the top cushion.
  EXPECT_NEAR(LeavesCushionAt(0.4) - plain, -13.4, 1.5);
  EXPECT_NEAR(LeavesCushionAt(-0.4) - plain, 5.2, 1.5);
}

std::uint64_t StrikeFingerprint() {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](double v) {
    h ^= std::bit_cast<std::uint64_t>(v);
    h *= 1099511628211ull;
  };
  for (const double tipX : {-0.35, 0.0, 0.2}) {
    for (const double tipY : {-0.3, 0.0, 0.4}) {
      const platform::StrikeResult struck =
          CueStrike(kR).Strike({.heading = 0.3 + tipX, .speed = Shot::kMaxSpeed * 0.7, .tipX = tipX, .tipY = tipY});
      for (int k = 0; k < 3; ++k) {
        mix(struck.velocity[k]);
        mix(struck.angularVelocity[k]);
      }
    }
  }
  BilliardsSolver solver = Break(Shot::kMaxSpeed, 0.013);
  solver.Edit(0) = Struck(solver.Ball(0).position, {.heading = 0.0023, .speed = Shot::kMaxSpeed, .tipY = -0.2});
  solver.Reclassify(0);
  for (int step = 0; step < 240 * 12 && !solver.AtRest(); ++step) solver.Step();
  for (int i = 0; i < solver.BallCount(); ++i) {
    for (int k = 0; k < 3; ++k) mix(solver.Ball(i).position[k]);
  }
  return h;
}

TEST(CueStrike, IsTheSameBitsOnEveryRunAndThread) {
  const std::uint64_t here = StrikeFingerprint();
  EXPECT_EQ(StrikeFingerprint(), here);
  std::uint64_t elsewhere[2] = {};
  std::thread first([&] { elsewhere[0] = StrikeFingerprint(); });
  std::thread second([&] { elsewhere[1] = StrikeFingerprint(); });
  first.join();
  second.join();
  EXPECT_EQ(elsewhere[0], here);
  EXPECT_EQ(elsewhere[1], here);
}

}  // namespace
}  // namespace physics_test
