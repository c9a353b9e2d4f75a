#pragma once
// Frame time. Kept in whole nanoseconds so a wait of N seconds ends on the same frame every run.
#include <cstdint>

namespace platform {

class Clock {
 public:
  static constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

  void Advance(double seconds);
  double Now() const { return static_cast<double>(nowNs) / kNanosPerSecond; }
  std::int64_t NowNs() const { return nowNs; }
  // The length of the frame being run, in seconds.
  float DeltaTime() const { return deltaTime; }
  std::uint64_t FrameCount() const { return frames; }
  static std::int64_t ToNanos(double seconds);

 private:
  std::int64_t nowNs = 0;
  float deltaTime = 0.0f;
  std::uint64_t frames = 0;
};

}  // namespace platform
