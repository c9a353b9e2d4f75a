/*
 * Checks each fleet option as it is read and stores it only once it passes, so a refused value
 * leaves the earlier setting in place. Problem then judges the options together, so it belongs
 * after the last of them is read.
 */
#include "server/NodeSettings.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/net/transport/WsUrl.hpp"

namespace server {

bool NodeSettings::ReadRedisUrl(const std::string& url) {
  const std::string scheme = "redis://";
  if (!url.starts_with(scheme)) return false;
  const std::string authority = url.substr(scheme.size());
  // Without a colon, substr up to npos takes the whole text as the host and the port stays 6379.
  const std::size_t colon = authority.rfind(':');
  const std::string host = authority.substr(0, colon);
  if (host.empty() || host.find_first_of("/@") != std::string::npos) return false;
  std::uint16_t port = 6379;
  if (colon != std::string::npos) {
    const char* first = authority.data() + colon + 1;
    const char* last = authority.data() + authority.size();
    const auto [end, error] = std::from_chars(first, last, port);
    // 65536 fails as out of range, an empty port as no number, and 6379/0 because end stops at the
    // slash.
    if (error != std::errc() || end != last || port == 0) return false;
  }
  redisHost = host;
  redisPort = port;
  return true;
}

bool NodeSettings::ReadNodeId(const std::string& id) {
  // Barring '/' and ':' keeps the separators in RoomMember and Ticket unambiguous.
  const bool usable = !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.';
  });
  if (usable) nodeId = id;
  return usable;
}

bool NodeSettings::ReadPublicAddress(const std::string& address) {
  if (!platform::WsUrl::Parse(address)) return false;
  publicAddress = address;
  return true;
}

std::optional<std::string> NodeSettings::Problem() const {
  if (!Enabled()) {
    if (nodeId.empty() && publicAddress.empty()) return std::nullopt;
    return "--node-id and --public-address need --redis";
  }
  if (nodeId.empty() || publicAddress.empty()) return "--redis needs --node-id and --public-address";
  return std::nullopt;
}

}  // namespace server
