/*
 * Averages the counters' growth over windows of at least a second, each starting where the last
 * ended; the round trip is passed on at every sample.
 */
#include "platform/net/TrafficMeter.hpp"

namespace platform {

void TrafficMeter::Sample(const NetworkCounters& counters, std::optional<double> roundTripSeconds, double now) {
  rates.roundTripSeconds = roundTripSeconds;
  // The first sample only sets the baseline.
  if (!started) {
    started = true;
    windowStart = counters;
    windowStartAt = now;
    return;
  }
  const double seconds = now - windowStartAt;
  if (seconds < 1.0) return;
  // The subtraction is unsigned, so counters must not fall. 30 messages in 1.5 seconds give 20.
  const auto perSecond = [seconds](std::uint64_t later, std::uint64_t earlier) {
    return static_cast<double>(later - earlier) / seconds;
  };
  rates.messagesOut = perSecond(counters.sent, windowStart.sent);
  rates.messagesIn = perSecond(counters.received, windowStart.received);
  rates.bytesOut = perSecond(counters.bytesSent, windowStart.bytesSent);
  rates.bytesIn = perSecond(counters.bytesReceived, windowStart.bytesReceived);
  windowStart = counters;
  windowStartAt = now;
}

}  // namespace platform
