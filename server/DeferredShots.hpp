#pragma once
// Plays the referees' shots on the service's own thread, when the owner asks (RoomService does on
// each referee tick): deterministic, for the fuzzer and for tests that drive the service by hand.
#include <deque>
#include <utility>

#include "server/ShotRunner.hpp"

namespace server {

class DeferredShots final : public ShotRunner {
 public:
  void Run(ShotJob job, std::function<void(const referee::ShotResult&)> done) override;
  ShotRunnerStats Stats() const override { return stats; }
  // Plays every job waiting and hands each its result, oldest first.
  void Deliver();

 private:
  std::deque<std::pair<ShotJob, std::function<void(const referee::ShotResult&)>>> waiting;
  ShotRunnerStats stats;
};

}  // namespace server
