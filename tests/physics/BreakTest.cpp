// The break and the pockets: the solver's behaviour under many simultaneous impacts and at speed.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>

#include "physics/ShotRig.hpp"
#include "platform/physics/solver/CueStrike.hpp"

namespace physics_test {
namespace {

using G = platform::TableGeometry;

double WorstOverlap(const BilliardsSolver& solver) {
  double worst = 0.0;
  for (int i = 0; i < solver.BallCount(); ++i) {
    for (int j = i + 1; j < solver.BallCount(); ++j) {
      const SolverBall& a = solver.Ball(i);
      const SolverBall& b = solver.Ball(j);
      if (a.InPocket() || b.InPocket()) continue;
      const dvec3 d = b.position - a.position;
      worst = std::fmax(worst, a.radius + b.radius - std::sqrt(glm::dot(d, d)));
    }
  }
  return worst;
}

TEST(Break, KeepsBallsApartLosesEnergyAndComesToRest) {
  BilliardsSolver solver = Break();
  double energy = solver.Energy();
  double worstOverlap = 0.0;
  std::set<int> reachedCushion;
  double t = 0.0;
  for (; t < 10.0 && !solver.AtRest(); t += 1.0 / 240.0) {
    solver.ClearImpacts();
    solver.Advance(1.0 / 240.0);
    for (const platform::SolverImpact& impact : solver.Impacts()) {
      if (impact.b < 0) reachedCushion.insert(impact.a);
    }
    worstOverlap = std::fmax(worstOverlap, WorstOverlap(solver));
    const double now = solver.Energy();
    ASSERT_LE(now, energy * (1.0 + 1e-12)) << "at " << t << " s";
    energy = now;
  }
  EXPECT_TRUE(solver.AtRest());
  EXPECT_LT(t, 10.0);
  EXPECT_LT(worstOverlap / kMetre, 0.0005);
  EXPECT_GE(reachedCushion.size(), 4u);
  EXPECT_GT(solver.Stats().ballImpacts, 15u);
}

TEST(Break, FrozenRackNeitherGainsNorLosesHalfItsEnergy) {
  // Across the cue ball's impact the energy moves into the rack, minus only the restitution and
  // friction losses of the impacts that run through it.
  BilliardsSolver solver = Break();
  double before = solver.Energy();
  while (solver.Impacts().empty()) {
    before = solver.Energy();
    solver.Advance(1e-4);
  }
  solver.Advance(0.002);
  const double after = solver.Energy();
  EXPECT_GT(solver.Stats().ballImpacts, 10u);
  EXPECT_LT(after, before);
  EXPECT_GT(after, 0.5 * before);
}

// Breaks from a spread of speeds and aims (a fixed generator, so every run tries the same ones):
// the energy never rises at any step, balls falling into pockets included.
TEST(Break, EnergyNeverRisesOverBreaksThatPotBalls) {
  std::uint64_t state = 2026;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  std::uint64_t pocketed = 0;
  for (int seed = 0; seed < 120; ++seed) {
    BilliardsSolver solver = Break(20.0 + 10.0 * next(), 0.12 * (next() - 0.5), 1.6 * (next() - 0.5));
    double energy = solver.Energy();
    for (double t = 0.0; t < 12.0 && !solver.AtRest(); t += BilliardsSolver::kStep) {
      solver.Step();
      const double now = solver.Energy();
      ASSERT_LE(now, energy * (1.0 + 1e-12)) << "break " << seed << " at " << t << " s";
      energy = now;
    }
    EXPECT_TRUE(solver.AtRest()) << "break " << seed;
    pocketed += solver.Stats().pocketed;
  }
  // The check means something only if balls do fall in.
  EXPECT_GE(pocketed, 6u) << pocketed;
}

std::uint64_t Hash(const BilliardsSolver& solver) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](double v) {
    h ^= std::bit_cast<std::uint64_t>(v);
    h *= 1099511628211ull;
  };
  for (int i = 0; i < solver.BallCount(); ++i) {
    const SolverBall& b = solver.Ball(i);
    for (int k = 0; k < 3; ++k) {
      mix(b.position[k]);
      mix(b.velocity[k]);
      mix(b.angularVelocity[k]);
    }
  }
  return h;
}

TEST(Break, IsBitIdenticalRunToRun) {
  std::uint64_t hashes[2] = {};
  for (std::uint64_t& hash : hashes) {
    BilliardsSolver solver = Break(30.0, 0.013);
    for (int frame = 0; frame < 600; ++frame) solver.Advance(1.0 / 60.0);
    hash = Hash(solver);
  }
  EXPECT_EQ(hashes[0], hashes[1]);
  // A copy taken mid-break (as a shot planner would) runs on exactly as the original.
  BilliardsSolver original = Break(30.0, 0.013);
  for (int frame = 0; frame < 20; ++frame) original.Advance(1.0 / 60.0);
  BilliardsSolver copy = original;
  for (int frame = 20; frame < 600; ++frame) {
    original.Advance(1.0 / 60.0);
    copy.Advance(1.0 / 60.0);
  }
  EXPECT_EQ(Hash(copy), hashes[0]);
  EXPECT_EQ(Hash(original), hashes[0]);
  // A different break gives a different hash: the hash sees the state.
  BilliardsSolver other = Break(30.0, 0.014);
  for (int frame = 0; frame < 600; ++frame) other.Advance(1.0 / 60.0);
  EXPECT_NE(Hash(other), hashes[0]);
}

// Watches one ball for three seconds: on the cloth it never leaves the playing area except
// into a pocket's mouth, and it starts to fall only with its centre over a hole.
struct PocketRun {
  bool throughCushion = false;
  bool fellOutsideHole = false;
  int pocket = 0;
  SolverBall end;
};

PocketRun Watch(dvec3 from, dvec3 velocity) {
  BilliardsSolver solver;
  solver.AddBall(Sliding(from, velocity));
  PocketRun run;
  for (int i = 0; i < 3 * 2400; ++i) {
    solver.Advance(1.0 / 2400.0);
    const SolverBall& b = solver.Ball(0);
    if (b.motion == BallMotion::Falling && run.pocket == 0) {
      run.pocket = b.pocket;
      const platform::PocketHole& hole = solver.Table().holes[static_cast<std::size_t>(b.pocket - 1)];
      const glm::dvec2 d = glm::dvec2(b.position.x, b.position.z) - hole.centre;
      run.fellOutsideHole = glm::dot(d, d) > hole.radius * hole.radius * (1.0 + 1e-9);
    }
    if (b.InPocket()) continue;
    const bool outside =
        std::fabs(b.position.x) > G::kHalfLength - 0.9 * kR || std::fabs(b.position.z) > G::kHalfWidth - 0.9 * kR;
    if (outside && !solver.Table().HoleAt({b.position.x, b.position.z})) {
      // Beyond a nose line only inside a pocket's mouth, between its jaws.
      bool inMouth = false;
      for (const platform::PocketHole& hole : solver.Table().holes) {
        const glm::dvec2 d = glm::dvec2(b.position.x, b.position.z) - hole.centre;
        inMouth = inMouth || glm::dot(d, d) < 0.8 * 0.8;
      }
      run.throughCushion = run.throughCushion || !inMouth;
    }
  }
  run.end = solver.Ball(0);
  return run;
}

TEST(Pockets, FullSpeedBallsGoInOnlyThroughTheHoles) {
  constexpr double kTop = 30.0;
  for (const platform::PocketPlace& place : G::kPockets) {
    const dvec3 hole{place.x, 0.0, place.z};
    const double sx = place.x > 0.0 ? 1.0 : (place.x < 0.0 ? -1.0 : 0.0);
    const double sz = place.z > 0.0 ? 1.0 : -1.0;
    // Straight in from the middle of the table.
    const dvec3 centre{0.0 + 0.7 * sx, 0.0, 0.0};
    const PocketRun straight = Watch(centre, (hole - centre) * (kTop / glm::length(hole - centre)));
    EXPECT_EQ(straight.pocket, place.id);
    // It comes to rest on the catcher's floor, still under the hole.
    EXPECT_EQ(straight.end.motion, BallMotion::Pocketed);
    const glm::dvec2 off = glm::dvec2(straight.end.position.x, straight.end.position.z) - glm::dvec2(place.x, place.z);
    EXPECT_LE(glm::dot(off, off), place.holeRadius * place.holeRadius * (1.0 + 1e-9)) << "pocket " << place.id;
    EXPECT_LT(straight.end.position.y, G::kCatcherCentreY);
    // Along the cushion, a hair off it, into the pocket.
    const double railZ = sz * (G::kHalfWidth - 0.146);
    const dvec3 alongFrom = place.corner ? dvec3{-sx * 2.0, 0.0, railZ} : dvec3{-3.0, 0.0, railZ};
    const dvec3 alongTo = place.corner ? dvec3{hole.x, 0.0, railZ} : dvec3{hole.x + 2.0, 0.0, railZ};
    const PocketRun along = Watch(alongFrom, glm::normalize(alongTo - alongFrom) * kTop);
    // Across the jaw: aimed at a jaw tip.
    const double mouth = place.corner ? G::kCornerMouth / std::sqrt(2.0) : 0.5 * G::kSideMouth;
    const dvec3 tip = place.corner ? dvec3{sx * (G::kHalfLength - mouth), 0.0, sz * G::kHalfWidth}
                                   : dvec3{mouth, 0.0, sz * G::kHalfWidth};
    const dvec3 acrossFrom{tip.x - 1.5 * sx - (place.corner ? 0.0 : 1.5), 0.0, -sz * 1.5};
    const PocketRun across = Watch(acrossFrom, glm::normalize(tip - acrossFrom) * kTop);
    for (const PocketRun* run : {&straight, &along, &across}) {
      EXPECT_FALSE(run->throughCushion) << "pocket " << place.id;
      EXPECT_FALSE(run->fellOutsideHole) << "pocket " << place.id;
    }
  }
}

TEST(Pockets, SlowBallDropsInTheWayItCameWithNoMoreEnergy) {
  // A ball barely rolling, crossing the side pocket's rim off its centre.
  const platform::PocketHole hole = BilliardsSolver().Table().holes[1];
  const dvec3 direction = glm::normalize(dvec3(0.3, 0.0, -1.0));
  const dvec3 across{-direction.z, 0.0, direction.x};
  const dvec3 centre{hole.centre.x, 0.0, hole.centre.y};
  const double entry = 0.04 * kMetre;
  for (const double offCentre : {0.0, 0.2}) {
    BilliardsSolver solver;
    const double back = std::sqrt(std::pow(hole.radius + 0.003, 2.0) - offCentre * offCentre);
    solver.AddBall(Rolling(centre + across * offCentre - direction * back, direction * (entry * 1.02)));
    double energy = solver.Energy();
    dvec3 atEntry{0.0};
    while (solver.Ball(0).motion != BallMotion::Pocketed) {
      const SolverBall before = solver.Ball(0);
      solver.Simulate(1e-4);
      const double now = solver.Energy();
      ASSERT_LE(now, energy * (1.0 + 1e-12)) << offCentre;
      energy = now;
      if (before.OnCloth() && solver.Ball(0).motion == BallMotion::Falling) {
        atEntry = solver.Ball(0).velocity;
        EXPECT_LE(Speed(solver.Ball(0)), Speed(before)) << offCentre;
        EXPECT_GT(Speed(solver.Ball(0)), 0.0) << offCentre;
        EXPECT_NEAR(AngleBetween(atEntry, before.velocity), 0.0, 1e-6) << offCentre;
      }
    }
    EXPECT_NE(atEntry, dvec3(0.0)) << offCentre;
    const SolverBall& end = solver.Ball(0);
    const glm::dvec2 off = glm::dvec2(end.position.x, end.position.z) - hole.centre;
    EXPECT_LE(glm::dot(off, off), hole.radius * hole.radius * (1.0 + 1e-9)) << offCentre;
  }
}

TEST(Pockets, JawsCanRattleABallOut) {
  // A ball driven hard into a corner jaw tip bounces off it and stays on the table.
  BilliardsSolver solver;
  const double mouth = G::kCornerMouth / std::sqrt(2.0);
  const dvec3 tip{G::kHalfLength - mouth - 0.05, 0.0, G::kHalfWidth};
  const dvec3 from{tip.x - 2.0, 0.0, tip.z - 2.0};
  solver.AddBall(Sliding(from, glm::normalize(tip - from) * 20.0));
  solver.Advance(0.5);
  EXPECT_FALSE(solver.Ball(0).InPocket());
  EXPECT_GE(solver.Stats().cushionImpacts, 1u);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The game's break: the cue ball on the head spot, the fifteen balls racked with the apex on the
// foot spot (TableGeometry::RackSpots), struck centre ball at the top speed with a player's aim,
// within half a degree either side of the apex's centre (a fixed generator, so every run plays
// the same hundred).
struct BreakFigures {
  int breaks = 0;
  int potted = 0;
  int breaksThatPot = 0;
  int reachedCushion = 0;
  int leftTable = 0;
};

BreakFigures HundredBreaks() {
  BreakFigures figures;
  std::uint64_t state = 24;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  for (; figures.breaks < 100; ++figures.breaks) {
    BilliardsSolver solver = Break(platform::Shot::kMaxSpeed);
    const dvec3 toApex = solver.Ball(1).position - solver.Ball(0).position;
    const double heading = std::atan2(toApex.z, toApex.x) + (next() - 0.5) * kPi / 180.0;
    const platform::StrikeResult struck =
        platform::CueStrike(kR).Strike({.heading = heading, .speed = platform::Shot::kMaxSpeed});
    solver.Edit(0).velocity = struck.velocity;
    solver.Edit(0).angularVelocity = struck.angularVelocity;
    solver.Reclassify(0);
    std::set<int> cushioned;
    for (int step = 0; step < 240 * 20 && !solver.AtRest(); ++step) {
      solver.Step();
      for (const platform::SolverImpact& impact : solver.Impacts()) {
        if (impact.b < 0 && impact.a > 0) cushioned.insert(impact.a);
      }
      solver.ClearImpacts();
    }
    int potted = 0;
    for (int i = 1; i < solver.BallCount(); ++i) potted += solver.Ball(i).InPocket() ? 1 : 0;
    for (int i = 0; i < solver.BallCount(); ++i) {
      const SolverBall& b = solver.Ball(i);
      const bool onCloth = std::fabs(b.position.x) <= G::kHalfLength && std::fabs(b.position.z) <= G::kHalfWidth;
      if (!b.InPocket() && !onCloth) ++figures.leftTable;
    }
    figures.potted += potted;
    figures.breaksThatPot += potted > 0 ? 1 : 0;
    figures.reachedCushion += static_cast<int>(cushioned.size());
  }
  return figures;
}

// The figures hold for the parameters as recorded (docs/physics.md), each inside its published
// range; the reference shots hold them to their bands.
TEST(Break, AtTopPowerScattersTheRackAndOftenPots) {
  const platform::BallPhysics p;
  EXPECT_TRUE(p.slidingFriction >= 0.15 && p.slidingFriction <= 0.4);
  EXPECT_TRUE(p.rollingResistance >= 0.005 && p.rollingResistance <= 0.015);
  EXPECT_TRUE(p.spinDeceleration >= 5.0 && p.spinDeceleration <= 15.0);
  EXPECT_TRUE(p.ballRestitution >= 0.92 && p.ballRestitution <= 0.98);
  EXPECT_TRUE(p.cushionRestitution >= 0.6 && p.cushionRestitution <= 0.9);
  EXPECT_TRUE(platform::CueStrike::kSquirtDegrees >= 1.0 && platform::CueStrike::kSquirtDegrees <= 3.0);
  const BreakFigures f = HundredBreaks();
  const ::testing::Message figures = ::testing::Message()
                                     << f.potted / 100.0 << " balls potted a break, " << f.breaksThatPot
                                     << "% of breaks pot, " << f.reachedCushion / 100.0 << " balls reach a cushion";
  EXPECT_EQ(f.leftTable, 0) << figures;
  EXPECT_GE(f.potted, 60) << figures;
  EXPECT_GE(f.breaksThatPot, 45) << figures;
  EXPECT_GE(f.reachedCushion, 100 * 10) << figures;
}

}  // namespace
}  // namespace physics_test
