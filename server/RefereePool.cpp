/*
 * Plays shots on worker threads, or on the caller's thread when there are none, and posts each
 * result to the loop. Run queues a job and wakes one worker; Serve takes jobs in order and hands
 * them to Play. One mutex guards the queue, the stop flag and the statistics.
 */
#include "server/RefereePool.hpp"

#include <pthread.h>
#include <sched.h>

#include <ctime>

namespace server {

namespace {
// CPU time of the calling thread only, so time a worker spends preempted is not counted.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Below every normal thread, the loop's included: it runs only on what the loop leaves.
void RunAtIdlePriority() {
  sched_param none{};
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
}
}  // namespace

RefereePool::RefereePool(platform::NetLoop& loop, int threads) : loop(loop) {
  // `workers` is the last member declared, so the mutex, queue and flag exist before a thread uses
  // them.
  for (int i = 0; i < threads; ++i) workers.emplace_back([this] { Serve(); });
}

RefereePool::~RefereePool() {
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (std::thread& worker : workers) worker.join();
}

void RefereePool::Run(ShotJob job, std::function<void(const referee::ShotResult&)> done) {
  if (workers.empty()) return Play({job, std::move(done)});
  {
    const std::lock_guard lock(mutex);
    queue.push_back({job, std::move(done)});
  }
  wake.notify_one();
}

ShotRunnerStats RefereePool::Stats() const {
  const std::lock_guard lock(mutex);
  return stats;
}

void RefereePool::Serve() {
  RunAtIdlePriority();
  for (;;) {
    Pending pending;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || !queue.empty(); });
      // Checked before the queue, so shots still waiting at shutdown are dropped and the join
      // waits only for those being played.
      if (stopping) return;
      pending = std::move(queue.front());
      queue.pop_front();
    }
    Play(std::move(pending));
  }
}

void RefereePool::Play(Pending pending) {
  const double cpuBefore = ThreadCpuSeconds();
  // Played without the lock, so other workers can take jobs and Run does not block meanwhile.
  referee::ShotResult result = referee::ShotRun::Play(pending.job.start, pending.job.shot, pending.job.limits);
  const double cpu = ThreadCpuSeconds() - cpuBefore;
  {
    const std::lock_guard lock(mutex);
    ++stats.played;
    stats.cpuSeconds += cpu;
  }
  loop.Post([alive = std::weak_ptr<bool>(alive), done = std::move(pending.done), result = std::move(result)] {
    if (alive.lock()) done(result);
  });
}

}  // namespace server
