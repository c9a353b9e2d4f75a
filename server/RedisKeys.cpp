/*
 * Builds the directory's fields from length-prefixed parts and reads them back: version 1.2 with
 * lobby a:b gives 3:1.23:a:b, where the byte counts, not the colons, tell where a part ends.
 */
#include "server/RedisKeys.hpp"

#include <charconv>

namespace server {
std::optional<std::string> RedisKeys::ReadPrefixed(const std::string& text, std::size_t& at) {
  const std::size_t colon = text.find(':', at);
  if (colon == std::string::npos) return std::nullopt;
  std::size_t length = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + colon, length);
  // Comparing length with what is left after the colon, rather than adding to it, keeps a huge
  // length from wrapping round.
  if (error != std::errc() || end != text.data() + colon || length > text.size() - colon - 1) return std::nullopt;
  at = colon + 1 + length;
  return text.substr(colon + 1, length);
}

// The name needs no prefix: it comes last, so it is whatever follows the two counted parts.
std::string RedisKeys::NameField(const LobbyKey& lobby, const std::string& name) { return LobbyField(lobby) + name; }

std::string RedisKeys::LobbyField(const LobbyKey& lobby) { return Prefixed(lobby.gameVersion) + Prefixed(lobby.lobby); }

std::optional<LobbyKey> RedisKeys::ParseLobbyField(const std::string& field) {
  std::size_t at = 0;
  auto version = ReadPrefixed(field, at);
  auto lobby = version ? ReadPrefixed(field, at) : std::nullopt;
  if (!lobby || at != field.size()) return std::nullopt;
  return LobbyKey{.gameVersion = std::move(*version), .lobby = std::move(*lobby)};
}

std::string RedisKeys::RoomMember(const std::string& node, RoomId room) { return node + "/" + std::to_string(room); }

}  // namespace server
