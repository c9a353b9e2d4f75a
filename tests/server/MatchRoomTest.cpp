#include <gtest/gtest.h>

#include "referee/MatchCalls.hpp"
#include "server/InProcessDirectory.hpp"
#include "support/RecordingOutbox.hpp"

namespace {

using namespace platform;
using referee::MatchCalls;
using server::TimePoint;

// Two players meet in a room for two in one of the game's lobbies: a match room, refereed by the
// service, driven here by hand (the service plays shots on its own thread at each referee tick).
class MatchRoom : public ::testing::Test {
 protected:
  void SetUp() override {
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
  void Say(ConnectionId peer, const ClientMessage& message) {
    service.OnMessage(peer, MessageCodec::Encode(message), now);
  }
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
  std::size_t Count(ConnectionId peer, const std::string& method) {
    std::size_t n = 0;
    for (const auto& [name, sender] : Calls(peer)) n += name == method ? 1 : 0;
    return n;
  }
  std::optional<referee::StateCall> LastState(ConnectionId peer) {
    std::optional<referee::StateCall> last;
    IncomingMethods read;
    for (const CallEvent& e : outbox.Of<CallEvent>(peer)) {
      if (*read.Resolve(e.method) == MatchCalls::kMatchState) last = referee::StateCall::Decode(e.args);
    }
    return last;
  }
  void Wait(double seconds) {
    now += std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
    service.RefereeTick(now);
  }

  server::ServiceLimits limits;
  support::RecordingOutbox outbox;
  server::InProcessDirectory directory;
  Log log;
  TimePoint now = TimePoint{} + std::chrono::hours(1);
  server::RoomService service{limits, outbox, directory, log};
  std::map<ConnectionId, OutgoingMethods> methods;
  std::map<ConnectionId, IncomingMethods> names;
  bool bothReady = true;
};

TEST_F(MatchRoom, TheSecondPlayerStartsTheMatchFromTheServiceAndNobodyElseGetsIn) {
  for (ConnectionId peer : {1, 2}) {
    EXPECT_EQ(Count(peer, MatchCalls::kGameStarted), 1u) << peer;
    const auto state = LastState(peer);
    ASSERT_TRUE(state && state->rest) << peer;
    EXPECT_EQ(state->ruling.state.turn, 1);
    for (const auto& [name, sender] : Calls(peer)) EXPECT_EQ(sender, MatchCalls::kServiceSender) << name;
  }
  EXPECT_EQ(service.Metrics().matches.started, 1u);
  EXPECT_EQ(service.Metrics().referees.rooms, 1u);
  Say(2, LeaveRoomRequest{});
  service.OnOpen(3, now);
  Say(3, HelloRequest{MatchCalls::kGameVersion, "p3"});
  Say(3, JoinLobbyRequest{"Lobby2"});
  Say(3, JoinRandomRoomRequest{});
  EXPECT_TRUE(outbox.Of<RoomJoinedEvent>(3).empty()) << "a started match's free seat is nobody's";
}

class Arriving : public MatchRoom {
 protected:
  Arriving() { bothReady = false; }
};

// A device still loading its match scene would drop the start: the service waits for its avatar,
// which the device sends as its scene comes up.
TEST_F(Arriving, TheMatchStartsOnceBothDevicesHaveSentTheirAvatars) {
  EXPECT_EQ(Count(1, MatchCalls::kGameStarted), 0u);
  EXPECT_EQ(service.Metrics().matches.started, 0u);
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
  EXPECT_EQ(avatars->args, (NetArgs{4, 6})) << "the first one's avatar, sent before the second came, too";
}

TEST_F(Arriving, AnArrivalWhoLeavesBeforeTheStartFreesItsSeatForTheNext) {
  Say(2, LeaveRoomRequest{});
  service.OnOpen(3, now);
  Say(3, HelloRequest{MatchCalls::kGameVersion, "Cid"});
  Say(3, JoinLobbyRequest{"Lobby2"});
  Say(3, JoinRandomRoomRequest{});
  ASSERT_EQ(outbox.Of<RoomJoinedEvent>(3).size(), 1u);
  Call(3, MatchCalls::kSetAvatar, {1});
  EXPECT_EQ(Count(3, MatchCalls::kGameStarted), 1u);
  EXPECT_EQ(service.Metrics().matches.departures, 0u);
}

TEST_F(MatchRoom, AShotIsEchoedToBothAndRuledWhenItHasPlayedOut) {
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
  EXPECT_GE(service.Metrics().referees.previewsDropped, 10u);
  Call(1, MatchCalls::kAimPreview, {1.0f, 2.0f});
  Call(1, MatchCalls::kAimPreview, MatchCalls::ShotArgs({.speed = 1.0e6}));
  EXPECT_EQ(service.Metrics().referees.refusedCalls, refusedBefore + 2);
  EXPECT_FALSE(service.RefereeOf(1)->Decided());
}

// The room's opener says it has won 0.3 s after the start, with no shot played, in every form the
// old device referee would have taken: nothing of it reaches the other player and the match goes on.
TEST_F(MatchRoom, TheOpenersForgedWinIsRefusedCountedAndGoesNowhere) {
  Wait(0.3);
  referee::StateCall win;
  win.ruling.state.GiveTurn(1, false);
  win.ruling.state.winner = 1;
  win.ruling.outcome = referee::Outcome::Won;
  const std::size_t seen = outbox.Of<CallEvent>(2).size();
  for (const Delivery delivery : {Delivery::All, Delivery::AllBuffered, Delivery::OthersBuffered, Delivery::Service}) {
    Call(1, MatchCalls::kMatchState, win.Encode(), MatchCalls::kManagerView, delivery);
    Call(1, MatchCalls::kGameStarted, {false}, MatchCalls::kManagerView, delivery);
    Call(1, "Disconnect_RPC", {}, MatchCalls::kManagerView, delivery);
  }
  Say(1, StateRequest{.viewId = MatchCalls::kManagerView, .values = {1}});
  EXPECT_EQ(outbox.Of<CallEvent>(2).size(), seen);
  EXPECT_TRUE(outbox.Of<StateEvent>(2).empty());
  EXPECT_EQ(service.Metrics().referees.refusedCalls, 12u);
  EXPECT_EQ(service.Metrics().refusedCallsTotal, 13u);
  EXPECT_FALSE(service.RefereeOf(1)->Decided());
  Call(1, MatchCalls::kShoot, MatchCalls::ShotArgs({.speed = 2.0}));
  EXPECT_EQ(Count(2, MatchCalls::kShotPlayed), 1u) << "the match goes on";
}

TEST_F(MatchRoom, ADepartureIsTheOtherPlayersWinByTheServicesWord) {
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
    outbox.cutOff.erase(9);
  }
  EXPECT_EQ(service.Metrics().outdatedClientsTotal, 2u);
}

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
