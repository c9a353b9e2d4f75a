#pragma once
// Everything the client and the room service say to each other. One WebSocket binary message
// carries one of these: [protocol version][kind][fields]. The service stamps the sender of
// everything it relays; a client never names itself.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/protocol/Delivery.hpp"
#include "platform/net/protocol/NetValue.hpp"

namespace platform {

inline constexpr std::uint8_t kProtocolVersion = 1;
inline constexpr std::size_t kMaxMessageBytes = 4096;
// Views 1..kViewBlock-1 belong to the scene; actor N creates views in [N*kViewBlock+1, (N+1)*kViewBlock).
inline constexpr std::int32_t kViewBlock = 1000;

// A remote method: the name travels with the first use of an id on a connection, the id after.
struct MethodRef {
  std::uint32_t id = 0;
  std::string name;
  bool operator==(const MethodRef&) const = default;
};

struct RoomPlayer {
  std::int32_t actor = 0;
  std::string name;
  // Empty unless the room publishes user ids.
  std::string userId;
  bool operator==(const RoomPlayer&) const = default;
};

// Client to service.
struct HelloRequest {
  std::string gameVersion;
  std::string playerName;
};
struct SetNameRequest {
  std::string playerName;
};
struct JoinLobbyRequest {
  std::string lobby;
};
struct JoinRandomRoomRequest {};
struct CreateRoomRequest {
  std::string roomName;
  std::int32_t maxPlayers = 0;
  bool publishUserId = false;
  bool isVisible = true;
  bool isOpen = true;
};
struct LeaveRoomRequest {};
struct Creation {
  std::int32_t viewId = 0;
  std::int32_t viewCount = 1;
  std::string templateName;
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
struct InstantiateRequest {
  Creation creation;
};
struct DestroyRequest {
  std::int32_t viewId = 0;
};
struct CallRequest {
  std::int32_t viewId = 0;
  Delivery delivery = Delivery::All;
  // A plain setter: a later buffered call of the same method on the same view replaces this one.
  bool replaceable = false;
  MethodRef method;
  NetArgs args;
};
struct StateRequest {
  std::int32_t viewId = 0;
  NetArgs values;
};
struct PingRequest {
  std::uint32_t stamp = 0;
};
// Sent after the hello to the node a MoveEvent named: takes the seat or creates the room it holds.
struct RedeemTicketRequest {
  std::string ticket;
};

// Sent after the hello by a device whose link to its match was cut: takes its seat back, proven by
// the token its SeatEvent gave it for its actor number there.
struct RejoinRequest {
  std::int32_t actor = 0;
  std::string seatToken;
};

// Sent after the hello by a device holding a match it has not settled: asks how that match ended,
// proven by the seat's token.
struct SettleRequest {
  std::string seatToken;
};

using ClientMessage = std::variant<HelloRequest, SetNameRequest, JoinLobbyRequest, JoinRandomRoomRequest,
                                   CreateRoomRequest, LeaveRoomRequest, InstantiateRequest, DestroyRequest, CallRequest,
                                   StateRequest, PingRequest, RedeemTicketRequest, RejoinRequest, SettleRequest>;

// Service to client.
struct ConnectedEvent {
  std::int32_t playersOnline = 0;
  std::string userId;
};
struct LobbyJoinedEvent {
  std::string lobby;
};
struct RoomJoinedEvent {
  std::string roomName;
  std::int32_t actor = 0;
  std::int32_t maxPlayers = 0;
  std::vector<RoomPlayer> players;
};
enum class Failure : std::uint8_t { JoinRandom = 0, CreateRoom = 1, JoinLobby = 2, Refused = 3 };
inline constexpr std::uint8_t kFailureCount = 4;
struct FailureEvent {
  Failure failure = Failure::Refused;
  std::int32_t code = 0;
  std::string message;
};
struct LeftRoomEvent {};
struct PlayerEnteredEvent {
  RoomPlayer player;
};
struct PlayerLeftEvent {
  std::int32_t actor = 0;
};
struct InstantiatedEvent {
  std::int32_t sender = 0;
  Creation creation;
};
struct DestroyedEvent {
  std::int32_t sender = 0;
  std::int32_t viewId = 0;
};
struct CallEvent {
  std::int32_t sender = 0;
  std::int32_t viewId = 0;
  MethodRef method;
  NetArgs args;
};
struct StateEvent {
  std::int32_t sender = 0;
  std::int32_t viewId = 0;
  NetArgs values;
};
struct PongEvent {
  std::uint32_t stamp = 0;
  std::int32_t playersOnline = 0;
};
// The seat or room the last request asked for lives on another node of the fleet: connect to
// `address` and redeem `ticket` there (single use, short-lived). A single service never sends it.
struct MoveEvent {
  std::string address;
  std::string ticket;
};

// This device holds a seat of a running match: should its link be cut, it may take the seat back
// with `seatToken` (a secret) at `address` (empty: where it is connected now) for `graceMs`.
struct SeatEvent {
  std::string seatToken;
  std::string address;
  std::int32_t graceMs = 0;
};

// How a seat's match ended, as the service recorded it. Pending: it still runs (ask again later).
// Void: nobody won (the service lost the match, or both players were away): each fee goes back.
enum class SettleResult : std::uint8_t { Pending = 0, Won = 1, Lost = 2, Void = 3 };
inline constexpr std::uint8_t kSettleResultCount = 4;
struct SettledEvent {
  std::string seatToken;
  SettleResult result = SettleResult::Pending;
};

using ServerMessage = std::variant<ConnectedEvent, LobbyJoinedEvent, RoomJoinedEvent, FailureEvent, LeftRoomEvent,
                                   PlayerEnteredEvent, PlayerLeftEvent, InstantiatedEvent, DestroyedEvent, CallEvent,
                                   StateEvent, PongEvent, MoveEvent, SeatEvent, SettledEvent>;

// Service failure codes.
inline constexpr std::int32_t kNoMatchFound = 32760;
inline constexpr std::int32_t kRoomNameTaken = 32766;
inline constexpr std::int32_t kNotAllowed = 32764;
inline constexpr std::int32_t kServiceDraining = 32762;
inline constexpr std::int32_t kServiceFull = 32763;
// A ticket that is unknown, used, expired or meant for another node.
inline constexpr std::int32_t kTicketRefused = 32761;
// The shared directory cannot be reached for now; matchmaking resumes once it is back.
inline constexpr std::int32_t kDirectoryUnavailable = 32759;
// The service's loop runs too late to take a new room; running rooms go on.
inline constexpr std::int32_t kServiceBusy = 32758;
// A rejoin whose token holds no seat of a running match here.
inline constexpr std::int32_t kRejoinRefused = 32757;

}  // namespace platform
