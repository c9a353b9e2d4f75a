#pragma once
// The room directory shared by a fleet of nodes on one Redis. Claims are single Lua scripts, so
// two nodes never both take a name or a seat. The player counts of the other nodes are a copy,
// refreshed by Refresh; this node's own counts are always current. Names and seats count only
// while their node is listed (NodeHeartbeat): a dead node's rooms cannot be joined or block a name.
#include <chrono>
#include <optional>
#include <string>

#include "server/RedisLink.hpp"
#include "server/RoomDirectory.hpp"

namespace server {

// A room somewhere in the fleet.
struct PlacedRoom {
  std::string node;
  RoomId room = 0;
  auto operator<=>(const PlacedRoom&) const = default;
};

class RedisDirectory final : public RoomDirectory {
 public:
  using RoomClaimed = std::function<void(std::optional<PlacedRoom> room)>;

  // `lease`: how long this node's player counts outlive its last heartbeat or change.
  RedisDirectory(RedisLink& link, std::string nodeId, std::chrono::seconds lease);

  void ClaimName(const LobbyKey& lobby, const std::string& name, RoomId room, NameClaimed done) override;
  void ReleaseName(const LobbyKey& lobby, const std::string& name, RoomId room) override;
  void OfferSeat(const LobbyKey& lobby, RoomId room) override;
  void WithdrawSeat(const LobbyKey& lobby, RoomId room) override;
  // Claims only among this node's rooms, whose ids are all a RoomId can name.
  void ClaimSeat(const LobbyKey& lobby, SeatClaimed done) override;
  // Claims the oldest free seat on any node, for a join that can move to the room's node.
  void ClaimSeatAnywhere(const LobbyKey& lobby, RoomClaimed done);
  void CountPlayer(const LobbyKey& lobby, int change) override;
  std::int32_t PlayersOnline(const std::string& gameVersion) const override;
  std::map<LobbyKey, std::int32_t> PlayersByLobby() const override;

  // Fetches the other nodes' player counts; `done` runs once the copy is current (or the call failed).
  void Refresh(std::function<void(bool fetched)> done = {});

 private:
  void Claim(const LobbyKey& lobby, const std::string& nodePrefix, RoomClaimed done);
  void KeepOtherCounts(const RedisReply& reply);

  RedisLink& link;
  const std::string nodeId;
  const std::chrono::seconds lease;
  std::map<LobbyKey, std::int32_t> ownPlayers;
  std::map<LobbyKey, std::int32_t> otherPlayers;
};

}  // namespace server
