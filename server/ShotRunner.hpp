#pragma once
// Where the referees' shots are played: on worker threads beside the network loop (RefereePool),
// or on the service's own thread when it is asked to deliver (DeferredShots, for the fuzzer and
// for tests that drive the service by hand). Either way the result reaches the service on its
// own thread, never inside the call that asked for it.
#include <cstdint>
#include <functional>

#include "referee/ShotRun.hpp"

namespace server {

struct ShotJob {
  referee::BallTable start;
  platform::Shot shot;
  referee::ShotLimits limits;
};

struct ShotRunnerStats {
  std::uint64_t played = 0;
  // Thread CPU time the plays took.
  double cpuSeconds = 0.0;
};

class ShotRunner {
 public:
  virtual ~ShotRunner() = default;
  // Plays the job; `done` runs later on the service's thread with the result.
  virtual void Run(ShotJob job, std::function<void(const referee::ShotResult&)> done) = 0;
  virtual ShotRunnerStats Stats() const = 0;
};

}  // namespace server
