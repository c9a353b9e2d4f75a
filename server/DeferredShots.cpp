#include "server/DeferredShots.hpp"

namespace server {

void DeferredShots::Run(ShotJob job, std::function<void(const referee::ShotResult&)> done) {
  waiting.emplace_back(job, std::move(done));
}

void DeferredShots::Deliver() {
  // Results may ask for more shots: those wait for the next delivery.
  std::deque<std::pair<ShotJob, std::function<void(const referee::ShotResult&)>>> now = std::exchange(waiting, {});
  for (auto& [job, done] : now) {
    ++stats.played;
    done(referee::ShotRun::Play(job.start, job.shot, job.limits));
  }
}

}  // namespace server
