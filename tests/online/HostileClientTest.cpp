/*
 * Seats a scripted client against one honest device and checks that the service turns away what
 * the script may not send, while the match itself carries on. The script is polled from the rig's
 * frame hook, so it makes progress only while the rig runs frames. Proof comes from two sides: the
 * service's refusal counter must rise by exactly the number of forged messages, and the honest
 * device's counters, state and coins must show no trace of them. The first test runs once for each
 * seat; the second has the script open the room, claim a win and then leave.
 */
#include <gtest/gtest.h>

#include <limits>

#include "front/NetworkManager.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "referee/MatchCalls.hpp"
#include "support/OnlineRig.hpp"
#include "support/ScriptedClient.hpp"

namespace {

using online_testing::kStartingCoins;
using online_testing::OnlineRig;
using platform::Delivery;
using platform::NetArgs;
using platform::Vec3;
using referee::MatchCalls;
using referee::Outcome;

constexpr std::int32_t kFee = 100;
constexpr std::size_t kHonest = 0;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A modified game in one seat of a match against the honest device 0 on the 100 table: the
// script opens the room itself (seat 1) or takes the seat the device opened (seat 2).
class HostileSeat : public ::testing::TestWithParam<std::int32_t> {
 protected:
  // The order decides who gets which seat. For seat 1 the script creates the room before the
  // honest device enters; for seat 2 the device enters first, so that the script's random join
  // finds its room waiting.
  void SetUp() override {
    // The script's seat has the turn, and the cue ball in hand.
    referee::RefereeSetup position;
    // The position has to be handed to the service before the two players meet, because the match
    // takes its opening state from it when it starts.
    position.openingState.GiveTurn(Seat(), true);
    rig.Server().Service().OpenMatchesOn(position);
    // Without this hook the script would never read the service's answers, and the waits for
    // `Connected` and `InRoom` below would run out.
    rig.onFrame = [this] { script.Poll(); };
    script.Open(rig.Url(), MatchCalls::kGameVersion, "Referee");
    ASSERT_TRUE(rig.RunUntil([&] { return script.Connected(); }));
    script.Send(platform::JoinLobbyRequest{"Lobby1"});
    if (Seat() == 2) {
      ASSERT_TRUE(rig.Enter(kHonest));
    }
    // Both branches are wrapped in `ClientMessage`, since the conditional operator needs one
    // common type for two different requests.
    script.Send(Seat() == 1
                    ? platform::ClientMessage{platform::CreateRoomRequest{.roomName = "Referee' Game", .maxPlayers = 2}}
                    : platform::ClientMessage{platform::JoinRandomRoomRequest{}});
    ASSERT_TRUE(rig.RunUntil([&] { return script.InRoom(); }));
    Call(MatchCalls::kSetAvatar, {3});
    if (Seat() == 1) {
      ASSERT_TRUE(rig.Enter(kHonest));
    }
    ASSERT_TRUE(rig.RunUntil([&] { return Honest().Playing(); }));
    startedAt = rig.ServiceSeconds();
  }
  std::int32_t Seat() const { return GetParam(); }
  online::GameManager& Honest() { return *rig.Manager(kHonest); }
  void Call(const std::string& method, NetArgs args, Delivery delivery = Delivery::Service,
            std::int32_t view = MatchCalls::kManagerView) {
    script.Call(view, method, delivery, std::move(args));
  }
  // A running total for the whole service, so a test takes its value first and compares the
  // difference.
  std::uint64_t Refused() { return rig.Server().Service().Metrics().refusedCallsTotal; }
  // Plays the turn as an honest device would: a soft shot that pots nothing.
  void SoftShot() { Call(MatchCalls::kShoot, MatchCalls::ShotArgs({.speed = 1.0})); }

  OnlineRig rig{3};
  support::ScriptedClient script;
  double startedAt = 0.0;
};

TEST_P(HostileSeat, EveryForgedOrOutOfTurnCallIsRefusedCountedAndTheMatchGoesOn) {
  // A complete, properly encoded ruling that makes the script's seat the winner. Its refusal
  // therefore depends on who sends it, not on a malformed message.
  referee::StateCall win;
  win.ruling.state.GiveTurn(Seat(), false);
  win.ruling.state.winner = Seat();
  win.ruling.outcome = Outcome::Won;
  const referee::BallSpot ball = referee::BallTable::Opening()[0];
  const std::uint64_t before = Refused();
  std::size_t forged = 0;
  // Sends one call by each of four deliveries and counts each of them. The fourteen uses below
  // make 56 refusals; two other messages, a second shot and a late shot bring the sum to 60.
  const auto forge = [&](const std::string& method, NetArgs args, std::int32_t view = MatchCalls::kManagerView) {
    for (const Delivery delivery :
         {Delivery::All, Delivery::AllBuffered, Delivery::OthersBuffered, Delivery::Service}) {
      Call(method, args, delivery, view);
      ++forged;
    }
  };
  forge(MatchCalls::kMatchState, win.Encode());
  forge(MatchCalls::kGameStarted, {false});
  forge("SetTimer_RPC", {0.5f});
  forge("Disconnect_RPC", {});
  forge(MatchCalls::kShotPlayed, {Seat(), Vec3(0.0f), 0.0f, 60.0f, 0.0f, 0.0f});
  forge(MatchCalls::kCueBallPlaced, {0.0f, 0.0f});
  // `3 - Seat()` is the other seat's number, so this phrase claims to come from the honest player.
  forge(MatchCalls::kPhrase, {3 - Seat(), 4}, MatchCalls::kChatView);
  // Four shots that cannot be played: a heading that is not a number, a speed at the top of the
  // float range, a tip far off the ball, and arguments of the wrong types.
  forge(MatchCalls::kShoot, {kNaN, 5.0f, 0.0f, 0.0f});
  forge(MatchCalls::kShoot, {0.0f, std::numeric_limits<float>::max(), 0.0f, 0.0f});
  forge(MatchCalls::kShoot, {0.0f, 5.0f, 1e30f, 0.0f});
  forge(MatchCalls::kShoot, {Vec3(30.0f, 0.0f, 0.0f), Vec3(0.0f)});
  // Asks for the cue ball on the exact spot of entry 0 of the opening table.
  forge(MatchCalls::kPlaceCueBall, {ball.x, ball.z});
  forge(MatchCalls::kCallPocket, {2});
  forge(MatchCalls::kSetAvatar, {-1});
  // A state message and an instantiation are not calls, yet they count as refusals too, hence the
  // 2 added by hand.
  script.Send(platform::StateRequest{.viewId = MatchCalls::kManagerView, .values = {Vec3(0.0f)}});
  script.Send(platform::InstantiateRequest{
      {.viewId = script.Actor() * platform::kViewBlock + 1, .viewCount = 1, .templateName = "Player"}});
  forged += 2;
  // Then the turn as an honest device plays it, but with a second shot while the first rolls.
  Call(MatchCalls::kPlaceCueBall, {-3.0f, 1.0f});
  // The first shot is legal, as the script has the turn; the second arrives while the balls roll
  // and is the one refused.
  SoftShot();
  SoftShot();
  ++forged;
  ASSERT_TRUE(rig.RunUntil([&] { return Refused() >= before + forged; }, 120));
  EXPECT_TRUE(rig.RunUntil([&] { return Honest().counters.shots == 1; }, 120)) << "the match goes on";
  ASSERT_TRUE(rig.RunUntil([&] { return !Honest().shotInFlight && Honest().LocalHasTurn(); }, 60 * 20));
  // And one out of turn.
  SoftShot();
  ++forged;
  rig.RunSeconds(0.5);
  // The wait above accepted "at least"; this exact comparison, after half a second more, shows
  // that the legal placing and shot were not counted as well.
  EXPECT_EQ(Refused(), before + forged) << "every one counted, and nothing else";
  EXPECT_EQ(Honest().counters.refused, 0) << "none reached the honest device";
  EXPECT_EQ(Honest().counters.shots, 1) << "only the shot played";
  EXPECT_FALSE(Honest().Decided());
  EXPECT_FALSE(Honest().State().ballInHand) << "a soft shot that pots nothing hands no ball";
  EXPECT_EQ(rig.Coins(kHonest), kStartingCoins - kFee);
  Honest().Shoot({.speed = 1.0});
  EXPECT_TRUE(rig.RunUntil([&] { return Honest().counters.shots == 2; }, 120)) << "and goes on";
}

// The room's opener says it has won 0.3 s after the start, with no shot played, as the old device
// referee would have taken from it: the honest device never shows or pays that outcome, and wins
// when the script gives up and leaves.
TEST(HostileOpener, AForgedWinIsRefusedAndTheHonestPlayerWinsWhenTheOpenerLeaves) {
  OnlineRig rig(3);
  support::ScriptedClient script;
  rig.onFrame = [&] { script.Poll(); };
  script.Open(rig.Url(), MatchCalls::kGameVersion, "Referee");
  ASSERT_TRUE(rig.RunUntil([&] { return script.Connected(); }));
  script.Send(platform::JoinLobbyRequest{"Lobby1"});
  script.Send(platform::CreateRoomRequest{.roomName = "Referee' Game", .maxPlayers = 2});
  ASSERT_TRUE(rig.RunUntil([&] { return script.InRoom(); }));
  script.Call(MatchCalls::kManagerView, MatchCalls::kSetAvatar, Delivery::Service, {3});
  ASSERT_TRUE(rig.Enter(kHonest));
  online::GameManager* honest = rig.Manager(kHonest);
  ASSERT_TRUE(rig.RunUntil([&] { return honest->Playing(); }));
  rig.RunSeconds(0.3);
  referee::StateCall win;
  win.ruling.state.GiveTurn(1, false);
  win.ruling.state.winner = 1;
  win.ruling.outcome = Outcome::Won;
  script.Call(MatchCalls::kManagerView, MatchCalls::kMatchState, Delivery::AllBuffered, win.Encode());
  script.Call(MatchCalls::kManagerView, "Disconnect_RPC", Delivery::OthersBuffered, {});
  rig.RunSeconds(2.0);
  EXPECT_FALSE(honest->Decided()) << "the forged win is not the match's outcome";
  EXPECT_TRUE(honest->Playing());
  EXPECT_EQ(rig.Coins(kHonest), kStartingCoins - kFee);
  // The state call and the disconnect call, one refusal each.
  EXPECT_EQ(rig.Server().Service().Metrics().referees.refusedCalls, 2u);
  script.Send(platform::LeaveRoomRequest{});
  ASSERT_TRUE(rig.RunUntil([&] { return honest->Decided(); }, 120));
  EXPECT_EQ(honest->outcome, Outcome::Departure);
  EXPECT_EQ(honest->State().winner, honest->localNumber);
  // Four more seconds give a second payment time to show: the balance must stay at the start - 100
  // + 200.
  rig.RunSeconds(4.0);
  EXPECT_EQ(rig.Coins(kHonest), kStartingCoins + kFee) << "the honest player is paid, once";
}

INSTANTIATE_TEST_SUITE_P(EitherSeat, HostileSeat, ::testing::Values(1, 2),
                         [](const auto& info) { return "Seat" + std::to_string(info.param); });

}  // namespace
