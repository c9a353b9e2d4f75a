/*
 * Keeps a hash map from secret token to room and actor: Issue adds entries, Find and Holder look
 * them up, and ForgetRoom removes them, so a token stays valid until its room is forgotten.
 */
#include "server/SeatTokens.hpp"

#include <stdexcept>

#include "server/RandomHex.hpp"

namespace server {

std::string SeatTokens::RandomToken() {
  std::optional<std::string> token = RandomHex(kTokenBytes);
  // A guessable token would let anyone take a player's seat: no seat without the system's source.
  if (!token) throw std::runtime_error("the system's random source cannot be read");
  return *token;
}

// The token is drawn before the map is touched, so a failed random source throws and leaves no
// half-made seat.
std::string SeatTokens::Issue(RoomId room, std::int32_t actor) {
  std::string token = RandomToken();
  seats[token] = {.room = room, .actor = actor};
  return token;
}

std::optional<SeatRef> SeatTokens::Find(const std::string& token, std::int32_t actor) const {
  const std::optional<SeatRef> seat = Holder(token);
  if (!seat || seat->actor != actor) return std::nullopt;
  return seat;
}

std::optional<SeatRef> SeatTokens::Holder(const std::string& token) const {
  auto found = seats.find(token);
  if (found == seats.end()) return std::nullopt;
  return found->second;
}

// Walks the seats of all rooms, and the pairs come out in hash order, not sorted by actor.
std::vector<std::pair<std::int32_t, std::string>> SeatTokens::OfRoom(RoomId room) const {
  std::vector<std::pair<std::int32_t, std::string>> tokens;
  for (const auto& [token, seat] : seats) {
    if (seat.room == room) tokens.emplace_back(seat.actor, token);
  }
  return tokens;
}

void SeatTokens::ForgetRoom(RoomId room) {
  std::erase_if(seats, [&](const auto& seat) { return seat.second.room == room; });
}

}  // namespace server
