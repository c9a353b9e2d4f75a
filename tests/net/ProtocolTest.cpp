/*
 * Checks the layers that turn messages into bytes and back, with no sockets involved. Messages go
 * through the codec, encoded messages are packed into batches and split again, method names are
 * swapped for ids by a pair of tables, and service addresses are parsed. Besides round trips, the
 * tests feed in damaged input and expect a refusal instead of a partial result.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/net/protocol/MessageBatch.hpp"
#include "platform/net/protocol/MessageCodec.hpp"
#include "platform/net/protocol/MethodTable.hpp"
#include "platform/net/protocol/Wire.hpp"
#include "platform/net/transport/WsUrl.hpp"

namespace {
using namespace platform;
using Bytes = std::vector<std::uint8_t>;

TEST(Protocol, EveryMessageSurvivesEncodeAndDecode) {
  // Covers each argument type used by the calls, plus both ends of the 32-bit integer range, where
  // a sign or width mistake in the encoding would show.
  const NetArgs args = {std::int32_t{-7},
                        2.5f,
                        true,
                        std::string("ann' Game"),
                        Vec3(1.0f, -2.0f, 3.5f),
                        std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max()};
  CallRequest setter;
  setter.viewId = 5;
  setter.delivery = Delivery::Owner;
  setter.replaceable = true;
  // A method can travel as an id with its name, which defines it, or as the id alone, as in the
  // next request. Both forms have to survive.
  setter.method = {3, "SetTimer_RPC"};
  setter.args = args;
  CallRequest byId;
  byId.viewId = 5;
  byId.delivery = Delivery::OthersBuffered;
  byId.method.id = 3;
  const std::vector<ClientMessage> clientMessages = {
      HelloRequest{"1.0", "ann"},
      CreateRoomRequest{"ann' Game", 2, true, false, true},
      InstantiateRequest{{.viewId = 1001, .viewCount = 2, .templateName = "Player", .position = {1, 2, 3}}},
      setter,
      byId,
      StateRequest{.viewId = 1001, .values = args},
      PingRequest{std::numeric_limits<std::uint32_t>::max()},
      RedeemTicketRequest{"9f86d081884c7d659a2feaa0c55ad015"},
      RejoinRequest{2, "00112233445566778899aabbccddeeff"},
      SettleRequest{"00112233445566778899aabbccddeeff"},
  };
  for (const ClientMessage& message : clientMessages) {
    const Bytes bytes = MessageCodec::Encode(message);
    const std::optional<ClientMessage> decoded = MessageCodec::DecodeClient(bytes);
    ASSERT_TRUE(decoded) << "kind " << message.index();
    // Comparing the bytes of a second encoding checks every kind of message in one loop, without a
    // field-by-field comparison for each type.
    EXPECT_EQ(MessageCodec::Encode(*decoded), bytes) << "kind " << message.index();
  }
  const ServerMessage joined = RoomJoinedEvent{"r", 2, 2, {{1, "ann", "user-1"}, {2, "bob", ""}}};
  const auto decoded = MessageCodec::DecodeServer(MessageCodec::Encode(joined));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(std::get<RoomJoinedEvent>(*decoded).players, std::get<RoomJoinedEvent>(joined).players);
  CallEvent event;
  event.sender = 2;
  event.viewId = 9;
  event.method.name = "Choose_RPC";
  event.args = args;
  const auto decodedCall = MessageCodec::DecodeServer(MessageCodec::Encode(ServerMessage{event}));
  ASSERT_TRUE(decodedCall);
  EXPECT_EQ(std::get<CallEvent>(*decodedCall).args, args);
  const auto decodedMove =
      MessageCodec::DecodeServer(MessageCodec::Encode(ServerMessage{MoveEvent{"wss://b.example:443", "t1"}}));
  ASSERT_TRUE(decodedMove);
  EXPECT_EQ(std::get<MoveEvent>(*decodedMove).address, "wss://b.example:443");
  EXPECT_EQ(std::get<MoveEvent>(*decodedMove).ticket, "t1");
  const auto decodedSeat = MessageCodec::DecodeServer(
      MessageCodec::Encode(ServerMessage{SeatEvent{"00112233445566778899aabbccddeeff", "ws://b:1", 30000}}));
  ASSERT_TRUE(decodedSeat);
  EXPECT_EQ(std::get<SeatEvent>(*decodedSeat).seatToken, "00112233445566778899aabbccddeeff");
  EXPECT_EQ(std::get<SeatEvent>(*decodedSeat).address, "ws://b:1");
  EXPECT_EQ(std::get<SeatEvent>(*decodedSeat).graceMs, 30000);
  const Bytes settled =
      MessageCodec::Encode(ServerMessage{SettledEvent{"00112233445566778899aabbccddeeff", SettleResult::Void}});
  const auto decodedSettled = MessageCodec::DecodeServer(settled);
  ASSERT_TRUE(decodedSettled);
  EXPECT_EQ(std::get<SettledEvent>(*decodedSettled).result, SettleResult::Void);
  Bytes unknownResult = settled;
  // The result is the last byte of the message, so overwriting it with the count of results gives
  // a value just past the valid ones.
  unknownResult.back() = kSettleResultCount;
  EXPECT_FALSE(MessageCodec::DecodeServer(unknownResult)) << "a result no service sends";
}

TEST(Protocol, DecodersRefuseWhatTheyCannotReadWhole) {
  CallRequest call;
  call.viewId = 5;
  call.method.name = "M";
  call.args = {1};
  // The cases below alter this message by position: byte 0 is the version, 1 the kind, 2 the view
  // id, 3 the delivery and 4 the replaceable flag. These offsets hold only while the view id fits
  // in one byte.
  const Bytes good = MessageCodec::Encode(ClientMessage{call});
  auto with = [&](std::size_t at, std::uint8_t value) {
    Bytes copy = good;
    copy.at(at) = value;
    return copy;
  };
  Bytes trailing = good;
  trailing.push_back(0);
  Bytes tooLong(kMaxMessageBytes + 1, 0);
  // With a valid version byte, the version check cannot be what turns this message down.
  tooLong[0] = kProtocolVersion;
  // The handwritten cases break one length or number each. Five varint bytes carry 35 bits, and
  // after four of them supply 28, the fifth may add only 4 more, yet 0x7F sets 7. The string
  // announces 0x40, or 64, bytes but has one. The last case announces 0x7F, or 127, arguments.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"wrong version", with(0, 99)},
      {"unknown kind", with(1, 200)},
      {"cut short", Bytes(good.begin(), good.end() - 1)},
      {"bytes left over", trailing},
      {"delivery out of range", with(3, 9)},
      {"bool neither 0 nor 1", with(4, 2)},
      {"over the size cap", tooLong},
      {"varint past 32 bits", {kProtocolVersion, 10, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"string longer than its message", {kProtocolVersion, 2, 0x40, 'a'}},
      {"argument list over its cap", {kProtocolVersion, 9, 0x02, 0x00, 0x00, 0x00, 0x7F}},
  };
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(MessageCodec::DecodeClient(bytes)) << name;
  // The unaltered message must pass, or the refusals above would prove nothing about the
  // alterations.
  EXPECT_TRUE(MessageCodec::DecodeClient(good));
}

TEST(Protocol, BatchesSplitBackIntoTheirMessagesAndRefuseBrokenFraming) {
  const Bytes first = MessageCodec::Encode(ServerMessage{PongEvent{1, 2}});
  // Splitting looks at the framing only, so the content need not be a real message. A length of
  // 300 is more than the 127 that one length byte can hold, so this also tests a longer prefix.
  const Bytes second(300, 7);
  Bytes batch;
  MessageBatch::Append(batch, first);
  MessageBatch::Append(batch, second);
  std::vector<Bytes> parts;
  EXPECT_TRUE(
      MessageBatch::Split(batch, [&](std::span<const std::uint8_t> m) { parts.emplace_back(m.begin(), m.end()); }));
  EXPECT_EQ(parts, (std::vector<Bytes>{first, second}));

  const auto count = [](const Bytes& bytes) {
    int n = 0;
    const bool whole = MessageBatch::Split(bytes, [&](std::span<const std::uint8_t>) { ++n; });
    // Folds both answers into one number: n when the batch was whole, and -1 - n when it broke
    // after n messages. A batch whose second message is cut short has already delivered the first,
    // so it gives -1 - 1 = -2.
    return whole ? n : -1 - n;
  };
  EXPECT_EQ(count({}), -1) << "empty";
  EXPECT_EQ(count(Bytes(batch.begin(), batch.end() - 1)), -2) << "the last message cut short";
  EXPECT_EQ(count({0x00}), -1) << "an empty message";
  EXPECT_EQ(count({0x80}), -1) << "a length cut short";
}

TEST(Protocol, MethodNamesTravelOnceThenAsIds) {
  OutgoingMethods out;
  IncomingMethods in;
  const MethodRef first = out.Reference("TakeTurn_RPC");
  const MethodRef again = out.Reference("TakeTurn_RPC");
  const MethodRef other = out.Reference("RemoveTurn_RPC");
  EXPECT_EQ(first.name, "TakeTurn_RPC");
  EXPECT_TRUE(again.name.empty());
  // The incoming table learns a name when it resolves the reference that carries it, so this must
  // come before the id-only reference is looked up.
  ASSERT_NE(in.Resolve(first), nullptr);
  EXPECT_EQ(*in.Resolve(again), "TakeTurn_RPC");
  EXPECT_EQ(*in.Resolve(other), "RemoveTurn_RPC");
  EXPECT_EQ(in.Resolve(MethodRef{.id = 9}), nullptr) << "an id never named";
  // Only two names are defined by now, so id 5 would skip ahead. Definitions have to arrive in the
  // order the sender numbered them.
  EXPECT_EQ(in.Resolve(MethodRef{.id = 5, .name = "Skip_RPC"}), nullptr) << "a definition out of turn";
  EXPECT_EQ(in.Resolve(MethodRef{.id = 0, .name = "Other_RPC"}), nullptr) << "a known id renamed";
}

TEST(Protocol, ServiceAddresses) {
  const auto plain = WsUrl::Parse("ws://127.0.0.1:27613");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->secure);
  EXPECT_EQ(plain->port, "27613");
  EXPECT_EQ(plain->path, "/");
  const auto secure = WsUrl::Parse("wss://[::1]/rooms");
  ASSERT_TRUE(secure);
  // The brackets only mark off an IPv6 host in the address and are not part of the host itself.
  // With no port given, the secure scheme falls back to 443.
  EXPECT_EQ(secure->host, "::1");
  EXPECT_EQ(secure->port, "443");
  EXPECT_EQ(secure->path, "/rooms");
  // In order: a foreign scheme, a missing host, ports below and above the valid range of 1 to
  // 65535, trailing characters after the port, and an unclosed bracket.
  for (const char* bad :
       {"http://host:1", "ws://:80", "ws://host:0", "ws://host:70000", "ws://host:12x", "ws://[::1"}) {
    EXPECT_FALSE(WsUrl::Parse(bad)) << bad;
  }
}

}  // namespace
