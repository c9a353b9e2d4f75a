#pragma once
// A device's network traffic over the last whole second, as the debug overlay shows it: the
// room-service messages and the bytes they took each way, and the last ping's round trip.
#include <optional>

namespace platform {

struct TrafficRates {
  double messagesOut = 0.0;  // each a second
  double messagesIn = 0.0;
  double bytesOut = 0.0;
  double bytesIn = 0.0;
  // On the device's clock; none before the service first answered a ping.
  std::optional<double> roundTripSeconds;
};

}  // namespace platform
