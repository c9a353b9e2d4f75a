/*
 * Turns messages into bytes and back. Encoding writes the protocol version, the message's index in
 * its variant as the kind, then the fields through the Write overload for that type. Decoding
 * checks size and version, uses the kind to pick the type, and calls the matching Read. Each Read
 * must take the fields in the order and form its Write put them, since nothing on the wire marks
 * where a field begins or which one it is. No state is kept between messages.
 */
#include "platform/net/protocol/MessageCodec.hpp"

#include "platform/net/protocol/Wire.hpp"

namespace platform {

namespace {

// One Write/Read pair per message part; Read returns false at the first field it cannot read.
void Write(WireWriter& w, const MethodRef& m) {
  // The low bit tells whether a name follows, and the id sits above it: id 5 goes out as 11 with
  // its name and as 10 without. The shift costs the id its top bit, so ids must stay below 2^31.
  const bool named = !m.name.empty();
  w.Varint((m.id << 1) | (named ? 1u : 0u));
  if (named) w.String(m.name);
}
bool Read(WireReader& r, MethodRef& m) {
  std::uint32_t raw = 0;
  if (!r.Varint(raw)) return false;
  m.id = raw >> 1;
  if ((raw & 1u) == 0) return true;
  // Write never sets the flag for an empty name, so a flagged but empty one is malformed.
  return r.String(m.name) && !m.name.empty();
}

void Write(WireWriter& w, const RoomPlayer& p) {
  w.Int(p.actor);
  w.String(p.name);
  w.String(p.userId);
}
// The && chain reads strictly left to right and stops at the first failure, so the order of the
// operands is the wire order. A failed read may leave the earlier fields filled in.
bool Read(WireReader& r, RoomPlayer& p) { return r.Int(p.actor) && r.String(p.name) && r.String(p.userId); }

void Write(WireWriter& w, const Creation& c) {
  w.Int(c.viewId);
  w.Int(c.viewCount);
  w.String(c.templateName);
  w.Vector(c.position);
  w.Rotation(c.rotation);
}
bool Read(WireReader& r, Creation& c) {
  return r.Int(c.viewId) && r.Int(c.viewCount) && r.String(c.templateName) && r.Vector(c.position) &&
         r.Rotation(c.rotation);
}

// Accepts 0 to count - 1, so an enum sent this way must number its values from zero without gaps,
// and its count must grow with it. With kDeliveryCount at 5, a raw 4 becomes Service and a raw 5
// is refused before any cast.
template <class Enum>
bool ReadEnum(WireReader& r, Enum& out, std::uint8_t count) {
  std::uint8_t raw = 0;
  if (!r.U8(raw) || raw >= count) return false;
  out = static_cast<Enum>(raw);
  return true;
}

void Write(WireWriter& w, const HelloRequest& m) {
  w.String(m.gameVersion);
  w.String(m.playerName);
}
bool Read(WireReader& r, HelloRequest& m) { return r.String(m.gameVersion) && r.String(m.playerName); }

void Write(WireWriter& w, const SetNameRequest& m) { w.String(m.playerName); }
bool Read(WireReader& r, SetNameRequest& m) { return r.String(m.playerName); }

void Write(WireWriter& w, const JoinLobbyRequest& m) { w.String(m.lobby); }
bool Read(WireReader& r, JoinLobbyRequest& m) { return r.String(m.lobby); }

// No fields: the whole message is its version and kind bytes, and DecodeVariant refuses anything
// after them.
void Write(WireWriter&, const JoinRandomRoomRequest&) {}
bool Read(WireReader&, JoinRandomRoomRequest&) { return true; }

void Write(WireWriter& w, const CreateRoomRequest& m) {
  w.String(m.roomName);
  w.Int(m.maxPlayers);
  w.Bool(m.publishUserId);
  w.Bool(m.isVisible);
  w.Bool(m.isOpen);
}
bool Read(WireReader& r, CreateRoomRequest& m) {
  return r.String(m.roomName) && r.Int(m.maxPlayers) && r.Bool(m.publishUserId) && r.Bool(m.isVisible) &&
         r.Bool(m.isOpen);
}

void Write(WireWriter&, const LeaveRoomRequest&) {}
bool Read(WireReader&, LeaveRoomRequest&) { return true; }

void Write(WireWriter& w, const InstantiateRequest& m) { Write(w, m.creation); }
bool Read(WireReader& r, InstantiateRequest& m) { return Read(r, m.creation); }

void Write(WireWriter& w, const DestroyRequest& m) { w.Int(m.viewId); }
bool Read(WireReader& r, DestroyRequest& m) { return r.Int(m.viewId); }

// The delivery and the replaceable mark travel only in this direction; the CallEvent that goes to
// clients carries the sender instead.
void Write(WireWriter& w, const CallRequest& m) {
  w.Int(m.viewId);
  w.U8(static_cast<std::uint8_t>(m.delivery));
  w.Bool(m.replaceable);
  Write(w, m.method);
  w.Values(m.args);
}
bool Read(WireReader& r, CallRequest& m) {
  return r.Int(m.viewId) && ReadEnum(r, m.delivery, kDeliveryCount) && r.Bool(m.replaceable) && Read(r, m.method) &&
         r.Values(m.args);
}

void Write(WireWriter& w, const StateRequest& m) {
  w.Int(m.viewId);
  w.Values(m.values);
}
bool Read(WireReader& r, StateRequest& m) { return r.Int(m.viewId) && r.Values(m.values); }

void Write(WireWriter& w, const PingRequest& m) { w.Varint(m.stamp); }
bool Read(WireReader& r, PingRequest& m) { return r.Varint(m.stamp); }

void Write(WireWriter& w, const ConnectedEvent& m) {
  w.Int(m.playersOnline);
  w.String(m.userId);
}
bool Read(WireReader& r, ConnectedEvent& m) { return r.Int(m.playersOnline) && r.String(m.userId); }

void Write(WireWriter& w, const LobbyJoinedEvent& m) { w.String(m.lobby); }
bool Read(WireReader& r, LobbyJoinedEvent& m) { return r.String(m.lobby); }

void Write(WireWriter& w, const RoomJoinedEvent& m) {
  w.String(m.roomName);
  w.Int(m.actor);
  w.Int(m.maxPlayers);
  w.Varint(static_cast<std::uint32_t>(m.players.size()));
  for (const RoomPlayer& p : m.players) Write(w, p);
}
bool Read(WireReader& r, RoomJoinedEvent& m) {
  std::uint32_t count = 0;
  if (!(r.String(m.roomName) && r.Int(m.actor) && r.Int(m.maxPlayers) && r.Varint(count))) return false;
  // The count comes from the wire, so it is checked before the resize; otherwise a few bytes could
  // demand a huge allocation. An empty list is accepted.
  if (count > WireReader::kMaxValues) return false;
  m.players.resize(count);
  for (RoomPlayer& p : m.players) {
    if (!Read(r, p)) return false;
  }
  return true;
}

void Write(WireWriter& w, const FailureEvent& m) {
  w.U8(static_cast<std::uint8_t>(m.failure));
  w.Int(m.code);
  w.String(m.message);
}
bool Read(WireReader& r, FailureEvent& m) {
  return ReadEnum(r, m.failure, kFailureCount) && r.Int(m.code) && r.String(m.message);
}

void Write(WireWriter&, const LeftRoomEvent&) {}
bool Read(WireReader&, LeftRoomEvent&) { return true; }

void Write(WireWriter& w, const PlayerEnteredEvent& m) { Write(w, m.player); }
bool Read(WireReader& r, PlayerEnteredEvent& m) { return Read(r, m.player); }

void Write(WireWriter& w, const PlayerLeftEvent& m) { w.Int(m.actor); }
bool Read(WireReader& r, PlayerLeftEvent& m) { return r.Int(m.actor); }

void Write(WireWriter& w, const InstantiatedEvent& m) {
  w.Int(m.sender);
  Write(w, m.creation);
}
bool Read(WireReader& r, InstantiatedEvent& m) { return r.Int(m.sender) && Read(r, m.creation); }

void Write(WireWriter& w, const DestroyedEvent& m) {
  w.Int(m.sender);
  w.Int(m.viewId);
}
bool Read(WireReader& r, DestroyedEvent& m) { return r.Int(m.sender) && r.Int(m.viewId); }

void Write(WireWriter& w, const CallEvent& m) {
  w.Int(m.sender);
  w.Int(m.viewId);
  Write(w, m.method);
  w.Values(m.args);
}
bool Read(WireReader& r, CallEvent& m) {
  return r.Int(m.sender) && r.Int(m.viewId) && Read(r, m.method) && r.Values(m.args);
}

void Write(WireWriter& w, const StateEvent& m) {
  w.Int(m.sender);
  w.Int(m.viewId);
  w.Values(m.values);
}
bool Read(WireReader& r, StateEvent& m) { return r.Int(m.sender) && r.Int(m.viewId) && r.Values(m.values); }

void Write(WireWriter& w, const PongEvent& m) {
  w.Varint(m.stamp);
  w.Int(m.playersOnline);
}
bool Read(WireReader& r, PongEvent& m) { return r.Varint(m.stamp) && r.Int(m.playersOnline); }

void Write(WireWriter& w, const RedeemTicketRequest& m) { w.String(m.ticket); }
bool Read(WireReader& r, RedeemTicketRequest& m) { return r.String(m.ticket); }

void Write(WireWriter& w, const MoveEvent& m) {
  w.String(m.address);
  w.String(m.ticket);
}
bool Read(WireReader& r, MoveEvent& m) { return r.String(m.address) && r.String(m.ticket); }

void Write(WireWriter& w, const RejoinRequest& m) {
  w.Int(m.actor);
  w.String(m.seatToken);
}
bool Read(WireReader& r, RejoinRequest& m) { return r.Int(m.actor) && r.String(m.seatToken); }

// The grace travels as whole milliseconds; SeatRejoin turns it into seconds.
void Write(WireWriter& w, const SeatEvent& m) {
  w.String(m.seatToken);
  w.String(m.address);
  w.Int(m.graceMs);
}
bool Read(WireReader& r, SeatEvent& m) { return r.String(m.seatToken) && r.String(m.address) && r.Int(m.graceMs); }

void Write(WireWriter& w, const SettleRequest& m) { w.String(m.seatToken); }
bool Read(WireReader& r, SettleRequest& m) { return r.String(m.seatToken); }

void Write(WireWriter& w, const SettledEvent& m) {
  w.String(m.seatToken);
  w.U8(static_cast<std::uint8_t>(m.result));
}
bool Read(WireReader& r, SettledEvent& m) { return r.String(m.seatToken) && ReadEnum(r, m.result, kSettleResultCount); }

template <class Variant>
std::vector<std::uint8_t> EncodeVariant(const Variant& message) {
  WireWriter w;
  w.U8(kProtocolVersion);
  w.U8(static_cast<std::uint8_t>(message.index()));
  // The overload is chosen by the type held. Overloads for new messages must stand above these
  // templates: they live in the unnamed namespace, which argument-dependent lookup does not search
  // when the template is instantiated.
  std::visit([&w](const auto& m) { Write(w, m); }, message);
  return w.Take();
}

template <class Variant, std::size_t I = 0>
bool ReadAlternative(WireReader& r, std::size_t kind, Variant& out) {
  if constexpr (I < std::variant_size_v<Variant>) {
    if (kind != I) return ReadAlternative<Variant, I + 1>(r, kind, out);
    std::variant_alternative_t<I, Variant> value;
    if (!Read(r, value)) return false;
    // Set only after a complete read, so a failure leaves `out` untouched.
    out = std::move(value);
    return true;
  } else {
    return false;
  }
}

template <class Variant>
std::optional<Variant> DecodeVariant(std::span<const std::uint8_t> bytes) {
  // Exactly 4096 bytes still pass; the limit covers the version and kind bytes too.
  if (bytes.size() > kMaxMessageBytes) return std::nullopt;
  WireReader r(bytes);
  std::uint8_t version = 0;
  std::uint8_t kind = 0;
  // The version is checked before the kind is read, because kinds have a meaning only within one
  // version.
  if (!r.U8(version) || version != kProtocolVersion || !r.U8(kind)) return std::nullopt;
  // Starts as the variant's first alternative, merely a placeholder until ReadAlternative replaces
  // it.
  Variant message;
  // Bytes left over mean that the two sides disagree about the fields, so the message is refused
  // even though every field was read.
  if (!ReadAlternative(r, kind, message) || !r.AtEnd()) return std::nullopt;
  return message;
}

}  // namespace

std::vector<std::uint8_t> MessageCodec::Encode(const ClientMessage& message) { return EncodeVariant(message); }

std::vector<std::uint8_t> MessageCodec::Encode(const ServerMessage& message) { return EncodeVariant(message); }

// The bytes do not say which side sent them: kind 10 is a PingRequest here but a StateEvent in
// DecodeServer. The caller must pick the decoder by the direction of the link.
std::optional<ClientMessage> MessageCodec::DecodeClient(std::span<const std::uint8_t> bytes) {
  return DecodeVariant<ClientMessage>(bytes);
}

std::optional<ServerMessage> MessageCodec::DecodeServer(std::span<const std::uint8_t> bytes) {
  return DecodeVariant<ServerMessage>(bytes);
}

}  // namespace platform
