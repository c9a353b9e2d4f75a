/*
 * Plays a whole match room through the service by hand and reads back what it sent. Client
 * messages go in encoded, through OnMessage, and a recording outbox keeps the replies by
 * connection for the tests to search. Time is a member that the fixture alone moves, so turn
 * clocks, rolling balls and graces run out at exact moments. MatchRoom seats two players and
 * starts their match; the fixtures derived from it hold the start back, cut and restore links, or
 * ask afterwards how a match ended.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "referee/MatchCalls.hpp"
#include "server/InProcessDirectory.hpp"
#include "support/RecordingOutbox.hpp"
#include "support/StubDirectory.hpp"

namespace {

using namespace platform;
using referee::MatchCalls;
using server::TimePoint;

// Two players meet in a room for two in one of the game's lobbies: a match room, refereed by the
// service, driven here by hand (the service plays shots on its own thread at each referee tick).
class MatchRoom : public ::testing::Test {
 protected:
  // Peer 1 opens the room and sends its avatar while still alone, then peer 2 joins at random.
  // Peer 2's avatar is the last thing the start waits for, so with bothReady set the match is
  // already running when a test body begins.
  void SetUp() override {
    // The service takes the outbox in its constructor, so the outbox exists first and its pointer
    // back can only be set here, before the first message.
    outbox.service = &service;
    for (ConnectionId peer : {1, 2}) {
      service.OnOpen(peer, now);
      Say(peer, HelloRequest{MatchCalls::kGameVersion, peer == 1 ? "Ann" : "Bob"});
      Say(peer, JoinLobbyRequest{"Lobby2"});
    }
    Say(1, CreateRoomRequest{.roomName = "Ann' Game", .maxPlayers = 2});
    Call(1, MatchCalls::kSetAvatar, {4});
    Say(2, JoinRandomRoomRequest{});
    if (bothReady) Call(2, MatchCalls::kSetAvatar, {6});
  }
  // The clock does not move here: messages said one after another arrive at the same instant until
  // Wait is called.
  void Say(ConnectionId peer, const ClientMessage& message) {
    service.OnMessage(peer, MessageCodec::Encode(message), now);
  }
  // Method references come from the peer's own OutgoingMethods, kept for the whole test, so one
  // connection's calls share one table and two connections never do.
  void Call(ConnectionId peer, const std::string& method, NetArgs args, std::int32_t view = MatchCalls::kManagerView,
            Delivery delivery = Delivery::Service) {
    Say(peer, CallRequest{.viewId = view,
                          .delivery = delivery,
                          .replaceable = false,
                          .method = methods[peer].Reference(method),
                          .args = std::move(args)});
  }
  // The calls the peer was sent, by name, with their senders.
  std::vector<std::pair<std::string, std::int32_t>> Calls(ConnectionId peer) {
    std::vector<std::pair<std::string, std::int32_t>> seen;
    for (const CallEvent& e : outbox.Of<CallEvent>(peer)) seen.emplace_back(*names[peer].Resolve(e.method), e.sender);
    return seen;
  }
  // Counts from the start of the test, SetUp's calls included, so a test that cares about later
  // calls compares with a count taken before.
  std::size_t Count(ConnectionId peer, const std::string& method) {
    std::size_t n = 0;
    for (const auto& [name, sender] : Calls(peer)) n += name == method ? 1 : 0;
    return n;
  }
  // Walks the peer's calls from the first one with a fresh reader and keeps the last match state.
  // It is empty when the peer was never sent one, which is why some tests assert it before reading
  // it.
  std::optional<referee::StateCall> LastState(ConnectionId peer) {
    std::optional<referee::StateCall> last;
    IncomingMethods read;
    for (const CallEvent& e : outbox.Of<CallEvent>(peer)) {
      if (*read.Resolve(e.method) == MatchCalls::kMatchState) last = referee::StateCall::Decode(e.args);
    }
    return last;
  }
  // Makes one jump and then one referee tick at the new time, not a tick for each moment between.
  // Wait(10.0) therefore shows the service a single tick ten seconds later.
  void Wait(double seconds) {
    now += std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
    service.RefereeTick(now);
  }

  server::ServiceLimits limits;
  support::RecordingOutbox outbox;
  server::InProcessDirectory directory;
  Log log;
  // Handed to the service with messages, openings and ticks; only Wait moves it.
  TimePoint now = TimePoint{} + std::chrono::hours(1);
  // Must stay below the four members it is built from, since members are initialised in the order
  // they are declared.
  server::RoomService service{limits, outbox, directory, log};
  std::map<ConnectionId, OutgoingMethods> methods;
  std::map<ConnectionId, IncomingMethods> names;
  // Read once, in SetUp: when false, peer 2 is seated but its avatar is held back and the match
  // does not start.
  bool bothReady = true;
};

TEST_F(MatchRoom, TheSecondPlayerStartsTheMatchFromTheServiceAndNobodyElseGetsIn) {
  for (ConnectionId peer : {1, 2}) {
    EXPECT_EQ(Count(peer, MatchCalls::kGameStarted), 1u) << peer;
    const auto state = LastState(peer);
    ASSERT_TRUE(state && state->rest) << peer;
    EXPECT_EQ(state->ruling.state.turn, 1);
    // Holds for all calls so far because neither player has aimed yet; a relayed aim preview
    // carries the shooter's actor instead.
    for (const auto& [name, sender] : Calls(peer)) EXPECT_EQ(sender, MatchCalls::kServiceSender) << name;
  }
  EXPECT_EQ(service.Metrics().matches.started, 1u);
  EXPECT_EQ(service.Metrics().referees.rooms, 1u);
  // Leaves one of the two seats empty in a room of the same lobby that peer 3 searches, so only
  // the started match can keep peer 3 out.
  Say(2, LeaveRoomRequest{});
  service.OnOpen(3, now);
  Say(3, HelloRequest{MatchCalls::kGameVersion, "p3"});
  Say(3, JoinLobbyRequest{"Lobby2"});
  Say(3, JoinRandomRoomRequest{});
  EXPECT_TRUE(outbox.Of<RoomJoinedEvent>(3).empty()) << "a started match's free seat is nobody's";
}

class Arriving : public MatchRoom {
 protected:
  // The constructor is early enough, since GoogleTest runs SetUp after it, and late enough, since
  // the base's own initialiser has already set the flag to true.
  Arriving() { bothReady = false; }
};

// A device still loading its match scene would drop the start: the service waits for its avatar,
// which the device sends as its scene comes up.
TEST_F(Arriving, TheMatchStartsOnceBothDevicesHaveSentTheirAvatars) {
  EXPECT_EQ(Count(1, MatchCalls::kGameStarted), 0u);
  EXPECT_EQ(service.Metrics().matches.started, 0u);
  // Peer 2 has a seat but no avatar yet, so its shot is counted as refused and does not start the
  // match.
  Call(2, MatchCalls::kShoot, MatchCalls::ShotArgs({.speed = 2.0}));
  EXPECT_EQ(service.Metrics().referees.refusedCalls, 1u) << "nothing but the avatar before the start";
  Call(2, MatchCalls::kSetAvatar, {6});
  ASSERT_EQ(Count(2, MatchCalls::kGameStarted), 1u);
  std::optional<CallEvent> avatars;
  IncomingMethods read;
  for (const CallEvent& e : outbox.Of<CallEvent>(2)) {
    if (*read.Resolve(e.method) == MatchCalls::kAvatars) avatars = e;
  }
  ASSERT_TRUE(avatars);
  // The avatars are in seat order: 4 is what peer 1 sent in SetUp, 6 what peer 2 sent just now.
  EXPECT_EQ(avatars->args, (NetArgs{4, 6})) << "the first one's avatar, sent before the second came, too";
}

TEST_F(Arriving, AnArrivalWhoLeavesBeforeTheStartFreesItsSeatForTheNext) {
  Say(2, LeaveRoomRequest{});
  service.OnOpen(3, now);
  Say(3, HelloRequest{MatchCalls::kGameVersion, "Cid"});
  Say(3, JoinLobbyRequest{"Lobby2"});
  Say(3, JoinRandomRoomRequest{});
  ASSERT_EQ(outbox.Of<RoomJoinedEvent>(3).size(), 1u);
  // One avatar is enough to start, because peer 1's has been kept through the change of opponent.
  // No departure is counted, as peer 2 left before there was a match to lose.
  Call(3, MatchCalls::kSetAvatar, {1});
  EXPECT_EQ(Count(3, MatchCalls::kGameStarted), 1u);
  EXPECT_EQ(service.Metrics().matches.departures, 0u);
}

TEST_F(MatchRoom, AShotIsEchoedToBothAndRuledWhenItHasPlayedOut) {
  // The echo goes out while the call is handled, before any tick; the ruling needs a tick after
  // the balls have come to rest. So the first wait still finds the starting state with turn 1, and
  // the second finds turn 2.
  Call(1, MatchCalls::kShoot, MatchCalls::ShotArgs({.speed = 2.0}));
  EXPECT_EQ(Count(1, MatchCalls::kShotPlayed), 1u) << "the shooter animates from the echo too";
  EXPECT_EQ(Count(2, MatchCalls::kShotPlayed), 1u);
  EXPECT_EQ(Count(2, MatchCalls::kShoot), 0u) << "the intent itself goes nowhere";
  Wait(0.01);
  EXPECT_EQ(LastState(2)->ruling.state.turn, 1) << "not yet: the balls still roll";
  Wait(10.0);
  EXPECT_EQ(LastState(1)->ruling.state.turn, 2);
  EXPECT_EQ(LastState(2)->ruling.state.turn, 2);
  const server::ServiceMetrics metrics = service.Metrics();
  EXPECT_EQ(metrics.referees.shots, 1u);
  EXPECT_EQ(metrics.referees.rulings, 1u);
  EXPECT_EQ(metrics.shotsPlayed.played, 1u);
}

// The shooter's aim reaches the other player stamped with the shooter, ten a second at most; a
// preview too soon, out of turn or while the balls roll is dropped, not refused; a preview no cue
// can play is refused.
TEST_F(MatchRoom, AimPreviewsReachTheOtherPlayerOnlyFromTheShooterWhileAimingAtMostTenASecond) {
  const NetArgs aim = MatchCalls::ShotArgs({.heading = 0.5, .speed = 3.0, .tipX = 0.1});
  const auto previews = [&](ConnectionId peer) { return Count(peer, MatchCalls::kAimPreview); };
  // Twenty previews 0.05 s apart cover one second. At ten a second with a burst of two, no more
  // than 10 + 2 = 12 may pass.
  for (int i = 0; i < 20; ++i) {
    Call(1, MatchCalls::kAimPreview, aim);
    Wait(0.05);
  }
  EXPECT_EQ(previews(1), 0u) << "never back to the shooter";
  EXPECT_GE(previews(2), 10u);
  EXPECT_LE(previews(2), 12u) << "a second's twenty previews, ten a second and a burst of two";
  const auto relayed = Calls(2);
  const auto first =
      std::find_if(relayed.begin(), relayed.end(), [](const auto& c) { return c.first == MatchCalls::kAimPreview; });
  ASSERT_NE(first, relayed.end());
  EXPECT_EQ(first->second, 1) << "stamped with the shooter's actor";
  // Gives the rate limit time to recover, so that the previews below are dropped for their own
  // reason and not for coming too soon.
  Wait(1.0);
  const std::size_t before = previews(2);
  Call(2, MatchCalls::kAimPreview, aim);
  EXPECT_EQ(previews(1), 0u) << "not the shooter";
  Call(1, MatchCalls::kShoot, MatchCalls::ShotArgs({.speed = 2.0}));
  Wait(1.0);
  Call(1, MatchCalls::kAimPreview, aim);
  EXPECT_EQ(previews(2), before) << "not while the balls roll";
  const std::uint64_t refusedBefore = service.Metrics().referees.refusedCalls;
  EXPECT_EQ(refusedBefore, 0u) << "dropped previews are not refusals";
  // At most 12 of the first twenty passed, so at least 8 were dropped; the one out of turn and the
  // one during the roll make at least 10.
  EXPECT_GE(service.Metrics().referees.previewsDropped, 10u);
  // One preview has too few values, the other a speed out of range. Both arrive while the balls
  // roll and still count as refused, so a bad preview is not passed over as a merely late one.
  Call(1, MatchCalls::kAimPreview, {1.0f, 2.0f});
  Call(1, MatchCalls::kAimPreview, MatchCalls::ShotArgs({.speed = 1.0e6}));
  EXPECT_EQ(service.Metrics().referees.refusedCalls, refusedBefore + 2);
  EXPECT_FALSE(service.RefereeOf(1)->Decided());
}

// The room's opener says it has won 0.3 s after the start, with no shot played, in every form the
// old device referee would have taken: nothing of it reaches the other player and the match goes on.
TEST_F(MatchRoom, TheOpenersForgedWinIsRefusedCountedAndGoesNowhere) {
  Wait(0.3);
  // A well-formed state, encoded as the service's own would be, so it cannot be turned away just
  // for being unreadable.
  referee::StateCall win;
  win.ruling.state.GiveTurn(1, false);
  win.ruling.state.winner = 1;
  win.ruling.outcome = referee::Outcome::Won;
  // Taken after the start, so the calls that peer 2 rightly received are left out of the
  // comparison.
  const std::size_t seen = outbox.Of<CallEvent>(2).size();
  for (const Delivery delivery : {Delivery::All, Delivery::AllBuffered, Delivery::OthersBuffered, Delivery::Service}) {
    Call(1, MatchCalls::kMatchState, win.Encode(), MatchCalls::kManagerView, delivery);
    Call(1, MatchCalls::kGameStarted, {false}, MatchCalls::kManagerView, delivery);
    Call(1, "Disconnect_RPC", {}, MatchCalls::kManagerView, delivery);
  }
  Say(1, StateRequest{.viewId = MatchCalls::kManagerView, .values = {1}});
  EXPECT_EQ(outbox.Of<CallEvent>(2).size(), seen);
  EXPECT_TRUE(outbox.Of<StateEvent>(2).empty());
  // Four deliveries of three calls each make 12 for the referee. The state request is no call to
  // the referee, so it shows only in the service's total: 12 + 1 = 13.
  EXPECT_EQ(service.Metrics().referees.refusedCalls, 12u);
  EXPECT_EQ(service.Metrics().refusedCallsTotal, 13u);
  EXPECT_FALSE(service.RefereeOf(1)->Decided());
  Call(1, MatchCalls::kShoot, MatchCalls::ShotArgs({.speed = 2.0}));
  EXPECT_EQ(Count(2, MatchCalls::kShotPlayed), 1u) << "the match goes on";
}

TEST_F(MatchRoom, ADepartureIsTheOtherPlayersWinByTheServicesWord) {
  // The ruling comes while the leave is handled: no Wait is needed before peer 2 has it.
  Say(1, LeaveRoomRequest{});
  const auto state = LastState(2);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->ruling.outcome, referee::Outcome::Departure);
  EXPECT_EQ(state->ruling.state.winner, 2);
  EXPECT_EQ(service.Metrics().matches.departures, 1u);
}

TEST_F(MatchRoom, AnOlderClientIsToldToUpdateAndNeverReachesALobby) {
  for (const char* version : {"1.0", "1.1"}) {
    service.OnOpen(9, now);
    Say(9, HelloRequest{version, "old"});
    EXPECT_EQ(outbox.refused[9], MatchCalls::kUpdateNeeded) << version;
    EXPECT_TRUE(outbox.Of<ConnectedEvent>(9).empty()) << version;
    // Connection 9 is opened again for the second version, so its cut-off entry has to go first.
    outbox.cutOff.erase(9);
  }
  EXPECT_EQ(service.Metrics().outdatedClientsTotal, 2u);
}

// A seat's link is cut during the match: the service holds the seat for the player's grace.
class HeldSeat : public MatchRoom {
 protected:
  // The latest token sent to this connection, or an empty string if it never had a seat. Tests
  // that cut a link take the token first, as a device would have stored it.
  std::string TokenOf(ConnectionId peer) {
    const auto seats = outbox.Of<SeatEvent>(peer);
    return seats.empty() ? "" : seats.back().seatToken;
  }
  // A new connection of the player that had `actor`, asking for its seat back.
  void Rejoin(ConnectionId peer, std::int32_t actor, const std::string& token) {
    // Only asks: the caller looks in the outbox for a RoomJoinedEvent or a FailureEvent. The
    // connection number is new while the actor stays, so after a rejoin connection 3 may well be
    // actor 2.
    service.OnOpen(peer, now);
    Say(peer, HelloRequest{MatchCalls::kGameVersion, actor == 1 ? "Ann" : "Bob"});
    Say(peer, RejoinRequest{.actor = actor, .seatToken = token});
  }
  std::size_t TurnsTimedOut() { return service.Metrics().referees.turnsTimedOut; }
};

TEST_F(HeldSeat, EachSeatGetsItsOwnSecretTokenWhenTheMatchStarts) {
  const std::string ann = TokenOf(1);
  const std::string bob = TokenOf(2);
  EXPECT_EQ(ann.size(), 2 * server::SeatTokens::kTokenBytes);
  EXPECT_EQ(ann.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(ann, bob);
  // The other tests of held seats rest on this grace of 30 s.
  EXPECT_EQ(outbox.Of<SeatEvent>(1).back().graceMs, 30000);
  EXPECT_NE(server::SeatTokens::RandomToken(), server::SeatTokens::RandomToken());
}

// Ten seconds of the turn are used before the cut, and 20 are left after it, so a turn has 30. The
// 25 s away stay within the grace, yet would have run the clock out had it not paused: 10 + 25 =
// 35.
TEST_F(HeldSeat, ACutLinkPausesTheClockAndTheRightTokenTakesTheSeatBack) {
  const std::string token = TokenOf(2);
  Wait(10.0);
  service.OnClose(2);
  EXPECT_TRUE(outbox.Of<PlayerLeftEvent>(1).empty()) << "the seat is held, not given up";
  ASSERT_EQ(Count(1, MatchCalls::kSeatAway), 1u);
  EXPECT_EQ(service.HeldSeats(), 1u);
  Wait(25.0);
  EXPECT_EQ(TurnsTimedOut(), 0u) << "the clock stood still";
  EXPECT_FALSE(service.RefereeOf(1)->Decided());
  Rejoin(3, 2, token);
  ASSERT_EQ(outbox.Of<RoomJoinedEvent>(3).size(), 1u);
  EXPECT_EQ(outbox.Of<RoomJoinedEvent>(3)[0].actor, 2);
  const auto state = LastState(3);
  ASSERT_TRUE(state && state->rest) << "the whole state, every ball's place with it";
  EXPECT_EQ(state->ruling.state.turn, 1);
  EXPECT_NEAR(state->clockSeconds, 20.0f, 0.01f) << "the clock goes on from where it stopped";
  EXPECT_EQ(Count(1, MatchCalls::kSeatBack), 1u);
  EXPECT_EQ(service.HeldSeats(), 0u);
  Wait(21.0);
  EXPECT_EQ(TurnsTimedOut(), 0u);
  Wait(2.0);
  EXPECT_EQ(TurnsTimedOut(), 1u) << "20 s left, then the 2 s of slack";
  // Ann's turn has just timed out, so it is Bob's turn and his shot from connection 3 is accepted.
  Call(3, MatchCalls::kShoot, MatchCalls::ShotArgs({.speed = 2.0}));
  EXPECT_EQ(Count(1, MatchCalls::kShotPlayed), 1u) << "the seat plays again on its new link";
}

TEST_F(HeldSeat, AShotInFlightIsHandedBackWithTheBallsItStartedFrom) {
  const std::string token = TokenOf(1);
  Call(1, MatchCalls::kShoot, MatchCalls::ShotArgs({.speed = 6.0}));
  // The shooter's link goes while the shot is still playing. The shot is neither lost nor played
  // again: the new link gets its echo, and one ruling is made in all.
  service.OnClose(1);
  Rejoin(3, 1, token);
  EXPECT_EQ(Count(3, MatchCalls::kShotPlayed), 1u) << "the echo of the shot still rolling";
  Wait(15.0);
  EXPECT_EQ(LastState(3)->ruling.state.turn, LastState(2)->ruling.state.turn) << "both hear the ruling";
  EXPECT_EQ(service.Metrics().referees.rulings, 1u);
}

TEST_F(HeldSeat, AWrongOrAnotherSeatsTokenIsRefused) {
  const std::string bob = TokenOf(2);
  service.OnClose(2);
  // Three ways to be wrong: a made-up token, Bob's token for Ann's seat, and Ann's token for Bob's
  // seat. None of them uses up or frees the seat being held.
  Rejoin(3, 2, std::string(32, '0'));
  Rejoin(4, 1, bob);
  Rejoin(5, 2, TokenOf(1));
  for (ConnectionId peer : {3, 4, 5}) {
    ASSERT_EQ(outbox.Of<FailureEvent>(peer).size(), 1u) << peer;
    EXPECT_EQ(outbox.Of<FailureEvent>(peer)[0].code, kRejoinRefused) << peer;
    EXPECT_TRUE(outbox.Of<RoomJoinedEvent>(peer).empty()) << peer;
  }
  EXPECT_EQ(service.HeldSeats(), 1u);
}

// A hand-over from Wi-Fi to mobile: the old link is still open when the new one asks.
TEST_F(HeldSeat, TheRightTokenReplacesALinkThatIsStillOpen) {
  // There is no OnClose before this, so the service itself has to close link 2. The close reported
  // afterwards must not touch the seat, which by then belongs to connection 3.
  Rejoin(3, 2, TokenOf(2));
  ASSERT_EQ(outbox.Of<RoomJoinedEvent>(3).size(), 1u);
  EXPECT_NE(std::find(outbox.closed.begin(), outbox.closed.end(), 2), outbox.closed.end());
  service.OnClose(2);
  EXPECT_TRUE(outbox.Of<PlayerLeftEvent>(1).empty()) << "the old link's close is no departure";
  EXPECT_FALSE(service.RefereeOf(1)->Decided());
}

TEST_F(HeldSeat, PastItsGraceTheAbsentPlayerLosesByDeparture) {
  const std::string token = TokenOf(2);
  service.OnClose(2);
  // Coming back does not refill the grace: 20 s away, then 9.9 s more, is 29.9 s and still held;
  // another 0.2 s makes 30.1 s and the seat is lost.
  Wait(20.0);
  Rejoin(3, 2, token);
  service.OnClose(3);
  Wait(9.9);
  EXPECT_FALSE(service.RefereeOf(1)->Decided()) << "one budget over every drop: 10 s were left";
  Wait(0.2);
  EXPECT_EQ(LastState(1)->ruling.outcome, referee::Outcome::Departure);
  EXPECT_EQ(LastState(1)->ruling.state.winner, 1);
  EXPECT_EQ(outbox.Of<PlayerLeftEvent>(1).size(), 1u);
  EXPECT_EQ(service.HeldSeats(), 0u);
  Rejoin(4, 2, token);
  EXPECT_EQ(outbox.Of<FailureEvent>(4).at(0).code, kRejoinRefused) << "nothing left to come back to";
}

TEST_F(HeldSeat, BothAwayWhenAGraceEndsIsVoidAndTheRoomCloses) {
  service.OnClose(2);
  Wait(5.0);
  service.OnClose(1);
  // Seat 2 has now been away 5 + 25.1 = 30.1 s and seat 1 only 25.1 s. The first grace to end
  // closes the room, since nobody is there to be given the win.
  Wait(25.1);
  EXPECT_EQ(service.Metrics().rooms, 0u);
  EXPECT_EQ(service.HeldSeats(), 0u);
}

TEST_F(HeldSeat, LeavingIsADepartureAtOnce) {
  // Unlike a cut link, a deliberate leave is given no grace.
  Say(2, LeaveRoomRequest{});
  EXPECT_EQ(LastState(1)->ruling.outcome, referee::Outcome::Departure);
  EXPECT_EQ(service.HeldSeats(), 0u);
}

// Settlement: a device that did not see its match end asks with its seat's token.
class Settling : public HeldSeat {
 protected:
  // Asks over a connection that has no seat in the match, so the token alone says which seat is
  // meant. That connection is opened on the first question and reused. Without an answer the
  // expectation fails, and Pending is returned only to avoid reading an empty list.
  SettleResult Ask(const std::string& token) {
    if (!asker) {
      asker = 9;
      service.OnOpen(asker, now);
      Say(asker, HelloRequest{MatchCalls::kGameVersion, "someone"});
    }
    Say(asker, SettleRequest{.seatToken = token});
    const auto answers = outbox.Of<SettledEvent>(asker);
    EXPECT_FALSE(answers.empty());
    EXPECT_EQ(answers.empty() ? "" : answers.back().seatToken, token);
    return answers.empty() ? SettleResult::Pending : answers.back().result;
  }
  ConnectionId asker = 0;
};

TEST_F(Settling, EachSeatIsAnsweredAsItsMatchEndedAndTheRecordCameBeforeTheRuling) {
  const std::string ann = TokenOf(1);
  const std::string bob = TokenOf(2);
  // Everything sent to Ann, in order: the distances from the beginning of this one list tell which
  // message came first.
  const auto& toAnn = outbox.sent[1];
  const auto seat =
      std::find_if(toAnn.begin(), toAnn.end(), [](const auto& m) { return std::holds_alternative<SeatEvent>(m); });
  const auto call =
      std::find_if(toAnn.begin(), toAnn.end(), [](const auto& m) { return std::holds_alternative<CallEvent>(m); });
  EXPECT_LT(seat - toAnn.begin(), call - toAnn.begin()) << "the token is held before the fee is taken";
  EXPECT_EQ(Ask(ann), SettleResult::Pending) << "the match still runs";
  std::optional<std::uint64_t> recordedAtRuling;
  // Reads the record count at the moment a call to Ann is being sent. Checked only afterwards, the
  // count could not show whether the record or the ruling came first.
  outbox.onSend = [&](ConnectionId peer, const ServerMessage& m) {
    if (peer == 1 && std::holds_alternative<CallEvent>(m)) recordedAtRuling = service.Settlement().Recorded();
  };
  Say(2, LeaveRoomRequest{});
  // The hook refers to a local variable of this test, while the outbox lives on after the body
  // ends.
  outbox.onSend = nullptr;
  ASSERT_EQ(LastState(1)->ruling.outcome, referee::Outcome::Departure);
  EXPECT_EQ(recordedAtRuling, 1u) << "on record when the ruling went out";
  EXPECT_EQ(Ask(ann), SettleResult::Won);
  EXPECT_EQ(Ask(bob), SettleResult::Lost);
  EXPECT_EQ(Ask(std::string(32, 'f')), SettleResult::Void) << "a seat nobody recorded: its service lost it";
}

TEST_F(Settling, BothAwayIsVoidForBoth) {
  const std::string ann = TokenOf(1);
  const std::string bob = TokenOf(2);
  // Both links go at the same instant, so both graces are over after 30.1 s and neither player has
  // a claim to the win.
  service.OnClose(1);
  service.OnClose(2);
  Wait(30.1);
  EXPECT_EQ(Ask(ann), SettleResult::Void);
  EXPECT_EQ(Ask(bob), SettleResult::Void);
}

// A node of a fleet that lost its lease: the fleet may void its matches at any moment, so
// they end void at once, on the devices and on record, and only once.
TEST_F(Settling, ALostLeaseEndsTheRunningMatchesVoid) {
  const std::string ann = TokenOf(1);
  const std::string bob = TokenOf(2);
  service.VoidRunningMatches();
  // The second call finds nothing left to end, so the count below stays at 1.
  service.VoidRunningMatches();
  for (ConnectionId peer : {1, 2}) {
    ASSERT_TRUE(LastState(peer)) << peer;
    EXPECT_EQ(LastState(peer)->ruling.outcome, referee::Outcome::Void) << peer;
  }
  EXPECT_EQ(service.Settlement().Recorded(), 1u);
  EXPECT_EQ(Ask(ann), SettleResult::Void);
  EXPECT_EQ(Ask(bob), SettleResult::Void);
}

TEST_F(Settling, AnUnusableTokenClosesTheConnection) {
  // A token of usable form that nobody holds still gets an answer. This also opens the asking
  // connection, which the next line needs.
  Ask(std::string(32, 'f'));
  Say(asker, SettleRequest{.seatToken = "a\nb"});
  EXPECT_TRUE(outbox.refused.contains(asker));
}

// Size and lobby must both fit: Lobby3 with four places fails on its size, while "friends" and the
// unnamed lobby fail on the lobby although they are for two.
TEST(MatchRooms, OnlyARoomForTwoInOneOfTheGamesLobbiesIsRefereed) {
  const auto room = [](const char* lobby, std::int32_t players) {
    return server::RoomSetup{.lobby = lobby, .maxPlayers = players};
  };
  EXPECT_TRUE(server::MatchRooms::IsMatchRoom(room("Lobby1", 2), 2));
  EXPECT_TRUE(server::MatchRooms::IsMatchRoom(room("Lobby3", 2), 2));
  EXPECT_FALSE(server::MatchRooms::IsMatchRoom(room("Lobby3", 4), 2));
  EXPECT_FALSE(server::MatchRooms::IsMatchRoom(room("friends", 2), 2));
  EXPECT_FALSE(server::MatchRooms::IsMatchRoom(room("", 2), 2));
}

}  // namespace
