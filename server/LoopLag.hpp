#pragma once
// How late the service's loop runs what is ready: the probe posts a marker to the loop, and how
// long the marker waited behind the handlers ready before it is how late reads and timers run
// then. The samples of the last window give the median and the 99th percentile.
#include <chrono>
#include <deque>
#include <functional>

namespace server {

using LoopClock = std::function<std::chrono::steady_clock::time_point()>;

struct LagQuantiles {
  double p50Seconds = 0.0;
  double p99Seconds = 0.0;
};

class LoopLag {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::seconds kWindow{10};

  void Add(TimePoint at, std::chrono::steady_clock::duration lag);
  // Over the samples of the window ending at `now`; zero with none.
  LagQuantiles Quantiles(TimePoint now) const;

 private:
  struct Sample {
    TimePoint at{};
    double seconds = 0.0;
  };
  std::deque<Sample> samples;
};

}  // namespace server
