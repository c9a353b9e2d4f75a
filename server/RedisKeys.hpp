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
  // The nodes that have counted players, and each node's players by lobby.
  static std::string Nodes() { return "breakshot:nodes"; }
  static std::string PlayersPrefix() { return "breakshot:players:"; }
  static std::string Players(const std::string& node) { return PlayersPrefix() + node; }
  // A live node: its address and room count, gone when its heartbeat stops.
  static std::string NodePrefix() { return "breakshot:node:"; }
  static std::string Node(const std::string& node) { return NodePrefix() + node; }

  static std::string LobbyField(const LobbyKey& lobby);
  static std::optional<LobbyKey> ParseLobbyField(const std::string& field);
  // A room as the fleet names it: the node that holds it and its id there.
  static std::string RoomMember(const std::string& node, RoomId room);
};

}  // namespace server
