// The cushion impact against the published model: friction within its limit at the nose and at
// the cloth, no energy gained, side spin and a stun ball's rebound as Mathavan et al. (2010) give
// them; and the solver's own exponential against the library's.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics/ShotRig.hpp"
#include "platform/physics/solver/CushionImpact.hpp"
#include "platform/physics/solver/PortableMath.hpp"

namespace physics_test {
namespace {

using platform::BallPhysics;
using platform::CushionImpact;

// The paper's frame: x along the cushion, y into it, z up. Ours for the top cushion: x along it,
// z into it, y up; (x, y, z) of the paper is (-x, z, y) of ours, a proper rotation.
dvec3 FromPaper(dvec3 p) { return {-p.x, p.z, p.y}; }
dvec3 ToPaper(dvec3 o) { return {-o.x, o.z, o.y}; }

struct Rebound {
  dvec3 velocity{0.0};  // in the paper's frame
  dvec3 spin{0.0};
};

// Mathavan, Jackson & Parkin (2010), equations of motion during the impact as the paper writes
// them: both contacts sliding, the slip directions from their angles, the nose impulse as the
// running variable in very fine steps, energetic restitution.
Rebound PublishedModel(Rebound in, const BallPhysics& p) {
  const double R = p.radius;
  const double M = p.mass;
  const double sinT = (p.noseHeight - R) / R;
  const double cosT = std::sqrt(1.0 - sinT * sinT);
  const double mw = p.cushionFriction;
  const double ms = p.slidingFriction;
  const double e = p.cushionRestitution;
  const double dP = M * in.velocity.y / 20000.0;
  const double k = 5.0 / (2.0 * M * R);
  dvec3 v = in.velocity;
  dvec3 w = in.spin;
  double work = 0.0;
  double compressed = -1.0;
  for (int step = 0; step < 400000; ++step) {
    const double sx = v.x + w.y * R * sinT - w.z * R * cosT;
    const double sy = -v.y * sinT + w.x * R;
    const double cx = v.x - w.y * R;
    const double cy = v.y + w.x * R;
    const double phi = std::atan2(sy, sx);
    const double phiC = std::atan2(cy, cx);
    const double table = sinT + mw * std::sin(phi) * cosT;
    v.x -= dP / M * (mw * std::cos(phi) + ms * std::cos(phiC) * table);
    v.y -= dP / M * (cosT - mw * sinT * std::sin(phi) + ms * std::sin(phiC) * table);
    w.x -= k * dP * (mw * std::sin(phi) + ms * std::sin(phiC) * table);
    w.y -= k * dP * (mw * std::cos(phi) * sinT - ms * std::cos(phiC) * table);
    w.z += k * dP * mw * std::cos(phi) * cosT;
    work += v.y * cosT * dP;
    if (compressed < 0.0 && v.y <= 0.0) compressed = work;
    if (compressed >= 0.0 && work <= compressed * (1.0 - e * e)) break;
  }
  return {v, w};
}

// Our impact on the same ball, against the top cushion (normal -z towards the ball).
Rebound OurModel(Rebound in, const BallPhysics& p, platform::ImpactResult* result = nullptr) {
  SolverBall ball = Resting({0.0, 0.0, 0.0});
  ball.velocity = FromPaper(in.velocity);
  ball.angularVelocity = FromPaper(in.spin);
  ball.motion = BallMotion::Sliding;
  const platform::ImpactResult r = CushionImpact(p).Resolve(ball, {0.0, 0.0, -1.0});
  if (result) *result = r;
  return {ToPaper(ball.velocity), ToPaper(ball.angularVelocity)};
}

// A ball at `speed` m/s, `degrees` from the cushion line, stun or rolling, with side spin as a
// fraction of its rolling rate (positive: anticlockwise seen from above).
Rebound Incoming(double degrees, double speed, bool rolling, double side) {
  const double a = degrees * kPi / 180.0;
  const double v = speed * kMetre;
  Rebound in;
  in.velocity = {v * std::cos(a), v * std::sin(a), 0.0};
  // Rolling about the horizontal axis across the travel: w = z x v / R.
  if (rolling) in.spin = {-in.velocity.y / kR, in.velocity.x / kR, 0.0};
  in.spin.z = side * v / kR;
  return in;
}

// Angle of the rebound from the cushion line, degrees.
double FromCushion(const Rebound& out) { return Degrees(std::atan2(-out.velocity.y, out.velocity.x)); }

double Energy(const Rebound& b, const BallPhysics& p) {
  return 0.5 * p.mass * glm::dot(b.velocity, b.velocity) + 0.5 * p.Inertia() * glm::dot(b.spin, b.spin);
}

// The published inputs of Mathavan et al.: their measured restitution and friction coefficients.
BallPhysics PublishedInputs() {
  BallPhysics p;
  p.cushionRestitution = 0.98;
  p.cushionFriction = 0.14;
  p.slidingFriction = 0.212;
  return p;
}

TEST(Cushion, FrictionStaysWithinItsLimitAtTheNoseAndTheCloth) {
  const BallPhysics p;
  for (const double degrees : {5.0, 15.0, 30.0, 45.0, 60.0, 75.0, 90.0}) {
    for (const double speed : {0.05, 0.5, 1.0, 3.0, 6.0}) {
      for (const double side : {-1.5, -0.5, 0.0, 0.5, 1.5}) {
        for (const bool rolling : {false, true}) {
          Rebound in = Incoming(degrees, speed, rolling, side);
          platform::ImpactResult r;
          const Rebound out = OurModel(in, p, &r);
          const auto at = [&] { return ::testing::Message() << degrees << " deg " << speed << " m/s side " << side; };
          ASSERT_GT(r.impulse, 0.0) << at();
          EXPECT_LE(glm::length(r.noseFriction), p.cushionFriction * r.impulse * (1.0 + 1e-9)) << at();
          EXPECT_LE(glm::length(r.clothFriction), p.slidingFriction * r.clothImpulse * (1.0 + 1e-9)) << at();
          EXPECT_GT(r.clothImpulse, 0.0) << at() << ": the nose presses the ball into the cloth";
          EXPECT_LE(Energy(out, p), Energy(in, p)) << at();
          EXPECT_LT(out.velocity.y, 0.0) << at() << ": it leaves the cushion";
          EXPECT_NEAR(FromPaper(out.velocity).y, 0.0, 1e-12) << at() << ": on the cloth";
        }
      }
    }
  }
}

TEST(Cushion, SideSpinMovesTheReboundAsThePublishedModelDoes) {
  for (const BallPhysics& p : {BallPhysics{}, PublishedInputs()}) {
    for (const bool rolling : {false, true}) {
      for (const double degrees : {30.0, 45.0, 60.0}) {
        const double plain = FromCushion(PublishedModel(Incoming(degrees, 1.0, rolling, 0.0), p));
        const double ours = FromCushion(OurModel(Incoming(degrees, 1.0, rolling, 0.0), p));
        for (const double side : {-1.0, -0.5, 0.5, 1.0}) {
          const Rebound in = Incoming(degrees, 1.0, rolling, side);
          const Rebound published = PublishedModel(in, p);
          const Rebound our = OurModel(in, p);
          const double publishedSwing = FromCushion(published) - plain;
          const double ourSwing = FromCushion(our) - ours;
          EXPECT_NEAR(ourSwing, publishedSwing, 0.3) << degrees << " deg, side " << side << ", rolling " << rolling;
          EXPECT_NEAR(glm::length(our.velocity), glm::length(published.velocity), 0.005 * kMetre)
              << degrees << " deg, side " << side;
          EXPECT_NEAR(our.spin.z, published.spin.z, 0.01 * kMetre / kR) << degrees << " deg, side " << side;
        }
      }
    }
  }
}

TEST(Cushion, StunBallAtFortyFiveDegreesLeavesWiderAsPublished) {
  // On the paper's own inputs the model gives its published figure, about 55 degrees.
  const Rebound published = OurModel(Incoming(45.0, 1.0, false, 0.0), PublishedInputs());
  EXPECT_NEAR(FromCushion(published), 55.0, 1.5);
  // With this game's deader cushion (restitution 0.85, friction 0.2) the ball leaves less wide, but
  // within the band measured just after the impact at this incidence, and never near 45 degrees.
  const Rebound ours = OurModel(Incoming(45.0, 1.0, false, 0.0), BallPhysics{});
  EXPECT_GE(FromCushion(ours), 48.0);
  EXPECT_LE(FromCushion(ours), 56.0);
  EXPECT_NEAR(FromCushion(ours), FromCushion(PublishedModel(Incoming(45.0, 1.0, false, 0.0), BallPhysics{})), 0.3);
}

TEST(PortableMath, ExpMatchesTheLibrary) {
  std::vector<double> xs;
  for (double x = -40.0; x <= 40.0; x += 0.0137) xs.push_back(x);
  for (const double x : {0.0, -1e-300, 1e-12, -0.34657359, 0.34657359, -700.0, 700.0}) xs.push_back(x);
  for (const double x : xs) {
    const double ours = platform::PortableMath::Exp(x);
    EXPECT_NEAR(ours, std::exp(x), std::exp(x) * 4e-16) << x;
  }
  EXPECT_EQ(platform::PortableMath::Exp(-800.0), 0.0);
  EXPECT_TRUE(std::isinf(platform::PortableMath::Exp(800.0)));
}

}  // namespace
}  // namespace physics_test
