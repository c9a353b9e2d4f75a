/*
 * Turns each frame's length into whole nanoseconds and adds it to the running time.
 */
#include "platform/core/Clock.hpp"

#include <cmath>

namespace platform {

std::int64_t Clock::ToNanos(double seconds) {
  // NaN, infinite and negative lengths count as 0, so time never runs backwards; Advance still
  // counts the frame.
  if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
  return std::llround(seconds * static_cast<double>(kNanosPerSecond));
}

void Clock::Advance(double seconds) {
  const std::int64_t step = ToNanos(seconds);
  nowNs += step;
  // Taken from the rounded step, not from the argument, so the frame length agrees with what was
  // added to nowNs.
  deltaTime = static_cast<float>(static_cast<double>(step) / kNanosPerSecond);
  ++frames;
}

}  // namespace platform
