#include "platform/net/transport/WsUrl.hpp"

#include <charconv>

namespace platform {

std::optional<WsUrl> WsUrl::Parse(std::string_view text) {
  WsUrl url;
  if (text.starts_with("wss://")) {
    url.secure = true;
    text.remove_prefix(6);
  } else if (text.starts_with("ws://")) {
    text.remove_prefix(5);
  } else {
    return std::nullopt;
  }
  const std::size_t slash = text.find('/');
  if (slash != std::string_view::npos) {
    url.path = std::string(text.substr(slash));
    text = text.substr(0, slash);
  }
  // A bracketed IPv6 literal keeps its colons.
  std::size_t colon = std::string_view::npos;
  if (text.starts_with('[')) {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // For "[::1]:8080" close is 4, so the host is ::1 and the port's colon is at 5.
    url.host = std::string(text.substr(1, close - 1));
    if (close + 1 < text.size()) {
      if (text[close + 1] != ':') return std::nullopt;
      colon = close + 1;
    }
  } else {
    colon = text.rfind(':');
    url.host = std::string(text.substr(0, colon));
  }
  if (colon != std::string_view::npos) {
    const std::string_view port = text.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first non-digit, so "80x" fails on end; an empty port fails on
    // error.
    if (error != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) return std::nullopt;
    url.port = std::string(port);
  } else {
    url.port = url.secure ? "443" : "80";
  }
  // Brackets belong around an IPv6 literal only.
  if (url.host.empty() || url.host.find_first_of("[]") != std::string::npos) return std::nullopt;
  return url;
}

}  // namespace platform
