#include <gtest/gtest.h>

#include <map>

#include "platform/net/protocol/MessageCodec.hpp"
#include "server/RoomService.hpp"

namespace {
using namespace platform;
using server::RoomService;
using server::TimePoint;

// Keeps what the service sends to each peer, decoded, and which peers it cut off.
class RecordingOutbox : public server::Outbox {
 public:
  void Send(ConnectionId peer, const SharedBytes& bytes) override {
    std::optional<ServerMessage> message = MessageCodec::DecodeServer(*bytes);
    ASSERT_TRUE(message) << "the service sent something it cannot read back";
    sent[peer].push_back(*message);
  }
  void Close(ConnectionId peer) override { closed.push_back(peer); }

  template <class T>
  std::vector<T> Of(ConnectionId peer) const {
    std::vector<T> found;
    auto it = sent.find(peer);
    if (it == sent.end()) return found;
    for (const ServerMessage& m : it->second) {
      if (const T* typed = std::get_if<T>(&m)) found.push_back(*typed);
    }
    return found;
  }

  std::map<ConnectionId, std::vector<ServerMessage>> sent;
  std::vector<ConnectionId> closed;
};

class RoomServiceTest : public ::testing::Test {
 protected:
  void Open(ConnectionId peer, const std::string& version = "1.0") {
    service.OnOpen(peer, now);
    HelloRequest hello;
    hello.gameVersion = version;
    hello.playerName = std::to_string(peer);
    Say(peer, hello);
  }
  void Say(ConnectionId peer, const ClientMessage& message) {
    const std::vector<std::uint8_t> bytes = MessageCodec::Encode(message);
    service.OnMessage(peer, bytes, now);
  }
  // Peers 1..n in one room, in that order.
  void Room(std::size_t players, std::int32_t maxPlayers = 4) {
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
    IncomingMethods names;
    std::vector<std::string> seen;
    for (const CallEvent& e : outbox.Of<CallEvent>(peer)) {
      const std::string* name = names.Resolve(e.method);
      seen.push_back(*name + "@" + std::to_string(e.viewId) + " from " + std::to_string(e.sender));
    }
    return seen;
  }

  server::ServiceLimits limits;
  RecordingOutbox outbox;
  Log log;
  TimePoint now = TimePoint{} + std::chrono::hours(1);
  RoomService service{limits, outbox, log};
  std::map<ConnectionId, OutgoingMethods> methods;
};

TEST_F(RoomServiceTest, SettersReplaceTheirEarlierCallAndReplayKeepsTheOrderOfTheLatest) {
  Room(1);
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
  EXPECT_EQ(std::get<float>(outbox.Of<CallEvent>(2).back().args.at(0)), 4.0f);
}

TEST_F(RoomServiceTest, AFullStoreKeepsNoMoreButStillRelays) {
  limits.maxBufferedCalls = 3;
  RoomService small(limits, outbox, log);
  small.OnOpen(1, now);
  small.OnOpen(2, now);
  for (ConnectionId peer : {1, 2})
    small.OnMessage(peer, MessageCodec::Encode(ClientMessage{HelloRequest{"1.0", "p"}}), now);
  small.OnMessage(1, MessageCodec::Encode(ClientMessage{CreateRoomRequest{.roomName = "r", .maxPlayers = 2}}), now);
  small.OnMessage(2, MessageCodec::Encode(ClientMessage{JoinRandomRoomRequest{}}), now);
  OutgoingMethods names;
  for (int i = 0; i < 5; ++i) {
    CallRequest call;
    call.viewId = 5;
    call.delivery = Delivery::AllBuffered;
    call.method = names.Reference("Note_RPC");
    small.OnMessage(1, MessageCodec::Encode(ClientMessage{call}), now);
  }
  EXPECT_EQ(small.Metrics().bufferedCalls, 3u);
  EXPECT_EQ(small.Metrics().droppedTotal, 2u);
  EXPECT_EQ(outbox.Of<CallEvent>(2).size(), 5u);
}

TEST_F(RoomServiceTest, RemovedViewsAndDepartedCreatorsTakeTheirCallsAndObjectsWithThem) {
  Room(2);
  Say(2, InstantiateRequest{{.viewId = 2001, .viewCount = 2, .templateName = "Player"}});
  Call(2, 2002, "SetName_RPC", Delivery::AllBuffered, {std::string("bob")});
  Call(1, 7, "Choose_RPC", Delivery::OthersBuffered, {});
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
  ASSERT_EQ(outbox.Of<DestroyedEvent>(3).size(), 1u);
  EXPECT_EQ(outbox.Of<DestroyedEvent>(3)[0].viewId, 7);
  EXPECT_EQ(CallsSeenBy(3), std::vector<std::string>{"Choose_RPC@8 from 1"});
}

TEST_F(RoomServiceTest, OwnerCallsReachOnlyTheOwnerAndNobodyOnceItHasGone) {
  Room(3);
  Say(2, InstantiateRequest{{.viewId = 2001, .viewCount = 1, .templateName = "Player"}});
  Call(1, 2001, "BallLaunched_RPC", Delivery::Owner, {});
  EXPECT_EQ(CallsSeenBy(2), std::vector<std::string>{"BallLaunched_RPC@2001 from 1"});
  EXPECT_TRUE(CallsSeenBy(3).empty());
  Call(3, 4, "Note_RPC", Delivery::Owner, {});
  EXPECT_EQ(CallsSeenBy(1), std::vector<std::string>{"Note_RPC@4 from 3"}) << "scene views belong to the master";

  Say(2, LeaveRoomRequest{});
  Call(1, 2001, "WinByWrongHole_RPC", Delivery::Owner, {});
  EXPECT_EQ(CallsSeenBy(2).size(), 1u);
  EXPECT_TRUE(CallsSeenBy(3).empty());
  EXPECT_EQ(service.Metrics().bufferedCalls, 0u) << "owner calls are never kept";
}

TEST_F(RoomServiceTest, BadInputIsDroppedAndCountedWithoutAReply) {
  service.OnOpen(1, now);
  Say(1, JoinRandomRoomRequest{});  // before hello
  Open(2);
  const std::vector<std::uint8_t> junk = {kProtocolVersion, 99, 1, 2, 3};
  service.OnMessage(2, junk, now);
  Say(2, HelloRequest{"1.0", "again"});
  Say(2, CreateRoomRequest{.roomName = "r", .maxPlayers = 2});
  CallRequest unnamed;
  unnamed.viewId = 5;
  unnamed.method.id = 4;
  Say(2, unnamed);
  Say(2, InstantiateRequest{{.viewId = 5001, .viewCount = 1, .templateName = "Player"}});
  Say(2, SetNameRequest{"forged\n[info] line"});
  EXPECT_EQ(service.Metrics().droppedTotal, 6u);
  EXPECT_EQ(outbox.Of<ConnectedEvent>(2).size(), 1u);
  EXPECT_TRUE(outbox.sent[1].empty());
  EXPECT_EQ(outbox.Of<FailureEvent>(2).size(), 1u) << "a refused creation is told to its sender";
}

TEST_F(RoomServiceTest, TheRateLimitDropsWhatIsOverTheBurstAndRefills) {
  limits.messageBurst = 5;
  limits.messagesPerSecond = 10;
  RoomService limited(limits, outbox, log);
  limited.OnOpen(1, now);
  const auto ping = MessageCodec::Encode(ClientMessage{PingRequest{}});
  limited.OnMessage(1, MessageCodec::Encode(ClientMessage{HelloRequest{"1.0", "p"}}), now);
  for (int i = 0; i < 10; ++i) limited.OnMessage(1, ping, now);
  EXPECT_EQ(outbox.Of<PongEvent>(1).size(), 4u);
  EXPECT_EQ(limited.Metrics().droppedTotal, 6u);
  limited.OnMessage(1, ping, now + std::chrono::milliseconds(200));
  EXPECT_EQ(outbox.Of<PongEvent>(1).size(), 5u);
}

TEST_F(RoomServiceTest, ASilentPeerIsTimedOutAndItsDepartureAnnounced) {
  Room(2);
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
  Room(1, 2);
  service.BeginDrain();
  Open(2);
  Say(2, CreateRoomRequest{.roomName = "late", .maxPlayers = 2});
  ASSERT_EQ(outbox.Of<FailureEvent>(2).size(), 1u);
  EXPECT_EQ(outbox.Of<FailureEvent>(2)[0].code, kServiceDraining);
  Say(2, JoinRandomRoomRequest{});
  EXPECT_EQ(outbox.Of<RoomJoinedEvent>(2).size(), 1u) << "a running room still takes its second player";
  EXPECT_FALSE(service.Drained());
  Say(1, LeaveRoomRequest{});
  Say(2, LeaveRoomRequest{});
  EXPECT_TRUE(service.Drained());
}

TEST_F(RoomServiceTest, TheServiceStampsTheSender) {
  Room(2);
  Call(2, 3, "SetChoseKind_RPC", Delivery::All, {true});
  ASSERT_EQ(outbox.Of<CallEvent>(1).size(), 1u);
  EXPECT_EQ(outbox.Of<CallEvent>(1)[0].sender, 2);
  const auto joined = outbox.Of<RoomJoinedEvent>(2).at(0);
  EXPECT_EQ(joined.actor, 2);
  EXPECT_EQ(joined.players.size(), 2u);
}

}  // namespace
