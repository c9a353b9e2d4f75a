/*
 * Keeps room names, open seats and player counts in ordered maps and runs each callback before the
 * call returns. Entries are erased once they hold nothing, and seat claiming depends on that.
 */
#include "server/InProcessDirectory.hpp"

namespace server {

void InProcessDirectory::ClaimName(const LobbyKey& lobby, const std::string& name, RoomId room, NameClaimed done) {
  const auto [held, fresh] = names.try_emplace({lobby, name}, room);
  // A room claiming a name it already holds succeeds again; another room is refused.
  done(fresh || held->second == room);
}

void InProcessDirectory::ReleaseName(const LobbyKey& lobby, const std::string& name, RoomId room) {
  auto held = names.find({lobby, name});
  if (held != names.end() && held->second == room) names.erase(held);
}

void InProcessDirectory::OfferSeat(const LobbyKey& lobby, RoomId room) { seats[lobby].insert(room); }

void InProcessDirectory::WithdrawSeat(const LobbyKey& lobby, RoomId room) {
  auto open = seats.find(lobby);
  if (open == seats.end()) return;
  open->second.erase(room);
  // ClaimSeat takes the first element unchecked, so no empty set may stay behind.
  if (open->second.empty()) seats.erase(open);
}

void InProcessDirectory::ClaimSeat(const LobbyKey& lobby, SeatClaimed done) {
  auto open = seats.find(lobby);
  if (open == seats.end()) return done(std::nullopt);
  const RoomId room = *open->second.begin();
  // Withdrawn before the callback runs, so a claim made from inside it cannot get the same seat.
  WithdrawSeat(lobby, room);
  done(SeatClaim{.node = {}, .room = room, .elsewhere = std::nullopt});
}

void InProcessDirectory::CountPlayer(const LobbyKey& lobby, int change) {
  // A missing lobby starts at 0; a count that falls to 0 or below is dropped.
  if ((playersByLobby[lobby] += change) <= 0) playersByLobby.erase(lobby);
  if ((playersByVersion[lobby.gameVersion] += change) <= 0) playersByVersion.erase(lobby.gameVersion);
}

std::int32_t InProcessDirectory::PlayersOnline(const std::string& gameVersion) const {
  auto found = playersByVersion.find(gameVersion);
  return found == playersByVersion.end() ? 0 : found->second;
}

}  // namespace server
