#pragma once
// Turns the network client's running counters into rates a second: each whole second (or more,
// after a long frame) of counters becomes the figures, which stand until the next one ends.
#include <optional>

#include "platform/core/TrafficRates.hpp"
#include "platform/net/NetworkClient.hpp"

namespace platform {

class TrafficMeter {
 public:
  void Sample(const NetworkCounters& counters, std::optional<double> roundTripSeconds, double now);
  const TrafficRates& Rates() const { return rates; }

 private:
  NetworkCounters windowStart;
  double windowStartAt = 0.0;
  bool started = false;
  TrafficRates rates;
};

}  // namespace platform
