/*
 * Drives the room service with encoded client messages and reads what it sends from a recording
 * outbox, with no sockets and no real clock. A message goes from Say through the codec into
 * OnMessage, and its effects are then read from the outbox or from Metrics. Time moves only when a
 * test changes `now` and passes it on, which makes timeouts and rate limits exact. Tests that need
 * other limits or a stub directory build a second service on the same outbox. Where that service
 * must hear of connections being cut off, the outbox has to point at it first.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/net/protocol/MessageCodec.hpp"
#include "server/InProcessDirectory.hpp"
#include "server/RoomService.hpp"
#include "support/RecordingOutbox.hpp"
#include "support/StubDirectory.hpp"

namespace {
using namespace platform;
using server::RoomService;
using server::TimePoint;
using support::RecordingOutbox;

class RoomServiceTest : public ::testing::Test {
 protected:
  void Open(ConnectionId peer, const std::string& version = "1.2") {
    // The hello follows the connection at once, so the peer is ready for matchmaking when this
    // returns.
    service.OnOpen(peer, now);
    HelloRequest hello;
    hello.gameVersion = version;
    hello.playerName = std::to_string(peer);
    Say(peer, hello);
  }
  void Say(ConnectionId peer, const ClientMessage& message) {
    // Encoding here sends each request through the service's own decoding, so its input checks run
    // as well.
    const std::vector<std::uint8_t> bytes = MessageCodec::Encode(message);
    service.OnMessage(peer, bytes, now);
  }
  // Peers 1..n in one room, in that order (the fixture's random joins fill rooms for four).
  void Room(std::size_t players, std::int32_t maxPlayers = 4) {
    // Peer 1 creates the room and the rest join it, so in a fresh service peer numbers and actor
    // numbers agree. Tests rely on that when they compare a `sender` or `actor` with a peer.
    for (ConnectionId peer = 1; peer <= players; ++peer) {
      Open(peer);
      if (peer == 1) {
        Say(peer, CreateRoomRequest{.roomName = "r", .maxPlayers = maxPlayers});
      } else {
        Say(peer, JoinRandomRoomRequest{});
      }
    }
  }
  void Call(ConnectionId peer, std::int32_t viewId, const std::string& method, Delivery delivery, NetArgs args,
            bool replaceable = false) {
    // The reference table belongs to the peer and lasts for the whole test, like the one a client
    // would keep for its connection.
    MethodRef ref = methods[peer].Reference(method);
    CallRequest call;
    call.viewId = viewId;
    call.delivery = delivery;
    call.replaceable = replaceable;
    call.method = ref;
    call.args = std::move(args);
    Say(peer, call);
  }
  std::vector<std::string> CallsSeenBy(ConnectionId peer) {
    // Starts with an empty name table on each call and goes through the peer's events from the
    // first, as names are resolved from the references in the order they arrive.
    IncomingMethods names;
    std::vector<std::string> seen;
    for (const CallEvent& e : outbox.Of<CallEvent>(peer)) {
      const std::string* name = names.Resolve(e.method);
      // Gives texts such as "Note_RPC@4 from 3": method, view and sender.
      seen.push_back(*name + "@" + std::to_string(e.viewId) + " from " + std::to_string(e.sender));
    }
    return seen;
  }

  static server::ServiceLimits FixtureLimits() {
    server::ServiceLimits fixture;
    // Random joins look for rooms of this size, so it must match the maxPlayers that Room uses by
    // default.
    fixture.matchRoomSize = 4;
    return fixture;
  }
  // Lets the outbox report back to the service when it cuts a connection off, even in the middle
  // of a send.
  void SetUp() override { outbox.service = &service; }

  server::ServiceLimits limits = FixtureLimits();
  RecordingOutbox outbox;
  server::InProcessDirectory directory;
  Log log;
  // Starts an hour after the clock's zero point, so that times before `now` can still be
  // represented.
  TimePoint now = TimePoint{} + std::chrono::hours(1);
  RoomService service{limits, outbox, directory, log};
  std::map<ConnectionId, OutgoingMethods> methods;
};

TEST_F(RoomServiceTest, SettersReplaceTheirEarlierCallAndReplayKeepsTheOrderOfTheLatest) {
  Room(1);
  // Each replaceable call drops its earlier one for the same view and method and goes to the end.
  // After the first five calls the store holds the texture call, the timer of view 6, the second
  // texture call, and no timer of view 5 between them other than the one with 2.0, which keeps its
  // place after the first texture call. The 500 further calls move that timer to the end, which
  // leaves four.
  Call(1, 5, "SetTimer_RPC", Delivery::AllBuffered, {1.0f}, true);
  Call(1, 5, "EnableTexture_RPC", Delivery::AllBuffered, {});
  Call(1, 5, "SetTimer_RPC", Delivery::AllBuffered, {2.0f}, true);
  Call(1, 6, "SetTimer_RPC", Delivery::AllBuffered, {3.0f}, true);
  Call(1, 5, "EnableTexture_RPC", Delivery::AllBuffered, {});
  for (int frame = 0; frame < 500; ++frame) Call(1, 5, "SetTimer_RPC", Delivery::AllBuffered, {4.0f}, true);
  EXPECT_EQ(service.Metrics().bufferedCalls, 4u) << "a clock call every frame does not grow the store";

  Open(2);
  Say(2, JoinRandomRoomRequest{});
  EXPECT_EQ(CallsSeenBy(2), (std::vector<std::string>{"EnableTexture_RPC@5 from 1", "SetTimer_RPC@6 from 1",
                                                      "EnableTexture_RPC@5 from 1", "SetTimer_RPC@5 from 1"}));
  // The replay brings the newest timer value, not the 1.0 or 2.0 sent earlier.
  EXPECT_EQ(std::get<float>(outbox.Of<CallEvent>(2).back().args.at(0)), 4.0f);
}

TEST_F(RoomServiceTest, AFullStoreKeepsNoMoreButStillRelays) {
  // Changed before `small` is built, as the limits are handed over in the constructor.
  limits.maxBufferedCalls = 3;
  RoomService small(limits, outbox, directory, log);
  small.OnOpen(1, now);
  small.OnOpen(2, now);
  for (ConnectionId peer : {1, 2})
    small.OnMessage(peer, MessageCodec::Encode(ClientMessage{HelloRequest{"1.2", "p"}}), now);
  small.OnMessage(1, MessageCodec::Encode(ClientMessage{CreateRoomRequest{.roomName = "r", .maxPlayers = 4}}), now);
  small.OnMessage(2, MessageCodec::Encode(ClientMessage{JoinRandomRoomRequest{}}), now);
  OutgoingMethods names;
  for (int i = 0; i < 5; ++i) {
    CallRequest call;
    call.viewId = 5;
    call.delivery = Delivery::AllBuffered;
    call.method = names.Reference("Note_RPC");
    small.OnMessage(1, MessageCodec::Encode(ClientMessage{call}), now);
  }
  // Of five calls, the first three fill the store and the other two are counted as dropped. Peer 2
  // still receives all five: the limit concerns what a later joiner gets, not the live relay.
  EXPECT_EQ(small.Metrics().bufferedCalls, 3u);
  EXPECT_EQ(small.Metrics().droppedTotal, 2u);
  EXPECT_EQ(outbox.Of<CallEvent>(2).size(), 5u);

  // A setter's newest value is the state a joiner needs: it takes the place of the oldest call.
  CallRequest setter;
  setter.viewId = 5;
  setter.delivery = Delivery::AllBuffered;
  setter.replaceable = true;
  setter.method = names.Reference("SetTimer_RPC");
  setter.args = {7.0f};
  small.OnMessage(1, MessageCodec::Encode(ClientMessage{setter}), now);
  // The setter pushed out the first Note call, so the store stays at three. That replacement is
  // not counted as a drop.
  EXPECT_EQ(small.Metrics().bufferedCalls, 3u);
  EXPECT_EQ(small.Metrics().droppedTotal, 2u);
  small.OnOpen(3, now);
  small.OnMessage(3, MessageCodec::Encode(ClientMessage{HelloRequest{"1.2", "late"}}), now);
  small.OnMessage(3, MessageCodec::Encode(ClientMessage{JoinRandomRoomRequest{}}), now);
  const auto replayed = outbox.Of<CallEvent>(3);
  // The late joiner gets the two remaining Note calls and then the setter.
  ASSERT_EQ(replayed.size(), 3u);
  EXPECT_EQ(std::get<float>(replayed.back().args.at(0)), 7.0f);
}

TEST_F(RoomServiceTest, RemovedViewsAndDepartedCreatorsTakeTheirCallsAndObjectsWithThem) {
  Room(2);
  // The object covers views 2001 and 2002. The call on 2002 below therefore goes with the object,
  // although its removal is announced under 2001 alone.
  Say(2, InstantiateRequest{{.viewId = 2001, .viewCount = 2, .templateName = "Player"}});
  Call(2, 2002, "SetName_RPC", Delivery::AllBuffered, {std::string("bob")});
  Call(1, 7, "Choose_RPC", Delivery::OthersBuffered, {});
  // Takes the first Choose call out of the store. What remains is the name on view 2002 and the
  // call on view 8, which makes two.
  Say(1, DestroyRequest{7});
  Call(1, 8, "Choose_RPC", Delivery::OthersBuffered, {});
  EXPECT_EQ(service.Metrics().bufferedCalls, 2u);

  Say(2, LeaveRoomRequest{});
  const auto removed = outbox.Of<DestroyedEvent>(1);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].viewId, 2001);
  EXPECT_EQ(removed[0].sender, 2);
  EXPECT_EQ(outbox.Of<PlayerLeftEvent>(1).at(0).actor, 2);
  EXPECT_EQ(outbox.Of<LeftRoomEvent>(2).size(), 1u);
  EXPECT_EQ(outbox.Of<ConnectedEvent>(2).size(), 2u) << "back on the master: the connected notice again";

  Open(3);
  Say(3, JoinRandomRoomRequest{});
  EXPECT_TRUE(outbox.Of<InstantiatedEvent>(3).empty());
  // View 7 was not instantiated through the service, so a joiner has to be told that it is gone.
  // The object of peer 2 needs no such notice, because the joiner never hears of it.
  ASSERT_EQ(outbox.Of<DestroyedEvent>(3).size(), 1u);
  EXPECT_EQ(outbox.Of<DestroyedEvent>(3)[0].viewId, 7);
  EXPECT_EQ(CallsSeenBy(3), std::vector<std::string>{"Choose_RPC@8 from 1"});
}

TEST_F(RoomServiceTest, OwnerCallsReachOnlyTheOwnerAndNobodyOnceItHasGone) {
  Room(3);
  Say(2, InstantiateRequest{{.viewId = 2001, .viewCount = 1, .templateName = "Player"}});
  // View 2001 belongs to peer 2, which created it, so peer 3 sees nothing although it is in the
  // same room.
  Call(1, 2001, "BallLaunched_RPC", Delivery::Owner, {});
  EXPECT_EQ(CallsSeenBy(2), std::vector<std::string>{"BallLaunched_RPC@2001 from 1"});
  EXPECT_TRUE(CallsSeenBy(3).empty());
  Call(3, 4, "Note_RPC", Delivery::Owner, {});
  EXPECT_EQ(CallsSeenBy(1), std::vector<std::string>{"Note_RPC@4 from 3"}) << "scene views belong to the master";

  Say(2, LeaveRoomRequest{});
  Call(1, 2001, "WinByWrongHole_RPC", Delivery::Owner, {});
  // Still the one call from before it left. The second one is not passed on to the master either.
  EXPECT_EQ(CallsSeenBy(2).size(), 1u);
  EXPECT_TRUE(CallsSeenBy(3).empty());
  EXPECT_EQ(service.Metrics().bufferedCalls, 0u) << "owner calls are never kept";
}

TEST_F(RoomServiceTest, BadInputIsDroppedAndCountedWithoutAReply) {
  service.OnOpen(1, now);
  Say(1, JoinRandomRoomRequest{});  // before hello
  Open(2);
  // The first byte is a valid protocol version, so the message gets past that check and is refused
  // for what follows.
  const std::vector<std::uint8_t> junk = {kProtocolVersion, 99, 1, 2, 3};
  service.OnMessage(2, junk, now);
  Say(2, HelloRequest{"1.2", "again"});
  Say(2, CreateRoomRequest{.roomName = "r", .maxPlayers = 2});
  CallRequest unnamed;
  unnamed.viewId = 5;
  unnamed.method.id = 4;
  Say(2, unnamed);
  Say(2, InstantiateRequest{{.viewId = 5001, .viewCount = 1, .templateName = "Player"}});
  Say(2, SetNameRequest{"forged\n[info] line"});
  EXPECT_EQ(service.Metrics().droppedTotal, 6u);
  EXPECT_EQ(outbox.Of<ConnectedEvent>(2).size(), 1u);
  // Peer 1 never said hello, so nothing at all was sent to it, not even a failure.
  EXPECT_TRUE(outbox.sent[1].empty());
  EXPECT_EQ(outbox.Of<FailureEvent>(2).size(), 1u) << "a refused creation is told to its sender";
}

TEST_F(RoomServiceTest, TheRateLimitDropsWhatIsOverTheBurstAndRefills) {
  limits.messageBurst = 5;
  limits.messagesPerSecond = 10;
  RoomService limited(limits, outbox, directory, log);
  limited.OnOpen(1, now);
  const auto ping = MessageCodec::Encode(ClientMessage{PingRequest{}});
  limited.OnMessage(1, MessageCodec::Encode(ClientMessage{HelloRequest{"1.2", "p"}}), now);
  for (int i = 0; i < 10; ++i) limited.OnMessage(1, ping, now);
  // The burst allows five messages. The hello uses one, four pings are answered, and the other six
  // are dropped.
  EXPECT_EQ(outbox.Of<PongEvent>(1).size(), 4u);
  EXPECT_EQ(limited.Metrics().droppedTotal, 6u);
  // At 10 messages a second, 200 ms bring back two, enough for this one ping.
  limited.OnMessage(1, ping, now + std::chrono::milliseconds(200));
  EXPECT_EQ(outbox.Of<PongEvent>(1).size(), 5u);
}

TEST_F(RoomServiceTest, ASilentPeerIsTimedOutAndItsDepartureAnnounced) {
  Room(2);
  // When Tick runs, 25 seconds have passed since the room was set up. Peer 1 was last heard 10
  // seconds ago and stays, while peer 2 has been silent for all 25 and is closed.
  now += std::chrono::seconds(15);
  Say(1, PingRequest{});
  now += std::chrono::seconds(10);
  service.Tick(now);
  EXPECT_EQ(outbox.closed, std::vector<ConnectionId>{2});
  ASSERT_EQ(outbox.Of<PlayerLeftEvent>(1).size(), 1u);
  EXPECT_EQ(outbox.Of<PlayerLeftEvent>(1)[0].actor, 2);
  EXPECT_EQ(service.Metrics().players, 1u);
}

TEST_F(RoomServiceTest, DrainingRefusesNewRoomsAndEndsWhenTheLastRoomCloses) {
  Room(1);
  service.BeginDrain();
  Open(2);
  Say(2, CreateRoomRequest{.roomName = "late", .maxPlayers = 2});
  ASSERT_EQ(outbox.Of<FailureEvent>(2).size(), 1u);
  EXPECT_EQ(outbox.Of<FailureEvent>(2)[0].code, kServiceDraining);
  Say(2, JoinRandomRoomRequest{});
  EXPECT_EQ(outbox.Of<RoomJoinedEvent>(2).size(), 1u) << "a running room still takes its second player";
  // BeginDrain ends no running room, so the service is not drained while this one has players.
  EXPECT_FALSE(service.Drained());
  // The room outlives its creator: it closes when peer 2 has gone as well.
  Say(1, LeaveRoomRequest{});
  Say(2, LeaveRoomRequest{});
  EXPECT_TRUE(service.Drained());
}

TEST_F(RoomServiceTest, TheServiceStampsTheSender) {
  Room(2);
  Call(2, 3, "SetChoseKind_RPC", Delivery::All, {true});
  // The request has no sender set by the client side here. The 2 comes from the connection it
  // arrived on.
  ASSERT_EQ(outbox.Of<CallEvent>(1).size(), 1u);
  EXPECT_EQ(outbox.Of<CallEvent>(1)[0].sender, 2);
  const auto joined = outbox.Of<RoomJoinedEvent>(2).at(0);
  EXPECT_EQ(joined.actor, 2);
  // The joiner finds itself in the list, next to the creator.
  EXPECT_EQ(joined.players.size(), 2u);
}

TEST_F(RoomServiceTest, AJoinerCutOffInsideItsReplayLeavesTheRoomWhole) {
  limits.maxQueuedBytesInRoom = 4096;
  RoomService capped(limits, outbox, directory, log);
  // The cut-off happens while the join is still being handled, and the outbox reports it to this
  // service, not to the fixture's.
  outbox.service = &capped;
  const auto say = [&](ConnectionId peer, const ClientMessage& m) {
    capped.OnMessage(peer, MessageCodec::Encode(m), now);
  };
  for (ConnectionId peer : {1, 2}) {
    capped.OnOpen(peer, now);
    say(peer, HelloRequest{"1.2", std::to_string(peer)});
  }
  say(1, CreateRoomRequest{.roomName = "r", .maxPlayers = 4});
  for (std::int32_t i = 0; i < 20; ++i) {
    // Twenty names of 500 characters come to about 10,000 bytes, well over the 4096 allowed. The
    // replay to a peer that reads nothing must therefore be cut off partway.
    say(1, InstantiateRequest{{.viewId = 1001 + i, .viewCount = 1, .templateName = std::string(500, 'T')}});
  }
  outbox.stalled.insert(2);
  say(2, JoinRandomRoomRequest{});

  EXPECT_TRUE(outbox.cutOff.contains(2));
  // Peer 2 is gone completely, and peer 1 is told so once, although the join had not finished.
  EXPECT_EQ(capped.Metrics().connections, 1u);
  ASSERT_EQ(outbox.Of<PlayerLeftEvent>(1).size(), 1u);
  EXPECT_EQ(outbox.Of<PlayerLeftEvent>(1)[0].actor, 2);
  capped.OnOpen(3, now);
  say(3, HelloRequest{"1.2", "3"});
  say(3, JoinRandomRoomRequest{});
  EXPECT_EQ(outbox.Of<RoomJoinedEvent>(3).size(), 1u) << "the seat the cut-off joiner took is free again";
}

TEST_F(RoomServiceTest, AReaderCutOffDuringARelayDoesNotDisturbTheWalk) {
  limits.maxQueuedBytesInRoom = 1024;
  RoomService capped(limits, outbox, directory, log);
  outbox.service = &capped;
  for (ConnectionId peer = 1; peer <= 4; ++peer) {
    capped.OnOpen(peer, now);
    capped.OnMessage(peer, MessageCodec::Encode(ClientMessage{HelloRequest{"1.2", std::to_string(peer)}}), now);
    const ClientMessage join = peer == 1 ? ClientMessage{CreateRoomRequest{.roomName = "r", .maxPlayers = 4}}
                                         : ClientMessage{JoinRandomRoomRequest{}};
    capped.OnMessage(peer, MessageCodec::Encode(join), now);
  }
  outbox.stalled.insert(2);
  OutgoingMethods names;
  CallRequest call;
  call.viewId = 5;
  call.delivery = Delivery::All;
  call.method = names.Reference("Chat_RPC");
  call.args = {std::string(1000, 'x')};
  // Each call carries 1000 characters, so by the second one the stalled peer is past its 1024
  // bytes. It is removed while the service is still sending that call to the room's members.
  for (int i = 0; i < 2; ++i) capped.OnMessage(1, MessageCodec::Encode(ClientMessage{call}), now);

  EXPECT_TRUE(outbox.cutOff.contains(2));
  for (ConnectionId peer : {3, 4}) {
    // Peers 3 and 4 come after the removed one and still get both calls, neither skipped nor
    // repeated.
    EXPECT_EQ(CallsSeenBy(peer), (std::vector<std::string>{"Chat_RPC@5 from 1", "Chat_RPC@5 from 1"})) << peer;
    EXPECT_EQ(outbox.Of<PlayerLeftEvent>(peer).size(), 1u) << peer;
  }
}

TEST_F(RoomServiceTest, BeforeARoomAReaderMayFallOnlyALittleBehind) {
  // Set far above the 20,000 pings below, so that the rate limit does not drop them before the
  // answers can pile up.
  limits.messageBurst = 1e6;
  RoomService flooded(limits, outbox, directory, log);
  outbox.service = &flooded;
  flooded.OnOpen(1, now);
  flooded.OnMessage(1, MessageCodec::Encode(ClientMessage{HelloRequest{"1.2", "p"}}), now);
  outbox.stalled.insert(1);
  const auto ping = MessageCodec::Encode(ClientMessage{PingRequest{}});
  for (int i = 0; i < 20000 && !outbox.cutOff.contains(1); ++i) flooded.OnMessage(1, ping, now);
  EXPECT_TRUE(outbox.cutOff.contains(1));
  // The extra 64 bytes allow for the message that took the queue over its limit.
  EXPECT_LE(outbox.queued[1], limits.maxQueuedBytesOutsideRoom + 64);
  EXPECT_EQ(flooded.Metrics().connections, 0u);
}

// The match rules of a lobby: random joins fill rooms created for two, names are unique per lobby.
class MatchmakingRules : public ::testing::Test {
 protected:
  void Open(ConnectionId peer, const std::string& lobby) {
    service.OnOpen(peer, now);
    Say(peer, HelloRequest{"1.2", std::to_string(peer)});
    Say(peer, JoinLobbyRequest{lobby});
  }
  void Say(ConnectionId peer, const ClientMessage& message) {
    service.OnMessage(peer, MessageCodec::Encode(message), now);
  }
  // Names the room joined last, even if the peer has left it since. Empty if it never joined one.
  std::string RoomOf(ConnectionId peer) {
    const auto joined = outbox.Of<RoomJoinedEvent>(peer);
    return joined.empty() ? "" : joined.back().roomName;
  }
  std::vector<std::int32_t> FailureCodes(ConnectionId peer) {
    std::vector<std::int32_t> codes;
    for (const FailureEvent& e : outbox.Of<FailureEvent>(peer)) codes.push_back(e.code);
    return codes;
  }
  void SetUp() override { outbox.service = &service; }

  server::ServiceLimits limits;
  RecordingOutbox outbox;
  server::InProcessDirectory directory;
  Log log;
  TimePoint now = TimePoint{} + std::chrono::hours(1);
  RoomService service{limits, outbox, directory, log};
};

TEST_F(MatchmakingRules, ARandomJoinFillsOnlyARoomForTwoWithAFreeSeat) {
  Open(1, "Lobby1");
  Say(1, CreateRoomRequest{.roomName = "big", .maxPlayers = 16});
  Open(2, "Lobby1");
  Say(2, CreateRoomRequest{.roomName = "pair", .maxPlayers = 2});
  for (ConnectionId peer = 3; peer <= 5; ++peer) {
    Open(peer, "Lobby1");
    Say(peer, JoinRandomRoomRequest{});
  }
  // Peer 3 takes the second seat of "pair". Peer 4 finds none and is told so, which also gives it
  // the right to make the next room. Peer 5 hears nothing until that room exists and is then
  // seated without asking again.
  EXPECT_EQ(RoomOf(3), "pair");
  EXPECT_EQ(RoomOf(4), "") << "the pair is full and the big room is not for random joins";
  EXPECT_EQ(FailureCodes(4), std::vector<std::int32_t>{kNoMatchFound});
  EXPECT_EQ(RoomOf(5), "") << "peer 4 holds the lobby's reservation: peer 5 waits for its room";
  Say(4, CreateRoomRequest{.roomName = "next", .maxPlayers = 2});
  EXPECT_EQ(RoomOf(5), "next");
}

TEST_F(MatchmakingRules, RoomNamesAreUniquePerLobbyAndAHiddenSquatterElsewhereBlocksNothing) {
  Open(1, "Lobby2");
  Say(1, CreateRoomRequest{.roomName = "ann' Game", .maxPlayers = 2, .isVisible = false});
  Open(2, "Lobby1");
  Say(2, CreateRoomRequest{.roomName = "ann' Game", .maxPlayers = 2, .publishUserId = true});
  EXPECT_EQ(RoomOf(2), "ann' Game");
  Open(3, "Lobby1");
  Say(3, CreateRoomRequest{.roomName = "ann' Game", .maxPlayers = 2});
  EXPECT_EQ(FailureCodes(3), std::vector<std::int32_t>{kRoomNameTaken});
  Say(2, LeaveRoomRequest{});
  // Peer 2 was the only one in its room, so its leaving closed the room and freed the name.
  Say(3, CreateRoomRequest{.roomName = "ann' Game", .maxPlayers = 2});
  EXPECT_EQ(RoomOf(3), "ann' Game") << "the name is free once its room has closed";
  // Peer 2 is back outside any room and counts in no lobby, yet it is still connected and so is
  // one of the three players.
  EXPECT_EQ(service.Metrics().playersByLobby, (std::map<std::string, std::uint64_t>{{"Lobby1", 1}, {"Lobby2", 1}}));
  EXPECT_EQ(service.Metrics().players, 3u);
}

TEST_F(RoomServiceTest, AServiceOfItsOwnRefusesEveryTicket) {
  Open(1);
  // A well-formed ticket of 32 characters, so it gets past the format check and is refused for
  // being unknown.
  Say(1, RedeemTicketRequest{"0123456789abcdef0123456789abcdef"});
  const auto failures = outbox.Of<FailureEvent>(1);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].code, kTicketRefused);
  EXPECT_TRUE(outbox.Of<RoomJoinedEvent>(1).empty());
}

TEST_F(RoomServiceTest, MatchmakingWaitsForAnAbsentDirectoryAndIsRefusedOnlyPastTheBound) {
  support::StubDirectory shared;
  RoomService fleet(limits, outbox, shared, log);
  outbox.service = &fleet;
  const auto say = [&](ConnectionId peer, const ClientMessage& message) {
    fleet.OnMessage(peer, MessageCodec::Encode(message), now);
  };
  for (ConnectionId peer : {1, 2}) {
    fleet.OnOpen(peer, now);
    say(peer, HelloRequest{"1.2", "p"});
  }
  // Set after the hellos, so both peers are connected and just their matchmaking meets the missing
  // directory.
  shared.away = true;
  say(1, CreateRoomRequest{.roomName = "r", .maxPlayers = 4});
  say(2, JoinRandomRoomRequest{});
  EXPECT_TRUE(outbox.Of<FailureEvent>(1).empty() && outbox.Of<FailureEvent>(2).empty()) << "held, not refused";

  // Back before the bound: the creation goes ahead, and the join finds the room it made.
  now += std::chrono::seconds(3);
  fleet.Tick(now);
  shared.away = false;
  // Carries out the held requests. The creation was made first, so the join that follows finds a
  // free seat in its room.
  fleet.DirectoryAnswers();
  EXPECT_EQ(outbox.Of<RoomJoinedEvent>(1).size(), 1u);
  EXPECT_EQ(outbox.Of<RoomJoinedEvent>(2).size(), 1u);

  // Away for longer than the bound: refused, saying why.
  fleet.OnOpen(3, now);
  say(3, HelloRequest{"1.2", "late"});
  shared.away = true;
  say(3, CreateRoomRequest{.roomName = "s", .maxPlayers = 4});
  // One second past the bound, counted from the creation that was just held.
  now +=
      std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(limits.directoryWaitSeconds + 1));
  fleet.Tick(now);
  const auto failures = outbox.Of<FailureEvent>(3);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].failure, Failure::CreateRoom);
  EXPECT_EQ(failures[0].code, kDirectoryUnavailable);
  // `fleet` ends with this test body while the outbox belongs to the fixture, so the pointer is
  // moved back to a service that lives as long.
  outbox.service = &service;
}

TEST_F(RoomServiceTest, JoinsWaitingOnAnotherNodesRoomAreAskedInTurnAndMakeTheirOwnRatherThanBeRefused) {
  support::StubDirectory shared;
  // The stub now reports that another node is making the lobby's room, so a join without a seat
  // waits and is not asked to make one.
  shared.othersCreating = true;
  server::ServiceLimits pairs = limits;
  pairs.matchRoomSize = 2;
  RoomService fleet(pairs, outbox, shared, log);
  outbox.service = &fleet;
  int pollsStarted = 0;
  fleet.WhenWaitingOnCreations([&] { ++pollsStarted; });
  const auto say = [&](ConnectionId peer, const ClientMessage& message) {
    fleet.OnMessage(peer, MessageCodec::Encode(message), now);
  };
  for (ConnectionId peer : {1, 2, 3, 4}) {
    fleet.OnOpen(peer, now);
    say(peer, HelloRequest{"1.2", "p"});
  }
  for (ConnectionId peer : {1, 2, 3}) say(peer, JoinRandomRoomRequest{});
  // Three joins wait, but the callback ran once: it marks the start of waiting, not each waiting
  // peer.
  EXPECT_EQ(pollsStarted, 1);
  EXPECT_TRUE(fleet.WaitsOnCreations());

  // Nothing has changed: one poll asks the first in line, not everyone.
  shared.seatClaims = 0;
  fleet.RetryCreationWaits();
  EXPECT_EQ(shared.seatClaims, 1);

  // One seat appears: the first asker takes it, the others wait on.
  say(4, CreateRoomRequest{.roomName = "r", .maxPlayers = 2});
  fleet.RetryCreationWaits();
  EXPECT_EQ(outbox.Of<RoomJoinedEvent>(1).size(), 1u);
  EXPECT_TRUE(outbox.Of<RoomJoinedEvent>(2).empty() && outbox.Of<RoomJoinedEvent>(3).empty());

  // The other node's room never comes, for longer than the directory's bound: the next in line
  // makes one, and the last waits for that room rather than making a third.
  now +=
      std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(limits.directoryWaitSeconds + 1));
  fleet.Tick(now);
  fleet.RetryCreationWaits();
  const auto failures = outbox.Of<FailureEvent>(2);
  ASSERT_EQ(failures.size(), 1u);
  // For the client, this code means it may make a room itself. Peer 3 gets no such answer and
  // stays in line.
  EXPECT_EQ(failures[0].code, kNoMatchFound);
  say(2, CreateRoomRequest{.roomName = "", .maxPlayers = 2});
  EXPECT_EQ(outbox.Of<RoomJoinedEvent>(2).size(), 1u);
  // Seated straight from peer 2's creation, with no further poll. That leaves nobody waiting.
  EXPECT_EQ(outbox.Of<RoomJoinedEvent>(3).size(), 1u);
  EXPECT_TRUE(outbox.Of<FailureEvent>(3).empty());
  EXPECT_FALSE(fleet.WaitsOnCreations());
  outbox.service = &service;
}

}  // namespace

// The client would otherwise wait out its connection timeout: the close frame says why.
TEST_F(RoomServiceTest, AnUnusableHelloOrTicketClosesWithTheReason) {
  const std::string longest(64, 'n');
  struct Case {
    ClientMessage message;
    std::string reason;
  };
  // The long texts are 65 bytes, one over the limit. The byte 0x7f is the DEL control character,
  // which lies above the printable range and not below it like the tab.
  const std::vector<Case> cases = {
      {HelloRequest{"1.2", longest + "n"}, "the name is over 64 bytes or holds control characters"},
      {HelloRequest{"1.2", "tab\tname"}, "the name is over 64 bytes or holds control characters"},
      {HelloRequest{"", "p"}, "the game version is empty, over 64 bytes or holds control characters"},
      {RedeemTicketRequest{""}, "the ticket is empty, over 64 bytes or holds control characters"},
      {RedeemTicketRequest{longest + "t"}, "the ticket is empty, over 64 bytes or holds control characters"},
      {RedeemTicketRequest{"ticket\x7f"}, "the ticket is empty, over 64 bytes or holds control characters"},
  };
  // Counting starts at 2 in the loop, which leaves peer 1 free for the accepted name at the end.
  ConnectionId peer = 1;
  for (const Case& c : cases) {
    ++peer;
    const bool hello = std::holds_alternative<HelloRequest>(c.message);
    // A case with a bad hello needs a bare connection, as Open would already have sent a good one.
    // A ticket case needs that good hello first, and so has one connected notice.
    if (hello) service.OnOpen(peer, now);
    if (!hello) Open(peer);
    Say(peer, c.message);
    EXPECT_EQ(outbox.refused[peer], c.reason) << peer;
    EXPECT_EQ(outbox.Of<ConnectedEvent>(peer).size(), hello ? 0u : 1u) << peer;
  }
  EXPECT_EQ(service.Metrics().connections, 0u) << "every refused peer is gone";
  EXPECT_EQ(service.Metrics().droppedTotal, cases.size());

  service.OnOpen(1, now);
  // The longest name allowed, at exactly 64 bytes, shows that the limit itself is still accepted.
  Say(1, HelloRequest{"1.2", longest});
  EXPECT_FALSE(outbox.refused.contains(1)) << "64 bytes is still a name";
  EXPECT_EQ(outbox.Of<ConnectedEvent>(1).size(), 1u);
}

TEST_F(RoomServiceTest, OverloadedItRefusesNewRoomsWhileItsRoomsTakeTheirPlayers) {
  // The room is made before the overload starts, so there is a running room with free seats to
  // join.
  Room(1);
  service.SetOverloaded(true);
  EXPECT_FALSE(service.TakesRooms());
  Open(2);
  Say(2, CreateRoomRequest{.roomName = "new", .maxPlayers = 2});
  ASSERT_EQ(outbox.Of<FailureEvent>(2).size(), 1u);
  EXPECT_EQ(outbox.Of<FailureEvent>(2)[0].code, kServiceBusy);
  EXPECT_EQ(outbox.Of<FailureEvent>(2)[0].message, "the service is busy, try again");
  Say(2, JoinRandomRoomRequest{});
  EXPECT_EQ(outbox.Of<RoomJoinedEvent>(2).size(), 1u) << "a seat in a running room is no new room";
  Call(1, 5, "Note_RPC", Delivery::All, {});
  EXPECT_EQ(CallsSeenBy(2).size(), 1u) << "the rooms' traffic goes on";
  // Only the refused creation counts. Peer 2's join and the call went through under the same
  // overload.
  EXPECT_EQ(service.Metrics().busyRefusalsTotal, 1u);

  service.SetOverloaded(false);
  Open(3);
  Say(3, CreateRoomRequest{.roomName = "later", .maxPlayers = 2});
  // Creation works again as soon as the flag is cleared, with no wait or tick in between.
  EXPECT_EQ(outbox.Of<RoomJoinedEvent>(3).size(), 1u);
  EXPECT_TRUE(service.TakesRooms());
}
