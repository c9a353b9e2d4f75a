#pragma once
// How one node of a fleet finds the shared directory and how players reach it. Empty (no Redis)
// means the single-process service.
#include <cstdint>
#include <optional>
#include <string>

namespace server {

struct NodeSettings {
  std::string redisHost;
  std::uint16_t redisPort = 6379;
  std::string nodeId;
  // Where players connect to this node: ws://HOST:PORT or wss://HOST:PORT.
  std::string publicAddress;

  bool Enabled() const { return !redisHost.empty(); }
  // Reads redis://HOST:PORT (the port may be left out).
  bool ReadRedisUrl(const std::string& url);
  // Node ids end up in Redis keys and room names: letters, digits, '-', '_' and '.', at most 64.
  bool ReadNodeId(const std::string& id);
  bool ReadPublicAddress(const std::string& address);
  // Why the settings cannot run a node, if they cannot.
  std::optional<std::string> Problem() const;
};

}  // namespace server
