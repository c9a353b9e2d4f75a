#pragma once
// Where the shared directory lives in Redis. Outside text (versions, lobbies, room names) only
// ever ends up inside a key or field after a length prefix, so no two lobbies share a key.
#include <optional>
#include <string>

#include "server/RoomDirectory.hpp"

namespace server {

class RedisKeys {
 public:
  // Every room name in use, one field per lobby and name, holding the owning room.
  static std::string Names() { return "breakshot:names"; }
  static std::string NameField(const LobbyKey& lobby, const std::string& name);
  // The rooms with a free seat in one lobby, oldest offer first.
  static std::string Seats(const LobbyKey& lobby) { return "breakshot:seats:" + LobbyField(lobby); }
  static std::string SeatOrder() { return "breakshot:seat-order"; }
  // Who is about to make the lobby's next open room (NODE/PEER), for a short while.
  static std::string Creating(const LobbyKey& lobby) { return "breakshot:creating:" + LobbyField(lobby); }
  // The nodes that have counted players, and each node's players by lobby.
  static std::string Nodes() { return "breakshot:nodes"; }
  static std::string PlayersPrefix() { return "breakshot:players:"; }
  static std::string Players(const std::string& node) { return PlayersPrefix() + node; }
  // A live node: its address and room count, gone when its heartbeat stops.
  static std::string NodePrefix() { return "breakshot:node:"; }
  static std::string Node(const std::string& node) { return NodePrefix() + node; }
  // The live nodes that take new rooms, scored by their load.
  static std::string Load() { return "breakshot:load"; }
  // Every node with entries in the directory, and per node the seat sets and name fields it wrote,
  // so a dead node's entries can be swept.
  static std::string Indexed() { return "breakshot:indexed"; }
  static std::string SeatIndexPrefix() { return "breakshot:seat-index:"; }
  static std::string NameIndexPrefix() { return "breakshot:name-index:"; }
  static std::string NameIndex(const std::string& node) { return NameIndexPrefix() + node; }
  static std::string SeatIndex(const std::string& node) { return SeatIndexPrefix() + node; }
  // A ticket for a seat or room on a node (breakshot:ticket:NODE:TICKET), and the mark that keeps a
  // claimed seat off offer until its ticket is redeemed or lapses (breakshot:held:NODE/ROOM).
  static std::string TicketPrefix() { return "breakshot:ticket:"; }
  static std::string Ticket(const std::string& node, const std::string& ticket) {
    return TicketPrefix() + node + ":" + ticket;
  }
  static std::string HeldPrefix() { return "breakshot:held:"; }
  static std::string Held(const std::string& member) { return HeldPrefix() + member; }

  // How a seat's match ended (breakshot:outcome:DIGEST of its token), and per node the seats of
  // the matches it runs, voided by the sweep should the node die with them.
  static std::string Outcome(const std::string& digestHex) { return "breakshot:outcome:" + digestHex; }
  static std::string RunningPrefix() { return "breakshot:running:"; }
  static std::string Running(const std::string& node) { return RunningPrefix() + node; }

  static std::string LobbyField(const LobbyKey& lobby);
  static std::optional<LobbyKey> ParseLobbyField(const std::string& field);
  // A room as the fleet names it: the node that holds it and its id there.
  static std::string RoomMember(const std::string& node, RoomId room);
  // "LENGTH:TEXT", and its reader, which moves `at` past the part.
  static std::string Prefixed(const std::string& text) { return std::to_string(text.size()) + ":" + text; }
  static std::optional<std::string> ReadPrefixed(const std::string& text, std::size_t& at);
};

}  // namespace server
