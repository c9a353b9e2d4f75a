#pragma once
// The single service's directory with what a shared one can do besides: it can be away (every
// claim fails, as a timed-out call does), send every random join to another node, or have a
// player of another node about to make every lobby's next room. It counts the seats asked for.
#include <functional>
#include <optional>
#include <string>

#include "server/InProcessDirectory.hpp"

namespace support {

class StubDirectory final : public server::RoomDirectory {
 public:
  using LobbyKey = server::LobbyKey;
  using RoomId = server::RoomId;

  std::string NodeName() const override { return nodeName; }
  void ClaimName(const LobbyKey& lobby, const std::string& name, RoomId room, NameClaimed done) override {
    if (away) return done(false);
    inner.ClaimName(lobby, name, room, std::move(done));
  }
  void ReleaseName(const LobbyKey& lobby, const std::string& name, RoomId room) override {
    inner.ReleaseName(lobby, name, room);
  }
  void OfferSeat(const LobbyKey& lobby, RoomId room) override { inner.OfferSeat(lobby, room); }
  void WithdrawSeat(const LobbyKey& lobby, RoomId room) override { inner.WithdrawSeat(lobby, room); }
  void ClaimSeat(const LobbyKey& lobby, SeatClaimed done) override {
    ++seatClaims;
    if (away) return done(std::nullopt);
    if (elsewhere) return done(server::SeatClaim{.node = "elsewhere", .room = 1, .elsewhere = elsewhere});
    inner.ClaimSeat(lobby, std::move(done));
  }
  void ReserveCreation(const LobbyKey&, std::uint64_t, std::function<void(bool mine)> done) override {
    done(!away && !othersCreating);
  }
  void PlaceRoom(const LobbyKey& lobby, const platform::CreateRoomRequest& request, RoomPlaced done) override {
    inner.PlaceRoom(lobby, request, std::move(done));
  }
  void RedeemTicket(const std::string& ticket, TicketRedeemed done) override {
    inner.RedeemTicket(ticket, std::move(done));
  }
  void CountPlayer(const LobbyKey& lobby, int change) override { inner.CountPlayer(lobby, change); }
  std::int32_t PlayersOnline(const std::string& version) const override { return inner.PlayersOnline(version); }
  std::map<LobbyKey, std::int32_t> PlayersByLobby() const override { return inner.PlayersByLobby(); }
  bool Reachable() const override { return !away; }

  bool away = false;
  std::optional<server::Handoff> elsewhere;
  bool othersCreating = false;
  int seatClaims = 0;
  // A node of a fleet names itself; empty: the single service.
  std::string nodeName;
  server::InProcessDirectory inner;
};

}  // namespace support
