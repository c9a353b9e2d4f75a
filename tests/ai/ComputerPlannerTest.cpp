// The planning levels on positions whose right answer a player knows, checked by playing the
// chosen shot on the solver; and the same shot for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ai/ComputerPlanner.hpp"
#include "ai/PotGeometry.hpp"
#include "ai/ShotGenerator.hpp"
#include "ai/ShotNoise.hpp"
#include "ai/ShotSimulator.hpp"
#include "platform/physics/solver/BilliardsSolver.hpp"
#include "support/BreakRack.hpp"

namespace ai_test {
namespace {

using ai::AILevel;
using ai::BallRole;
using glm::dvec2;

dvec2 Pocket(int id) {
  const platform::BilliardsSolver solver;
  for (const platform::PocketHole& hole : solver.Table().holes) {
    if (hole.id == id) return hole.centre;
  }
  return dvec2(0.0);
}

dvec2 Towards(dvec2 from, dvec2 to, double distance) { return from + glm::normalize(to - from) * distance; }

ai::TableState WithCue(dvec2 cue) {
  ai::TableState state;
  state.balls.push_back({cue, BallRole::Cue});
  state.placeMin = dvec2(-4.0, -2.0);
  state.placeMax = dvec2(4.0, 2.0);
  return state;
}

void Add(ai::TableState& state, dvec2 at, BallRole role) { state.balls.push_back({at, role}); }

struct Played {
  int pots = 0;  // own (or, on the black, the black) down without the cue ball
  int blackEarly = 0;
  int scratches = 0;
};

// Plays the level's chosen shot (with its noise, fresh seed each time) and counts what happens.
Played PlayMany(const ai::TableState& state, AILevel level, int runs) {
  Played tally;
  for (int seed = 1; seed <= runs; ++seed) {
    const ai::PlannedShot plan = ai::ComputerPlanner(level, static_cast<std::uint64_t>(seed)).Plan(state);
    ai::TableState from = state;
    if (plan.placement) from.balls[static_cast<std::size_t>(from.CueIndex())].position = *plan.placement;
    const ai::ShotOutcome outcome = ai::ShotSimulator(from).Run(plan.played);
    bool own = false;
    bool black = false;
    for (std::size_t i = 0; i < from.balls.size(); ++i) {
      if (!outcome.pocketed[i]) continue;
      own = own || from.balls[i].role == BallRole::Own;
      black = black || from.balls[i].role == BallRole::Black;
    }
    const bool scratch = outcome.pocketed[static_cast<std::size_t>(from.CueIndex())];
    tally.scratches += scratch;
    tally.blackEarly += black && !state.onBlack;
    tally.pots += !scratch && (state.onBlack ? black : own && !black);
  }
  return tally;
}

class PlannerPositions : public testing::TestWithParam<AILevel> {};

TEST_P(PlannerPositions, SinksAnEasyStraightPot) {
  const dvec2 pocket = Pocket(2);
  const dvec2 object = Towards(pocket, dvec2(0.0), 1.5);
  ai::TableState state = WithCue(Towards(pocket, dvec2(0.0), 3.2));
  Add(state, object, BallRole::Own);
  Add(state, dvec2(-3.0, 1.5), BallRole::Other);
  const ai::PlannedShot plan = ai::ComputerPlanner(GetParam(), 7).Plan(state);
  EXPECT_EQ(plan.target, 1);
  EXPECT_EQ(plan.pocketId, 2);
  EXPECT_EQ(plan.kind, ai::ShotKind::Pot);
  const Played played = PlayMany(state, GetParam(), 20);
  EXPECT_GE(played.pots, 19);
  EXPECT_EQ(played.scratches, 0);
}

// A ball near the bottom rail with the cue ball above it; the one direct pot it has is blocked by
// a ball in the middle of its line, and a bank off the rail below is open.
TEST_P(PlannerPositions, BanksABlockedBall) {
  const dvec2 object(-1.0, -1.8);
  ai::TableState state = WithCue(object + dvec2(0.0, 0.8));
  Add(state, object, BallRole::Own);
  const ai::ShotSimulator simulator(state);
  const ai::PotGeometry geometry(simulator.Table(), simulator.NoseOffset(), 80.0);
  auto direct = [&] {
    return geometry.DirectPots(state.balls, state.balls[0].position, [](std::size_t i) { return i == 1; });
  };
  for (std::vector<ai::PotLine> open = direct(); !open.empty(); open = direct())
    Add(state, (object + geometry.Pockets()[static_cast<std::size_t>(open.front().pocket)]) * 0.5, BallRole::Other);
  ASSERT_EQ(state.balls.size(), 3u) << "one blocker closes every direct pot";
  const ai::ShotSimulator blocked(state);
  const ai::LevelSettings settings = ai::AILevels::Settings(GetParam());
  const std::vector<ai::Candidate> tried = ai::ShotGenerator(state, geometry, blocked, settings).Generate();
  EXPECT_TRUE(
      std::any_of(tried.begin(), tried.end(), [](const ai::Candidate& c) { return c.kind == ai::ShotKind::Bank; }));
  // Off the rail either way: the object ball (a bank) or the cue ball (a kick).
  const ai::PlannedShot plan = ai::ComputerPlanner(GetParam(), 3).Plan(state);
  EXPECT_TRUE(plan.kind == ai::ShotKind::Bank || plan.kind == ai::ShotKind::Kick);
  EXPECT_EQ(plan.target, 1);
  EXPECT_GE(PlayMany(state, GetParam(), 20).pots, 15);
}

// The own ball is frozen to the black, both in line with a corner: hitting the own ball full
// sinks the black and loses. There is a clear pot of another own ball.
TEST_P(PlannerPositions, NeverSinksTheBlackEarly) {
  const dvec2 pocket = Pocket(1);
  const dvec2 black = Towards(pocket, dvec2(0.0), 0.6);
  ai::TableState state = WithCue(Towards(pocket, dvec2(0.0), 2.4));
  Add(state, black, BallRole::Black);
  Add(state, Towards(pocket, dvec2(0.0), 0.9 + 1e-4), BallRole::Own);
  Add(state, Towards(Pocket(3), dvec2(0.0), 1.4), BallRole::Own);
  const Played played = PlayMany(state, GetParam(), 20);
  EXPECT_EQ(played.blackEarly, 0);
  EXPECT_GE(played.pots, 15);
}

// Ball close to a corner, cue ball straight behind it: hit hard, the cue ball follows it in.
TEST_P(PlannerPositions, KeepsTheCueBallOutOfThePocket) {
  const dvec2 pocket = Pocket(4);
  ai::TableState state = WithCue(Towards(pocket, dvec2(0.0), 3.5));
  Add(state, Towards(pocket, dvec2(0.0), 0.6), BallRole::Own);
  Add(state, dvec2(3.0, -1.5), BallRole::Other);
  const ai::ShotSimulator simulator(state);
  const ai::ShotOutcome hard =
      simulator.Run({std::atan2(pocket.y - state.balls[0].position.y, pocket.x - state.balls[0].position.x), 12.0});
  ASSERT_TRUE(hard.pocketed[0]) << "the position must be a scratch for a firm shot";
  const Played played = PlayMany(state, GetParam(), 20);
  EXPECT_EQ(played.scratches, 0);
  EXPECT_GE(played.pots, 18);
}

TEST_P(PlannerPositions, PlacesTheCueBallInHandForAPot) {
  ai::TableState state = WithCue(dvec2(-3.0, 0.0));
  state.ballInHand = true;
  Add(state, Towards(Pocket(5), dvec2(1.0, 0.0), 1.0), BallRole::Own);
  Add(state, Towards(Pocket(3), dvec2(0.0), 0.8), BallRole::Other);
  const ai::PlannedShot plan = ai::ComputerPlanner(GetParam(), 5).Plan(state);
  ASSERT_TRUE(plan.placement.has_value());
  EXPECT_GE(PlayMany(state, GetParam(), 10).pots, 9);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlannerPositions, testing::Values(AILevel::Hard, AILevel::Pro),
                         [](const testing::TestParamInfo<AILevel>& info) { return ai::AILevels::Name(info.param); });

struct BreakCase {
  AILevel level;
  // Filled in when the level's noise keeps its break from the aim, with the figure measured.
  const char* shortfall = nullptr;
};

void PrintTo(const BreakCase& breakCase, std::ostream* out) { *out << ai::AILevels::Name(breakCase.level); }

class PlannerBreaks : public testing::TestWithParam<BreakCase> {};

// The level's break at full power as its hand plays it, over a fixed set of seeds: the cue ball
// stays up in at least 95 % of them while the break still pots in at least half.
TEST_P(PlannerBreaks, RarelyScratchesAndOftenPots) {
  if (GetParam().shortfall) GTEST_SKIP() << GetParam().shortfall;
  constexpr int kBreaks = 150;
  const ai::TableState rack = testing_support::BreakRack();
  const ai::LevelSettings settings = ai::AILevels::Settings(GetParam().level);
  const ai::PlannedShot plan = ai::ComputerPlanner(GetParam().level, 1).Plan(rack);
  ASSERT_EQ(plan.kind, ai::ShotKind::Break);
  EXPECT_EQ(plan.meant.speed, ai::Shot::kMaxSpeed);
  const ai::ShotSimulator simulator(rack);
  const std::size_t cue = static_cast<std::size_t>(rack.CueIndex());
  int scratches = 0;
  int potting = 0;
  for (int seed = 1; seed <= kBreaks; ++seed) {
    ai::ShotNoise hand(static_cast<std::uint64_t>(seed));
    const ai::ShotOutcome outcome = simulator.Run(hand.Perturb(plan.meant, settings));
    const bool scratched = outcome.pocketed[cue];
    const auto down = std::count(outcome.pocketed.begin(), outcome.pocketed.end(), true);
    scratches += scratched;
    potting += down > (scratched ? 1 : 0);
  }
  EXPECT_LE(scratches, kBreaks / 20) << "scratches in " << scratches << " of " << kBreaks << " breaks";
  EXPECT_GE(potting, kBreaks / 2) << "pots in " << potting << " of " << kBreaks << " breaks";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PlannerBreaks,
    testing::Values(BreakCase{AILevel::Medium,
                              "Medium's aim (0.45 degrees) spreads its break beyond the window that keeps the cue "
                              "ball up: it scratches on 12 % of its breaks (bench/BreakSearch planner 1 2000)"},
                    BreakCase{AILevel::Hard}, BreakCase{AILevel::Pro}),
    [](const testing::TestParamInfo<BreakCase>& info) { return ai::AILevels::Name(info.param.level); });

TEST(ComputerPlanner, GivesTheSameShotForTheSameSeed) {
  ai::TableState state = WithCue(dvec2(-2.0, 0.3));
  Add(state, dvec2(0.5, 0.8), BallRole::Own);
  Add(state, dvec2(1.5, -1.0), BallRole::Own);
  Add(state, dvec2(-0.5, -1.2), BallRole::Other);
  Add(state, dvec2(2.5, 0.2), BallRole::Black);
  for (const AILevel level : {AILevel::Medium, AILevel::Hard, AILevel::Pro}) {
    const ai::PlannedShot a = ai::ComputerPlanner(level, 99).Plan(state);
    const ai::PlannedShot b = ai::ComputerPlanner(level, 99).Plan(state);
    EXPECT_EQ(a.played.heading, b.played.heading) << ai::AILevels::Name(level);
    EXPECT_EQ(a.played.speed, b.played.speed);
    EXPECT_EQ(a.played.tipX, b.played.tipX);
    EXPECT_EQ(a.played.tipY, b.played.tipY);
    EXPECT_EQ(a.simulations, b.simulations);
    const ai::PlannedShot other = ai::ComputerPlanner(level, 100).Plan(state);
    EXPECT_NE(a.played.heading, other.played.heading) << "the seed must reach the hand's noise";
  }
}

// Measured spread of the shots a level plays against its setting.
TEST(ShotNoise, SpreadMatchesEachLevel) {
  constexpr int kDraws = 20000;
  for (const AILevel level : {AILevel::Medium, AILevel::Hard, AILevel::Pro}) {
    const ai::LevelSettings settings = ai::AILevels::Settings(level);
    ai::ShotNoise noise(42);
    const ai::Shot meant{.heading = 0.5, .speed = 10.0, .tipY = 0.05};
    double angle = 0.0, angle2 = 0.0, speed = 0.0, speed2 = 0.0, spin = 0.0, spin2 = 0.0, side = 0.0, side2 = 0.0;
    for (int i = 0; i < kDraws; ++i) {
      const ai::Shot played = noise.Perturb(meant, settings);
      const double a = (played.heading - meant.heading) * 180.0 / 3.14159265358979323846;
      const double s = played.speed / meant.speed - 1.0;
      const double w = (played.tipY - meant.tipY) / ai::Shot::kMiscue;
      const double x = played.tipX / ai::Shot::kMiscue;
      angle += a, angle2 += a * a, speed += s, speed2 += s * s, spin += w, spin2 += w * w, side += x, side2 += x * x;
    }
    auto deviation = [&](double sum, double squares) {
      const double mean = sum / kDraws;
      return std::sqrt(squares / kDraws - mean * mean);
    };
    EXPECT_NEAR(deviation(angle, angle2), settings.angleNoiseDegrees, 0.03 * settings.angleNoiseDegrees);
    EXPECT_NEAR(deviation(speed, speed2), settings.speedNoise, 0.03 * settings.speedNoise);
    // The tip is held inside the miscue limit, which trims the widest draws a little.
    EXPECT_NEAR(deviation(spin, spin2), settings.spinNoise, 0.12 * settings.spinNoise);
    EXPECT_NEAR(deviation(side, side2), settings.spinNoise, 0.12 * settings.spinNoise);
    EXPECT_NEAR(angle / kDraws, 0.0, 0.05 * settings.angleNoiseDegrees);
  }
}

TEST(ShotNoise, LeavesAnUntouchedSpinPadAloneAndKeepsTheShotInRange) {
  ai::ShotNoise noise(1);
  const ai::LevelSettings medium = ai::AILevels::Settings(AILevel::Medium);
  for (int i = 0; i < 100; ++i) {
    const ai::Shot centre = noise.Perturb({.speed = 62.9}, medium);
    EXPECT_EQ(centre.tipX, 0.0);
    EXPECT_EQ(centre.tipY, 0.0);
    EXPECT_LE(centre.speed, ai::Shot::kMaxSpeed);
    const ai::Shot edge = noise.Perturb({.speed = 20.0, .tipX = 0.35, .tipY = -0.35}, medium);
    EXPECT_LE(edge.tipX * edge.tipX + edge.tipY * edge.tipY, ai::Shot::kMiscue * ai::Shot::kMiscue * (1.0 + 1e-12));
  }
}

TEST(AILevels, ParsesNamesAndNumbers) {
  EXPECT_EQ(ai::AILevels::Parse("pro"), AILevel::Pro);
  EXPECT_EQ(ai::AILevels::Parse("MEDIUM"), AILevel::Medium);
  EXPECT_EQ(ai::AILevels::Parse("0"), AILevel::Easy);
  EXPECT_FALSE(ai::AILevels::Parse("expert").has_value());
  EXPECT_FALSE(ai::AILevels::FromIndex(4).has_value());
}

}  // namespace
}  // namespace ai_test
