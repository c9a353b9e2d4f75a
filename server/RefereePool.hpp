#pragma once
// Worker threads that play the referees' shots beside the network loop, at idle scheduling
// priority: on a core the loop shares with them, the loop runs first whenever it has work, so a
// break's simulation never holds up another room's relay. Results go back to the loop. With no
// threads, a shot is played at once on the loop's thread and its result posted behind what the
// loop has ready.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/transport/NetLoop.hpp"
#include "server/ShotRunner.hpp"

namespace server {

class RefereePool final : public ShotRunner {
 public:
  RefereePool(platform::NetLoop& loop, int threads);
  RefereePool(const RefereePool&) = delete;
  RefereePool& operator=(const RefereePool&) = delete;
  // Waits for the shots being played; results that never reached the loop are dropped.
  ~RefereePool() override;

  void Run(ShotJob job, std::function<void(const referee::ShotResult&)> done) override;
  ShotRunnerStats Stats() const override;
  int Threads() const { return static_cast<int>(workers.size()); }

 private:
  struct Pending {
    ShotJob job;
    std::function<void(const referee::ShotResult&)> done;
  };

  void Serve();
  void Play(Pending pending);

  platform::NetLoop& loop;
  // Results posted to the loop find nothing to hand back to once the pool is gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<Pending> queue;
  bool stopping = false;
  ShotRunnerStats stats;
  std::vector<std::thread> workers;
};

}  // namespace server
