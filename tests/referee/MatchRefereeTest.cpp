/*
 * Plays matches against the referee with every time passed in by hand, so no test waits on a real
 * clock. A call goes in with its seat and view and returns an empty string when taken, or the
 * reason when refused; whatever the referee sends collects in the rig's outlet. A shot that is
 * taken leaves its simulated result in the outlet until the rig delivers it, and the ruling needs
 * both that delivery and the end of the simulated time. The fixtures differ only in the position
 * the match opens from and how far it has been played.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/physics/TableGeometry.hpp"
#include "support/RefereeRig.hpp"

namespace {

using platform::NetArgs;
using platform::Vec3;
using referee::BallTable;
using referee::Keep;
using referee::MatchCalls;
using referee::MatchReferee;
using referee::Outcome;
using referee_testing::OnTheBlack;
using referee_testing::RefereeRig;
using G = platform::TableGeometry;

// Not zero, so the shot clock has to be counted from the start it is given and not from the origin
// of the time scale.
constexpr double kStart = 100.0;
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kHuge = std::numeric_limits<float>::max();

NetArgs ShotArgs(platform::Shot shot) { return MatchCalls::ShotArgs(shot); }

// A soft shot that pots nothing: the turn passes.
NetArgs Soft() { return ShotArgs({.speed = 1.0}); }

// A match that has already started when the test body begins. Derived fixtures hand another
// opening to the constructor, which must happen before SetUp starts the match.
class Started : public ::testing::Test {
 protected:
  explicit Started(referee::RefereeSetup setup = {}) : rig(std::move(setup)) {}
  void SetUp() override { rig.referee.Start(kStart, {2, 7}); }
  // By default the call comes one second into the match on the manager's view; chat calls must
  // name their own view.
  std::string Call(std::int32_t seat, const char* method, NetArgs args, double now = kStart + 1.0,
                   std::int32_t view = MatchCalls::kManagerView) {
    return rig.referee.OnCall(seat, view, method, args, now);
  }
  // Plays a shot of `seat` through to its ruling; returns when the ruling went out.
  double PlayThrough(std::int32_t seat, NetArgs shot, double at) {
    EXPECT_EQ(Call(seat, MatchCalls::kShoot, std::move(shot), at), "");
    // The shot's simulated length sets the moment of the ruling: struck at 101 with 4 seconds of
    // rolling, it is due at 105. Delivering at that very moment meets both conditions, so the
    // ruling goes out at once.
    const double due = at + rig.outlet.played->second.seconds;
    rig.Deliver(due);
    return due;
  }

  RefereeRig rig;
};

TEST_F(Started, OpensWithTheRackSeatOneToBreakAFullClockAndBothAvatars) {
  ASSERT_EQ(rig.outlet.Of(MatchCalls::kGameStarted).size(), 1u);
  EXPECT_EQ(rig.outlet.Of(MatchCalls::kGameStarted)[0].keep, Keep::Setter);
  const auto avatars = rig.outlet.Of(MatchCalls::kAvatars);
  ASSERT_EQ(avatars.size(), 1u);
  EXPECT_EQ(avatars[0].args, (NetArgs{2, 7}));
  const auto state = rig.outlet.LastState();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->ruling.state.turn, 1);
  EXPECT_FALSE(state->ruling.state.ballInHand);
  EXPECT_EQ(state->clockSeconds, 30.0f);
  ASSERT_TRUE(state->rest);
  EXPECT_EQ(state->rest->size(), 16u);
  // The second start also brings other avatars and a later time; the count below shows that it
  // announces nothing again.
  rig.referee.Start(kStart + 5.0, {0, 0});
  EXPECT_EQ(rig.outlet.Of(MatchCalls::kGameStarted).size(), 1u) << "a match starts once";
}

TEST_F(Started, AShotIsEchoedAtOnceAndRuledOnlyOnceItsSimulatedTimeHasPassed) {
  ASSERT_EQ(Call(1, MatchCalls::kShoot, Soft(), kStart + 2.0), "");
  const auto echoes = rig.outlet.Of(MatchCalls::kShotPlayed);
  ASSERT_EQ(echoes.size(), 1u);
  EXPECT_EQ(std::get<std::int32_t>(echoes[0].args[0]), 1);
  EXPECT_EQ(std::get<float>(echoes[0].args[3]), 1.0f) << "the shot's speed, as it came";
  ASSERT_TRUE(rig.outlet.played);
  const double seconds = rig.outlet.played->second.seconds;
  ASSERT_GT(seconds, 0.5);
  // Counted before the delivery, since the opening state has already been sent and would otherwise
  // pass for a ruling.
  const std::size_t before = rig.outlet.Of(MatchCalls::kMatchState).size();
  // The result arrives a hundredth of a second early and has to be held; the tick at the due time
  // then releases it without a second delivery.
  rig.Deliver(kStart + 2.0 + seconds - 0.01);
  EXPECT_EQ(rig.outlet.Of(MatchCalls::kMatchState).size(), before) << "not before the balls have stopped";
  rig.referee.Tick(kStart + 2.0 + seconds);
  const auto ruling = rig.outlet.LastState();
  ASSERT_TRUE(ruling && ruling->rest);
  EXPECT_EQ(ruling->ruling.state.turn, 2);
  EXPECT_EQ(ruling->clockSeconds, 30.0f) << "the next clock starts with the ruling";
  EXPECT_EQ(ruling->ruling.state.shotsJudged, 1u);
  EXPECT_EQ(rig.referee.Counters().rulings, 1u);
}

TEST_F(Started, ARulingWaitsForALateSimulationAndCountsHowLate) {
  ASSERT_EQ(Call(1, MatchCalls::kShoot, Soft(), kStart), "");
  const double seconds = rig.outlet.played->second.seconds;
  // A second past the due time but with no result delivered, so time alone must not pass the turn.
  rig.referee.Tick(kStart + seconds + 1.0);
  EXPECT_EQ(rig.outlet.LastState()->ruling.state.turn, 1) << "no ruling without the simulation";
  rig.Deliver(kStart + seconds + 1.5);
  EXPECT_EQ(rig.outlet.LastState()->ruling.state.turn, 2);
  // Lateness runs from the due time to the delivery: the result came 1.5 seconds after the balls
  // had stopped. The tolerance only covers rounding in the sums.
  EXPECT_NEAR(rig.referee.Counters().latestSeconds, 1.5, 1e-9);
}

// One call as it would reach the referee. The arguments are kept raw, so a case can hold values
// and types that no proper shot would produce.
struct Forged {
  const char* name;
  std::int32_t view;
  const char* method;
  NetArgs args;
};

// Every kind of forged or out-of-turn call, from either seat at the start of the match: each is
// refused and counted, and nothing the referee keeps or sends changes.
TEST_F(Started, RefusesAndCountsEveryForgedOrOutOfTurnCallAndChangesNothing) {
  const auto view = MatchCalls::kManagerView;
  // The cases cover messages that only the referee sends, names it does not know, the wrong view,
  // the wrong types, values out of range, and calls that are proper in themselves but not at this
  // point of the match.
  const Forged forged[] = {
      {"a ruling", view, MatchCalls::kMatchState, referee::StateCall{}.Encode()},
      {"an outcome", view, MatchCalls::kGameStarted, {false}},
      {"a clock", view, "SetTimer_RPC", {1.0f}},
      {"the old leave order", view, "Disconnect_RPC", {}},
      {"an echo", view, MatchCalls::kShotPlayed, {1, Vec3(0.0f), 0.0f, 30.0f, 0.0f, 0.0f}},
      {"a placement answer", view, MatchCalls::kCueBallPlaced, {0.0f, 0.0f}},
      {"someone's avatars", view, MatchCalls::kAvatars, {1, 1}},
      {"a phrase in a bubble", MatchCalls::kChatView, MatchCalls::kPhrase, {1, 3}},
      {"the old shot", view, "SendVelocity_RPC", {Vec3(30.0f, 0.0f, 0.0f), Vec3(0.0f)}},
      {"a shot on the chat's view", MatchCalls::kChatView, MatchCalls::kShoot, ShotArgs({.speed = 5.0})},
      {"a shot of the wrong types", view, MatchCalls::kShoot, {Vec3(30.0f, 0.0f, 0.0f), Vec3(0.0f)}},
      {"a non-finite heading", view, MatchCalls::kShoot, {kNaN, 5.0f, 0.0f, 0.0f}},
      {"a huge heading", view, MatchCalls::kShoot, {kHuge, 5.0f, 0.0f, 0.0f}},
      {"a huge speed", view, MatchCalls::kShoot, {0.0f, kHuge, 0.0f, 0.0f}},
      {"a shot too fast", view, MatchCalls::kShoot, ShotArgs({.speed = platform::Shot::kMaxSpeed + 1.0})},
      {"a shot backwards", view, MatchCalls::kShoot, ShotArgs({.speed = -5.0})},
      {"a tip past the miscue limit", view, MatchCalls::kShoot, ShotArgs({.speed = 5.0, .tipX = 0.4, .tipY = 0.4})},
      {"a non-finite tip", view, MatchCalls::kShoot, {0.0f, 5.0f, 0.0f, kNaN}},
      {"a placement without ball in hand", view, MatchCalls::kPlaceCueBall, {-2.0f, 0.0f}},
      {"a pocket call off the black", view, MatchCalls::kCallPocket, {3}},
      {"an avatar the game lacks", view, MatchCalls::kSetAvatar, {10}},
      {"no phrase", MatchCalls::kChatView, MatchCalls::kChat, {0}},
      {"a phrase past the list", MatchCalls::kChatView, MatchCalls::kChat, {8}},
      {"an unknown call", view, "Anything_RPC", {1}},
  };
  // Seat 1 has the turn, so its bad shots must be refused for what they contain; from seat 2 the
  // same shots are out of turn as well.
  for (const std::int32_t seat : {1, 2}) {
    for (const Forged& call : forged) {
      // Both counts are taken anew for each call, so a failure points to the one call that caused
      // it.
      const std::int32_t refusedBefore = rig.referee.RefusedFrom(seat);
      const std::size_t sentBefore = rig.outlet.sent.size();
      EXPECT_NE(Call(seat, call.method, call.args, kStart + 1.0, call.view), "") << call.name << " from " << seat;
      EXPECT_EQ(rig.referee.RefusedFrom(seat), refusedBefore + 1) << call.name;
      EXPECT_EQ(rig.outlet.sent.size(), sentBefore) << call.name << " sent something";
    }
  }
  EXPECT_FALSE(rig.outlet.played) << "no shot was played";
  EXPECT_EQ(rig.referee.Current().state.turn, 1);
  EXPECT_FALSE(rig.referee.Decided());
  // The reason is compared in full here, which shows that a well-formed shot from seat 2 fails on
  // the turn and not on its contents.
  EXPECT_EQ(Call(2, MatchCalls::kShoot, Soft()), "a shot out of turn or while the balls roll");
  EXPECT_EQ(Call(1, MatchCalls::kShoot, Soft()), "") << "the match goes on: the breaker still breaks";
}

TEST_F(Started, RefusesEverythingButChatAndAvatarsWhileTheBallsRoll) {
  ASSERT_EQ(Call(1, MatchCalls::kShoot, Soft()), "");
  EXPECT_NE(Call(1, MatchCalls::kShoot, Soft()), "") << "a second shot while the first rolls";
  EXPECT_NE(Call(2, MatchCalls::kShoot, Soft()), "");
  EXPECT_EQ(Call(2, MatchCalls::kSetAvatar, {3}), "");
  EXPECT_EQ(Call(2, MatchCalls::kChat, {3}, kStart + 1.0, MatchCalls::kChatView), "");
  const auto phrase = rig.outlet.Of(MatchCalls::kPhrase);
  ASSERT_EQ(phrase.size(), 1u);
  // The chat call carries only the phrase, so the seat in the message sent out comes from the
  // connection's own seat and cannot be chosen by the sender.
  EXPECT_EQ(std::get<std::int32_t>(phrase[0].args[0]), 2) << "the service names the sender's seat";
  EXPECT_EQ(rig.outlet.Of(MatchCalls::kShotPlayed).size(), 1u);
}

// The cue ball in front of a side pocket: seat 1 scratches and hands seat 2 the cue ball.
referee::RefereeSetup BeforeAScratch() {
  // The cue ball starts level with the side pocket in x and one unit short of it in z, so a shot
  // along +z goes straight in.
  referee::RefereeSetup setup;
  const platform::PocketPlace& side = G::kPockets[4];
  setup.opening[BallTable::kCueBall] = {
      .onTable = true, .x = static_cast<float>(side.x), .z = static_cast<float>(side.z) - 1.0f};
  return setup;
}

// Seat 2 holds the cue ball after a scratch by seat 1. The base SetUp must run first, because no
// shot is taken before the match has started.
class InHand : public Started {
 protected:
  InHand() : Started(BeforeAScratch()) {}
  void SetUp() override {
    Started::SetUp();
    // A heading of half pi points along +z, at the pocket.
    ruledAt = PlayThrough(1, ShotArgs({.heading = std::numbers::pi / 2.0, .speed = 6.0}), kStart + 1.0);
  }
  // When the scratch was ruled; calls in the tests are timed from here, as anything earlier would
  // fall while the balls roll.
  double ruledAt = 0.0;
};

TEST_F(InHand, APlacementIsTakenOnlyOnFreeClothFromTheSeatHoldingTheBall) {
  const auto state = rig.outlet.LastState();
  ASSERT_TRUE(state->ruling.state.ballInHand);
  ASSERT_EQ(state->ruling.state.turn, 2);
  // An object ball still on the cloth, used below as a spot that is known to be taken.
  const referee::BallSpot ball = rig.referee.Table()[0];
  ASSERT_TRUE(ball.onTable);
  EXPECT_NE(Call(1, MatchCalls::kPlaceCueBall, {-2.0f, 0.0f}, ruledAt + 1.0), "") << "not the holder";
  // Counted after the other seat's attempt, so the three answers expected below belong to the
  // holder's own refused placements.
  const std::size_t answers = rig.outlet.Of(MatchCalls::kCueBallPlaced).size();
  EXPECT_NE(Call(2, MatchCalls::kPlaceCueBall, {ball.x + 0.1f, ball.z}, ruledAt + 1.0), "") << "on a ball";
  EXPECT_NE(Call(2, MatchCalls::kPlaceCueBall, {99.0f, 0.0f}, ruledAt + 1.0), "") << "off the table";
  EXPECT_NE(Call(2, MatchCalls::kPlaceCueBall, {kNaN, 0.0f}, ruledAt + 1.0), "") << "not finite";
  EXPECT_EQ(rig.outlet.Of(MatchCalls::kCueBallPlaced).size(), answers + 3) << "each answered with the true spot";
  // A refused placement leaves the cue ball where it was, and the answer carries that position so
  // the sender can put its own ball back.
  const referee::BallSpot stays = rig.referee.Table()[BallTable::kCueBall];
  EXPECT_EQ(std::get<float>(rig.outlet.Of(MatchCalls::kCueBallPlaced).back().args[0]), stays.x);
  EXPECT_EQ(Call(2, MatchCalls::kPlaceCueBall, {-3.0f, 1.0f}, ruledAt + 1.0), "");
  EXPECT_EQ(rig.referee.Table()[BallTable::kCueBall].x, -3.0f);
  EXPECT_EQ(Call(2, MatchCalls::kShoot, Soft(), ruledAt + 2.0), "");
  const auto echo = rig.outlet.Of(MatchCalls::kShotPlayed).back();
  EXPECT_EQ(std::get<Vec3>(echo.args[1]), Vec3(-3.0f, BallTable::kRestY, 1.0f)) << "the shot starts where it was put";
}

TEST_F(Started, ATurnWithNoShotPassesWithoutBallInHandOnceItsClockAndGraceHaveRunOut) {
  // The end of the shot clock itself. The turn lasts through the grace as well: a hundredth of a
  // second before the grace ends it still stands, and exactly at the end it passes.
  const double ran = kStart + MatchReferee::kShotClockSeconds;
  rig.referee.Tick(ran + MatchReferee::kClockGraceSeconds - 0.01);
  EXPECT_EQ(rig.referee.Current().state.turn, 1);
  rig.referee.Tick(ran + MatchReferee::kClockGraceSeconds);
  const auto state = rig.outlet.LastState();
  EXPECT_EQ(state->ruling.state.turn, 2);
  EXPECT_FALSE(state->ruling.state.ballInHand);
  // A turn that times out is no shot, so it adds to the count of timeouts and not to the shots
  // judged.
  EXPECT_EQ(state->ruling.state.shotsJudged, 0u) << "nothing was played";
  EXPECT_EQ(rig.referee.Counters().turnsTimedOut, 1u);
  EXPECT_NE(Call(1, MatchCalls::kShoot, Soft(), ran + 2.5), "") << "too late";
}

TEST_F(Started, AShotWithinTheGraceAfterTheClockIsPlayed) {
  // No tick comes between the start and this call, so the referee has to weigh the time of the
  // call itself against the clock and its grace.
  EXPECT_EQ(Call(1, MatchCalls::kShoot, Soft(), kStart + MatchReferee::kShotClockSeconds + 1.5), "");
}

TEST_F(Started, ADepartureGivesTheOtherSeatTheMatchAndDropsTheShotInFlight) {
  ASSERT_EQ(Call(1, MatchCalls::kShoot, Soft()), "");
  rig.referee.OnDeparture(1);
  const auto state = rig.outlet.LastState();
  EXPECT_EQ(state->ruling.outcome, Outcome::Departure);
  EXPECT_EQ(state->ruling.state.winner, 2);
  // Taken once the outcome is out. Neither the late result of the dropped shot nor the winner
  // leaving afterwards may send anything more.
  const std::size_t sent = rig.outlet.sent.size();
  rig.Deliver(kStart + 60.0);
  rig.referee.OnDeparture(2);
  EXPECT_EQ(rig.outlet.sent.size(), sent) << "the outcome stands";
  EXPECT_NE(Call(2, MatchCalls::kShoot, Soft()), "");
}

// Uses the rig without the fixture, since the fixture would start the match. Even an avatar, which
// is taken while the balls roll, is refused here.
TEST(MatchReferee, NothingIsTakenBeforeTheStartAndNoDepartureWinsIt) {
  RefereeRig rig;
  EXPECT_NE(rig.referee.OnCall(1, MatchCalls::kManagerView, MatchCalls::kShoot, Soft(), 1.0), "");
  EXPECT_NE(rig.referee.OnCall(1, MatchCalls::kManagerView, MatchCalls::kSetAvatar, {5}, 1.0), "");
  rig.referee.OnDeparture(2);
  EXPECT_TRUE(rig.outlet.sent.empty());
  EXPECT_FALSE(rig.referee.Decided());
}

// A preview has the same arguments as a shot, so it must be turned down by its name; the referee
// neither plays it nor passes it on.
TEST_F(Started, AnAimPreviewIsNeverTheReferees) {
  EXPECT_NE(Call(1, MatchCalls::kAimPreview, Soft()), "");
  EXPECT_TRUE(rig.outlet.Of(MatchCalls::kAimPreview).empty());
}

// Opens with seat 1 to play the black, in a match where pocket calls count.
class Black : public Started {
 protected:
  Black() : Started(OnTheBlack(true)) {}
};

TEST_F(Black, APocketIsCalledOnlyOnTheBlackWhereCallsCount) {
  EXPECT_NE(Call(1, MatchCalls::kCallPocket, {7}), "");
  EXPECT_NE(Call(2, MatchCalls::kCallPocket, {3}), "") << "not the shooter";
  EXPECT_EQ(Call(1, MatchCalls::kCallPocket, {3}), "");
  EXPECT_EQ(rig.outlet.LastState()->ruling.state.calledPocket, 3);
  // The positions are optional in a state message: a ruling on a shot carries them, while a pocket
  // call leaves them out.
  EXPECT_FALSE(rig.outlet.LastState()->rest) << "a call moves no ball";
  // The fixture's rig always counts calls, so the other setting needs a rig of its own, started by
  // hand. The same call from the same seat is refused there.
  RefereeRig beginners(OnTheBlack(false));
  beginners.referee.Start(kStart, {0, 0});
  EXPECT_NE(beginners.referee.OnCall(1, MatchCalls::kManagerView, MatchCalls::kCallPocket, {3}, kStart), "");
}

}  // namespace
