#pragma once
// The room directory of a single service process: plain maps, answered at once.
#include <map>
#include <set>

#include "server/RoomDirectory.hpp"

namespace server {

class InProcessDirectory final : public RoomDirectory {
 public:
  void ClaimName(const LobbyKey& lobby, const std::string& name, RoomId room, NameClaimed done) override;
  void ReleaseName(const LobbyKey& lobby, const std::string& name, RoomId room) override;
  void OfferSeat(const LobbyKey& lobby, RoomId room) override;
  void WithdrawSeat(const LobbyKey& lobby, RoomId room) override;
  void ClaimSeat(const LobbyKey& lobby, SeatClaimed done) override;
  // Every room is here: rooms are made here, and no ticket is ever handed out.
  void PlaceRoom(const LobbyKey&, const platform::CreateRoomRequest&, RoomPlaced done) override { done(std::nullopt); }
  void RedeemTicket(const std::string&, TicketRedeemed done) override { done(std::nullopt); }
  void CountPlayer(const LobbyKey& lobby, int change) override;
  std::int32_t PlayersOnline(const std::string& gameVersion) const override;
  std::map<LobbyKey, std::int32_t> PlayersByLobby() const override { return playersByLobby; }

 private:
  std::map<std::pair<LobbyKey, std::string>, RoomId> names;
  // Room ids grow with age, so the first of a set is the oldest room.
  std::map<LobbyKey, std::set<RoomId>> seats;
  std::map<LobbyKey, std::int32_t> playersByLobby;
  std::map<std::string, std::int32_t> playersByVersion;
};

}  // namespace server
