/*
 * Counts the whole periods since the start and returns those not yet handed out: 13 reached with
 * 10 done gives 3.
 */
#include "loadtest/TickSchedule.hpp"

namespace loadtest {

std::uint64_t TickSchedule::Due(Clock::time_point now) {
  if (now < start) return 0;
  const auto reached = static_cast<std::uint64_t>((now - start) / period);
  const std::uint64_t due = reached > done ? reached - done : 0;
  done += due;
  return due;
}

}  // namespace loadtest
