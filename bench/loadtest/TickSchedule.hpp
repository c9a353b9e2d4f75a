#pragma once
// Fixed-rate ticks that never drift: the n-th tick is due at start + n·period whatever the timer
// that wakes the caller does, so a late wake runs the ticks it missed and the offered rate stays
// the nominal one.
#include <chrono>
#include <cstdint>

namespace loadtest {

class TickSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  TickSchedule(Clock::time_point start, std::chrono::nanoseconds period) : start(start), period(period) {}
  // How many ticks have fallen due since the last call.
  std::uint64_t Due(Clock::time_point now);

 private:
  Clock::time_point start;
  std::chrono::nanoseconds period;
  std::uint64_t done = 0;
};

}  // namespace loadtest
