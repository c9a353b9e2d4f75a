#pragma once
// A service address: ws://host:port/path or wss://host:port/path (port defaults 80 and 443).
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct WsUrl {
  bool secure = false;
  std::string host;
  std::string port;
  std::string path = "/";

  static std::optional<WsUrl> Parse(std::string_view text);
};

}  // namespace platform
