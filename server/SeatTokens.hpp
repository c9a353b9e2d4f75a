#pragma once
// The secrets that prove a seat of a running match, one per seat, handed to its device when the
// match starts: 128 bits from the system's random source each, written as 32 hex digits. A device
// whose link was cut comes back with its token and its actor number; both must match.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/RoomDirectory.hpp"

namespace server {

struct SeatRef {
  RoomId room = 0;
  std::int32_t actor = 0;
};

class SeatTokens {
 public:
  static constexpr std::size_t kTokenBytes = 16;

  std::string Issue(RoomId room, std::int32_t actor);
  // The seat the token holds, if it is the actor's; nothing for a wrong or another seat's token.
  std::optional<SeatRef> Find(const std::string& token, std::int32_t actor) const;
  // The seat the token holds, whoever asks.
  std::optional<SeatRef> Holder(const std::string& token) const;
  // The room's seats' tokens, by actor.
  std::vector<std::pair<std::int32_t, std::string>> OfRoom(RoomId room) const;
  void ForgetRoom(RoomId room);
  std::size_t Count() const { return seats.size(); }

  static std::string RandomToken();

 private:
  std::unordered_map<std::string, SeatRef> seats;
};

}  // namespace server
