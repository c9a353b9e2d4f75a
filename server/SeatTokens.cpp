#include "server/SeatTokens.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace server {

std::string SeatTokens::RandomToken() {
  std::array<unsigned char, kTokenBytes> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    // A guessable token would let anyone take a player's seat: no seat without the system's source.
    if (got <= 0) throw std::runtime_error("the system's random source cannot be read");
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : bytes) {
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
  }
  return text;
}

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
