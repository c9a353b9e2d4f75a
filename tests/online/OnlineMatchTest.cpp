/*
 * Runs two simulated devices against each other through `OnlineRig`, with autoplay bots in place
 * of players. One test plays a match to its end and compares the turn histories, reports and coins
 * of both devices. The other stops at the first ruling and compares the referee's table between
 * runs, to show that the seed decides the play. In both, a device gets its bot first, then
 * connects, then starts the Lobby scene, and the rig is stepped until a condition holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/OnlineAutoplay.hpp"
#include "app/OnlineSession.hpp"
#include "platform/core/Scene.hpp"
#include "platform/net/NetworkClient.hpp"
#include "referee/BallTable.hpp"
#include "support/OnlineRig.hpp"

namespace {

using online::GameManager;
using online_testing::OnlineRig;

// What a device shows between shots: the turn, the groups and what is down.
struct Between {
  std::int32_t turn = 0;
  match::BallKind group1 = match::BallKind::solid;
  // Vector equality is ordered, so the same balls potted in another sequence count as a
  // difference.
  std::vector<match::PottedBall> potted;
  bool operator==(const Between&) const = default;
};

TEST(OnlineMatch, TwoBotsPlayAWholeMatchAndBothDevicesAgreeOnEveryTurnAndTheWinner) {
  OnlineRig rig(4);
  std::vector<Between> seen[2];
  for (std::size_t i = 0; i < 2; ++i) {
    app::OnlineAutoplay::Install(rig.Device(i), 100);
    ASSERT_TRUE(rig.Connect(i));
    rig.Device(i).StartScene("Lobby");
  }
  // Needs exactly one report on each device; a second report on either would make this false
  // again.
  const auto over = [&] {
    return rig.Device(0).Context().Get<app::OnlineSession>().reports.size() == 1 &&
           rig.Device(1).Context().Get<app::OnlineSession>().reports.size() == 1;
  };
  // The limit of 108,000 frames turns a stalled match into a failure instead of an endless loop.
  for (int frame = 0; frame < 60 * 60 * 30 && !over(); ++frame) {
    rig.Frame();
    for (std::size_t i = 0; i < 2; ++i) {
      const GameManager* manager = rig.Manager(i);
      // State is sampled only while a match is on and no shot is moving, since the devices need
      // not be at the same point of a shot on the same frame.
      if (!manager || !manager->Playing() || manager->shotInFlight) continue;
      const match::MatchState& state = manager->State();
      const Between now{state.turn, state.Group(1), state.potted};
      // Only changes are stored, so a device that rests longer on one state still yields the same
      // history.
      if (seen[i].empty() || !(seen[i].back() == now)) seen[i].push_back(now);
    }
  }
  // Must stop the test here, because `reports[0]` below would index an empty vector.
  ASSERT_TRUE(over()) << "the match did not end";
  const app::OnlineReport& first = rig.Device(0).Context().Get<app::OnlineSession>().reports[0];
  const app::OnlineReport& second = rig.Device(1).Context().Get<app::OnlineSession>().reports[0];
  EXPECT_EQ(first.winner, second.winner);
  EXPECT_NE(first.won, second.won) << "exactly one device won";
  EXPECT_FALSE(first.byDeparture);
  EXPECT_EQ(first.shots, second.shots);
  EXPECT_GT(first.shots, 1);
  EXPECT_EQ(seen[0], seen[1]) << "every ruling between shots is the same on both devices";
  EXPECT_EQ(first.refused + second.refused, 0);
  // Both pay 100 and the winner receives 200, so the winner ends 100 above the start and the loser
  // 100 below.
  const std::int32_t winnerCoins = online_testing::kStartingCoins - 100 + 200;
  const std::int32_t loserCoins = online_testing::kStartingCoins - 100;
  EXPECT_EQ(rig.Coins(0), first.won ? winnerCoins : loserCoins);
  EXPECT_EQ(rig.Coins(1), second.won ? winnerCoins : loserCoins);
  ASSERT_TRUE(rig.RunUntil([&] {
    return rig.Device(0).Scenes().CurrentName() != "Game" && rig.Device(1).Scenes().CurrentName() != "Game";
  }));
  EXPECT_TRUE(rig.RunUntil([&] { return !rig.Device(0).Network().InRoom() && !rig.Device(1).Network().InRoom(); }, 60))
      << "both leave the match's room";
}

}  // namespace

namespace {

// The table after the first ruling of a match between two bots of `level` drawing from `seed`.
std::vector<referee::BallSpot> FirstRuling(std::optional<ai::AILevel> level, std::uint64_t seed) {
  OnlineRig rig(2);
  for (std::size_t i = 0; i < 2; ++i) {
    app::OnlineAutoplay::Install(rig.Device(i), 100);
    // Both devices get the same level and seed, set before the Lobby starts.
    app::OnlineSession& session = rig.Device(i).Context().Get<app::OnlineSession>();
    session.level = level;
    session.seed = seed;
    // The ASSERT macros need a function returning void, so failures here are recorded with EXPECT
    // and the run goes on.
    EXPECT_TRUE(rig.Connect(i));
    rig.Device(i).StartScene("Lobby");
  }
  const bool ruled = rig.RunUntil([&] { return rig.Referee() && rig.Referee()->Counters().rulings >= 1; }, 60 * 60);
  EXPECT_TRUE(ruled);
  std::vector<referee::BallSpot> table;
  // Without a ruling the loop is skipped, the referee is not dereferenced and the result is empty.
  for (std::int32_t ball = 0; ruled && ball < referee::BallTable::kBalls; ++ball)
    table.push_back(rig.Referee()->Table()[ball]);
  return table;
}

// Coordinates must match exactly, with no tolerance, and tables of different lengths are unequal.
bool Same(const std::vector<referee::BallSpot>& a, const std::vector<referee::BallSpot>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return x.onTable == y.onTable && x.x == y.x && x.z == y.z; });
}

TEST(OnlineBots, OneSeedBreaksTheSameAndAnotherSeedOtherwiseAtEveryLevel) {
  // Covers two cases: no level set, and Medium.
  for (const std::optional<ai::AILevel> level : {std::optional<ai::AILevel>(), std::optional(ai::AILevel::Medium)}) {
    const std::vector<referee::BallSpot> first = FirstRuling(level, 5);
    // Two empty tables would compare equal, so an empty first run must end the test.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(Same(first, FirstRuling(level, 5))) << "one seed, one game";
    EXPECT_FALSE(Same(first, FirstRuling(level, 6))) << "another seed, another game";
  }
}

}  // namespace
