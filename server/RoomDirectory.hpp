#pragma once
// What matchmaking must agree on across every node of the service: the rooms a random join may
// fill, the room names taken in each lobby, the players per lobby and in all, and for a fleet
// where a room is placed and how a player reaches a room on another node. The single process
// keeps it in memory (InProcessDirectory), where every room is here; a fleet of nodes shares one
// store behind the same interface. The claims answer through a callback so a back end on a shared
// store can answer later, from the service's own loop; the in-process one answers before returning.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/net/protocol/Messages.hpp"

namespace server {

using RoomId = std::uint64_t;

// A lobby of one game version: players of different versions never meet.
struct LobbyKey {
  std::string gameVersion;
  std::string lobby;
  // NOLINTNEXTLINE(modernize-use-nullptr): the check reads the defaulted comparison's zero as a pointer.
  auto operator<=>(const LobbyKey&) const = default;
};

// A seat or room on another node: the player reconnects to `address` and redeems `ticket` there.
struct Handoff {
  std::string address;
  std::string ticket;
};

// What a random join took: a seat in room `room` of node `node`; `elsewhere` unless that is here.
struct SeatClaim {
  std::string node;
  RoomId room = 0;
  std::optional<Handoff> elsewhere;
};

// What a redeemed ticket lets its holder do here: take the seat of `seat`, or else create the room
// `creation` asks for, in `lobby`.
struct TicketGrant {
  LobbyKey lobby;
  std::optional<RoomId> seat;
  platform::CreateRoomRequest creation;
};

class RoomDirectory {
 public:
  using NameClaimed = std::function<void(bool claimed)>;
  // No claim: no free seat, or the directory could not be asked (then Reachable() is false).
  using SeatClaimed = std::function<void(std::optional<SeatClaim> claim)>;
  // No handoff: the room is to be made on this node.
  using RoomPlaced = std::function<void(std::optional<Handoff> elsewhere)>;
  using TicketRedeemed = std::function<void(std::optional<TicketGrant> grant)>;

  virtual ~RoomDirectory() = default;

  // Takes `name` in the lobby for `room`; false when another room of that name holds it, hidden
  // or not. The room that holds it may claim it again.
  virtual void ClaimName(const LobbyKey& lobby, const std::string& name, RoomId room, NameClaimed done) = 0;
  virtual void ReleaseName(const LobbyKey& lobby, const std::string& name, RoomId room) = 0;

  // A room with a free seat that a random join may take; offered again when a seat frees up.
  virtual void OfferSeat(const LobbyKey& lobby, RoomId room) = 0;
  virtual void WithdrawSeat(const LobbyKey& lobby, RoomId room) = 0;
  // Takes the free seat of the oldest offered room in one step, so two joiners never share one.
  virtual void ClaimSeat(const LobbyKey& lobby, SeatClaimed done) = 0;

  // A random join found no seat: may `peer` make the room the lobby's next joiners take? False
  // while a player of any node is about to (they then ask again, and find its seat). The single
  // service answers yes: its own reservation makes the others wait.
  // NOLINTNEXTLINE(performance-unnecessary-value-param): overrides keep the callback until the answer.
  virtual void ReserveCreation(const LobbyKey&, std::uint64_t /*peer*/, std::function<void(bool mine)> done) {
    done(true);
  }
  // Where a new room goes: the least-loaded node that takes rooms.
  virtual void PlaceRoom(const LobbyKey& lobby, const platform::CreateRoomRequest& request, RoomPlaced done) = 0;
  // A ticket another node handed out for this one, used up by redeeming it.
  virtual void RedeemTicket(const std::string& ticket, TicketRedeemed done) = 0;

  // A connected player enters (+1) or leaves (-1) a lobby; the empty lobby is the master server.
  virtual void CountPlayer(const LobbyKey& lobby, int change) = 0;
  virtual std::int32_t PlayersOnline(const std::string& gameVersion) const = 0;
  virtual std::map<LobbyKey, std::int32_t> PlayersByLobby() const = 0;

  // False while the shared store is out of reach (claims then fail).
  virtual bool Reachable() const { return true; }
  // This node's name in the fleet, so the names the service makes up are the fleet's own; empty alone.
  virtual std::string NodeName() const { return {}; }
};

}  // namespace server
