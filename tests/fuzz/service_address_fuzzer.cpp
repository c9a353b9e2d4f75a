// Service addresses from settings: whatever parses, written back out, parses to the same parts.
#include <cstdlib>
#include <string>

#include "platform/net/transport/WsUrl.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto url = platform::WsUrl::Parse(text);
  // Input that does not parse ends the run without a verdict; the round trip is a promise about
  // accepted addresses alone.
  if (!url) return 0;
  const bool literal = url->host.find(':') != std::string::npos;
  const std::string written =
      (url->secure ? "wss://" : "ws://") + (literal ? "[" + url->host + "]" : url->host) + ":" + url->port + url->path;
  const auto again = platform::WsUrl::Parse(written);
  if (!again || again->secure != url->secure || again->host != url->host || again->port != url->port ||
      again->path != url->path) {
    std::abort();
  }
  return 0;
}
