#pragma once
// The room directory shared by a fleet of nodes on one Redis. Claims are single Lua scripts, so
// two nodes never both take a name or a seat. The player counts of the other nodes are a copy,
// refreshed by Refresh; this node's own counts are always current. Names and seats count only
// while their node is listed (NodeHeartbeat): a dead node's rooms cannot be joined or block a
// name, and Sweep removes them within a beat of its lease running out.
// A seat or room on another node is reached with a ticket: a random secret stored under that
// node's name for a short while, used up by the one redemption that finds it. A claimed seat stays
// off offer only while its ticket may still be redeemed, so a claim whose player never arrives (or
// whose reply was lost) frees the seat again once the ticket lapses.
#include <chrono>
#include <optional>
#include <string>

#include "server/RedisLink.hpp"
#include "server/RoomDirectory.hpp"

namespace server {

class RedisDirectory final : public RoomDirectory {
 public:
  static constexpr std::chrono::milliseconds kTicketLife{10000};
  static constexpr std::chrono::milliseconds kCreationGrace{5000};

  // `lease`: how long this node's player counts outlive its last heartbeat or change;
  // `ticketLife`: how long a handed-out ticket (and the seat it holds) waits for its player.
  RedisDirectory(RedisLink& link, std::string nodeId, std::chrono::seconds lease,
                 std::chrono::milliseconds ticketLife = kTicketLife);

  void ClaimName(const LobbyKey& lobby, const std::string& name, RoomId room, NameClaimed done) override;
  void ReleaseName(const LobbyKey& lobby, const std::string& name, RoomId room) override;
  void OfferSeat(const LobbyKey& lobby, RoomId room) override;
  void WithdrawSeat(const LobbyKey& lobby, RoomId room) override;
  // Claims the oldest free seat on any node; one on another node comes with a ticket.
  void ClaimSeat(const LobbyKey& lobby, SeatClaimed done) override;
  // One player in the whole fleet at a time, for kCreationGrace or until a seat is offered in the lobby.
  void ReserveCreation(const LobbyKey& lobby, std::uint64_t peer, std::function<void(bool mine)> done) override;
  // The least-loaded listed node that takes rooms (this one on a tie); elsewhere with a ticket.
  void PlaceRoom(const LobbyKey& lobby, const platform::CreateRoomRequest& request, RoomPlaced done) override;
  void RedeemTicket(const std::string& ticket, TicketRedeemed done) override;
  void CountPlayer(const LobbyKey& lobby, int change) override;
  std::int32_t PlayersOnline(const std::string& gameVersion) const override;
  std::map<LobbyKey, std::int32_t> PlayersByLobby() const override;
  bool Reachable() const override { return reachable; }
  std::string NodeName() const override { return nodeId; }

  // Fetches the other nodes' player counts; `done` runs once the copy is current (or the call failed).
  void Refresh(std::function<void(bool fetched)> done = {});
  // Removes the seats and names of every node whose lease has lapsed and records its running
  // matches void (RedisOutcomes); with `forget`, also this node's own (left over from an earlier
  // run under the same id).
  void Sweep(bool forget, std::function<void(bool swept)> done = {});
  // A draining node: its seats leave the directory and are never offered again; names stay
  // until their rooms close.
  void Drain();
  // Writes this node's player counts again (a restarted Redis has lost them).
  void PublishCounts();
  // What the heartbeat learnt of Redis.
  void NoteReachable(bool answered) { reachable = answered; }

 private:
  void Run(const std::vector<std::string>& command, std::function<void(std::optional<RedisReply>)> done = {});
  void KeepOtherCounts(const RedisReply& reply);
  void PublishCount(const LobbyKey& lobby, std::int32_t count);
  void Swept(const std::string& forgotten, bool keepNames, std::function<void(bool)> done);
  static void AddToTotal(std::map<std::string, std::int32_t>& totals, const std::string& gameVersion,
                         std::int32_t change);

  RedisLink& link;
  const std::string nodeId;
  const std::chrono::seconds lease;
  const std::chrono::milliseconds ticketLife;
  bool reachable = true;
  bool draining = false;
  std::map<LobbyKey, std::int32_t> ownPlayers;
  std::map<LobbyKey, std::int32_t> otherPlayers;
  std::map<std::string, std::int32_t> ownByVersion;
  std::map<std::string, std::int32_t> othersByVersion;
};

}  // namespace server
