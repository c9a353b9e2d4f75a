/*
 * Writes and reads the text that says what a ticket grants. The first letter picks the form: a
 * seat names its node and room before a newline and the lobby after it, and a creation is a run of
 * length-prefixed parts. Parsing is all or nothing, so a missing part, a bad number or another
 * node's seat yields no grant.
 */
#include "server/RedisTicket.hpp"

#include <charconv>

#include "server/RandomHex.hpp"
#include "server/RedisKeys.hpp"

namespace server {

namespace {
constexpr std::size_t kTicketBytes = 16;

// The whole text must be the number: "12" is read, while "12x" and an empty text fail.
bool ReadNumber(const std::string& text, auto& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::string RedisTicket::Fresh() { return RandomHex(kTicketBytes).value_or(""); }

// Length prefixes let a room name hold any character: "a:b" is stored as "3:a:b". The flags go
// last, so publishing user ids and being open but not visible gives "3:101". ParseCreation must
// read the parts in this same order.
std::string RedisTicket::CreationGrant(const LobbyKey& lobby, const platform::CreateRoomRequest& request) {
  std::string flags;
  for (bool on : {request.publishUserId, request.isVisible, request.isOpen}) flags += on ? '1' : '0';
  std::string grant(1, 'C');
  for (const std::string& part :
       {RedisKeys::LobbyField(lobby), request.roomName, std::to_string(request.maxPlayers), flags}) {
    grant += RedisKeys::Prefixed(part);
  }
  return grant;
}

std::optional<TicketGrant> RedisTicket::Parse(const std::string& stored, const std::string& node) {
  if (stored.starts_with("S")) return ParseSeat(stored, node);
  if (stored.starts_with("C")) return ParseCreation(stored);
  return std::nullopt;
}

std::optional<TicketGrant> RedisTicket::ParseSeat(const std::string& stored, const std::string& node) {
  const std::size_t newline = stored.find('\n');
  if (newline == std::string::npos) return std::nullopt;
  const std::string member = stored.substr(1, newline - 1);
  // The slash is part of the match, so node "n1" does not accept "n10/7". For "n1/7" the rest,
  // "7", is the room.
  const std::string mine = node + "/";
  RoomId room = 0;
  if (!member.starts_with(mine) || !ReadNumber(member.substr(mine.size()), room)) return std::nullopt;
  auto lobby = RedisKeys::ParseLobbyField(stored.substr(newline + 1));
  if (!lobby) return std::nullopt;
  return TicketGrant{.lobby = std::move(*lobby), .seat = room, .creation = {}};
}

std::optional<TicketGrant> RedisTicket::ParseCreation(const std::string& stored) {
  // Starts past the letter "C". Each part is read only if the one before it was, so `flags` being
  // present means all four are.
  std::size_t at = 1;
  const auto field = RedisKeys::ReadPrefixed(stored, at);
  const auto name = field ? RedisKeys::ReadPrefixed(stored, at) : std::nullopt;
  const auto players = name ? RedisKeys::ReadPrefixed(stored, at) : std::nullopt;
  const auto flags = players ? RedisKeys::ReadPrefixed(stored, at) : std::nullopt;
  auto lobby = field ? RedisKeys::ParseLobbyField(*field) : std::nullopt;
  std::int32_t maxPlayers = 0;
  // `at` must have reached the end, so text after the last part makes the grant malformed.
  if (!lobby || !flags || flags->size() != 3 || at != stored.size() || !ReadNumber(*players, maxPlayers)) {
    return std::nullopt;
  }
  return TicketGrant{.lobby = std::move(*lobby),
                     .seat = std::nullopt,
                     .creation = {.roomName = *name,
                                  .maxPlayers = maxPlayers,
                                  .publishUserId = (*flags)[0] == '1',
                                  .isVisible = (*flags)[1] == '1',
                                  .isOpen = (*flags)[2] == '1'}};
}

}  // namespace server
