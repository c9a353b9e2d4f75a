#pragma once
// The tickets one node hands out for another: a secret from the system's random source, and what
// it grants, as stored in Redis ("S" NODE/ROOM "\n" LOBBY for a seat, "C" and length-prefixed parts
// for a room to create). Only this node reads what it is granted; the text never leaves Redis.
#include <optional>
#include <string>

#include "server/RoomDirectory.hpp"

namespace server {

class RedisTicket {
 public:
  // 128 random bits in hex; empty if the system's random source fails.
  static std::string Fresh();
  static std::string CreationGrant(const LobbyKey& lobby, const platform::CreateRoomRequest& request);
  // What a stored grant lets its holder do on node `node`; none when it is malformed or for another node.
  static std::optional<TicketGrant> Parse(const std::string& stored, const std::string& node);

 private:
  static std::optional<TicketGrant> ParseSeat(const std::string& stored, const std::string& node);
  static std::optional<TicketGrant> ParseCreation(const std::string& stored);
};

}  // namespace server
