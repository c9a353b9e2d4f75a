/*
 * Plays whole shots through ShotRun::Play and inspects what it returns: where the balls rest, what
 * was potted, how long it took and whether a limit cut it short. Breaks start from the opening
 * table, while the potting tests use a nearly empty one, so that the path to the side pocket is
 * known in advance. Play is handed the table and the shot together, and the tests read nothing but
 * its result.
 */
#include <gtest/gtest.h>

#include <bit>
#include <numbers>

#include "platform/physics/TableGeometry.hpp"
#include "referee/ShotRun.hpp"

namespace {

using referee::BallTable;
using referee::ShotLimits;
using referee::ShotResult;
using referee::ShotRun;
using G = platform::TableGeometry;

// Index into the table, not a ball number; potting it must be reported as blue and solid.
constexpr std::int32_t kBlueSolid = 0;

// Only the cue ball and one object ball on the cloth.
BallTable TwoBalls(float cueX, float cueZ, float ballX, float ballZ) {
  BallTable table = BallTable::Opening();
  // Takes every ball off first, the cue ball included, so the two placed below are the only ones
  // that can collide.
  for (std::int32_t ball = 0; ball < BallTable::kBalls; ++ball) table[ball].onTable = false;
  table[BallTable::kCueBall] = {.onTable = true, .x = cueX, .z = cueZ};
  table[kBlueSolid] = {.onTable = true, .x = ballX, .z = ballZ};
  return table;
}

const platform::PocketPlace& Side() { return G::kPockets[4]; }

// Straight along +z, towards the +z side pocket.
platform::Shot Along(double speed) { return {.heading = std::numbers::pi / 2.0, .speed = speed}; }

TEST(ShotRun, ABreakComesToRestWithinItsLimitsAndTheSameEveryRun) {
  const platform::Shot breakShot{.heading = 0.002, .speed = platform::Shot::kMaxSpeed};
  const ShotResult first = ShotRun::Play(BallTable::Opening(), breakShot);
  const ShotResult again = ShotRun::Play(BallTable::Opening(), breakShot);
  EXPECT_FALSE(first.capped);
  EXPECT_GT(first.seconds, 2.0);
  EXPECT_LT(first.events, ShotLimits{}.events / 2) << "a break stays well inside the cap";
  for (std::int32_t ball = 0; ball < BallTable::kBalls; ++ball) {
    EXPECT_EQ(first.rest[ball].onTable, again.rest[ball].onTable);
    // Comparing bit patterns is stricter than ==, which would let 0.0f and -0.0f pass as the same
    // result.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(first.rest[ball].x), std::bit_cast<std::uint32_t>(again.rest[ball].x));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(first.rest[ball].z), std::bit_cast<std::uint32_t>(again.rest[ball].z));
  }
  for (std::int32_t a = 0; a < BallTable::kBalls; ++a) {
    for (std::int32_t b = a + 1; b < BallTable::kBalls; ++b) {
      // A potted ball has no place on the cloth, so its coordinates say nothing about overlap.
      if (!first.rest[a].onTable || !first.rest[b].onTable) continue;
      const float apart = std::hypot(first.rest[a].x - first.rest[b].x, first.rest[a].z - first.rest[b].z);
      // Touching balls are exactly two radii apart; the small allowance absorbs float rounding.
      EXPECT_GE(apart, 2.0f * BallTable::kRadius - 1e-4f) << "balls " << a << " and " << b << " overlap";
    }
  }
}

TEST(ShotRun, APottedBallIsRecordedWithItsPocketAndLeavesTheTable) {
  const auto x = static_cast<float>(Side().x);
  const auto z = static_cast<float>(Side().z);
  // Both balls share the pocket's x. The cue ball starts 1.2 short of it and the object ball 0.8
  // short, so the hit is head-on and needs no aiming angle.
  const ShotResult result = ShotRun::Play(TwoBalls(x, z - 1.2f, x, z - 0.8f), Along(6.0));
  ASSERT_EQ(result.potted.size(), 1u);
  EXPECT_EQ(result.potted[0].color, match::BallColor::blue);
  EXPECT_EQ(result.potted[0].kind, match::BallKind::solid);
  EXPECT_EQ(result.potted[0].pocket, Side().id);
  EXPECT_FALSE(result.rest[kBlueSolid].onTable);
  EXPECT_FALSE(result.cueBallPotted);
  EXPECT_TRUE(result.rest[BallTable::kCueBall].onTable);
}

TEST(ShotRun, AScratchedCueBallComesBackOnTheHeadSpotOrBesideWhatStandsThere) {
  const auto x = static_cast<float>(Side().x);
  const auto z = static_cast<float>(Side().z);
  // The other ball stands exactly on the head spot, so the returning cue ball can't simply be put
  // there.
  BallTable table = TwoBalls(x, z - 1.0f, static_cast<float>(G::kHeadSpotX), static_cast<float>(G::kSpotZ));
  const ShotResult result = ShotRun::Play(table, Along(6.0));
  EXPECT_TRUE(result.cueBallPotted);
  EXPECT_TRUE(result.potted.empty());
  const referee::BallSpot& cue = result.rest[BallTable::kCueBall];
  EXPECT_TRUE(cue.onTable);
  // Exact equality: the cue ball may be shifted along z to find room, but its x must not change.
  EXPECT_EQ(cue.x, static_cast<float>(G::kHeadSpotX)) << "on the head string";
  EXPECT_GE(std::abs(cue.z - static_cast<float>(G::kSpotZ)), 2.0f * BallTable::kRadius) << "clear of the ball there";
}

TEST(ShotRun, APlayPastItsLimitsStopsTheBallsWhereTheyStand) {
  const platform::Shot breakShot{.heading = 0.002, .speed = platform::Shot::kMaxSpeed};
  // Only the time limit is lowered; the event limit keeps its default, so time is what ends this
  // run.
  const ShotResult shortTime = ShotRun::Play(BallTable::Opening(), breakShot, {.seconds = 0.5});
  EXPECT_TRUE(shortTime.capped);
  EXPECT_NEAR(shortTime.seconds, 0.5, 0.01);
  const ShotResult fewEvents = ShotRun::Play(BallTable::Opening(), breakShot, {.events = 50});
  EXPECT_TRUE(fewEvents.capped);
  // The count may reach the limit but not pass it.
  EXPECT_LE(fewEvents.events, 50u);
  EXPECT_LT(fewEvents.seconds, 1.0);
}

TEST(ShotRun, AShotWithNoSpeedTakesNoTimeAndMovesNothing) {
  const ShotResult result = ShotRun::Play(BallTable::Opening(), {});
  // Exactly zero, not merely small: no time may be simulated when nothing moves.
  EXPECT_EQ(result.seconds, 0.0);
  EXPECT_FALSE(result.capped);
  EXPECT_EQ(result.rest[BallTable::kCueBall].x, BallTable::Opening()[BallTable::kCueBall].x);
}

}  // namespace
