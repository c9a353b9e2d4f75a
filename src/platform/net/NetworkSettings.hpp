#pragma once
// Where and how the client reaches the room service.
#include <cstdint>
#include <string>

namespace platform {

inline constexpr std::uint16_t kDefaultLocalPort = 27613;

struct NetworkSettings {
  // ws://host:port or wss://host:port. Empty: the service on 127.0.0.1:localPort, started inside
  // this process when none answers there.
  std::string serverUrl;
  std::uint16_t localPort = kDefaultLocalPort;
  // For wss://: certificate authorities (empty: the system's) and whether to check the service.
  std::string caFile;
  bool verifyPeer = true;
  // Seconds of frame time between keep-alives, which also refresh the count of players online.
  double pingIntervalSeconds = 2.0;
  // Liveness, in frame time. Connecting gives up when the service has not greeted this device
  // this long after the link was opened; a connection is lost when a keep-alive has gone this
  // long with nothing at all heard from the service. Only a ping that went unanswered counts, so
  // a long frame (a spell in the background) does not trip it: whatever arrived meanwhile is read
  // before the check.
  double helloTimeoutSeconds = 8.0;
  double silenceTimeoutSeconds = 20.0;
  // Calls and ball states gather into one message sent this many times a second (0: every
  // frame): a match calls on every frame, and a message each would cost the service a socket
  // write each. Every other request goes at once, taking what has gathered with it.
  double sendRate = 20.0;
};

}  // namespace platform
