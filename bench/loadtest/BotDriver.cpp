#include "loadtest/BotDriver.hpp"

#include <cstdio>
#include <thread>

namespace loadtest {

namespace {
using Clock = TickSchedule::Clock;
constexpr double kStallSeconds = 15.0;
constexpr double kRampLimitSeconds = 240.0;
constexpr double kArrivalSeconds = 5.0;
// The every-frame traffic's turn cycle: seven seconds of aiming, three of rolling.
constexpr double kTurnCycleSeconds = 10.0;

double Since(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }
}  // namespace

BotDriver::BotDriver(const DriverPlan& plan) {
  const auto start = Clock::now();
  for (int t = 0; t < plan.threads; ++t) threads.push_back(std::make_unique<BotThread>(start, phase));
  const double cycleSeconds =
      plan.model ? static_cast<double>(plan.model->Frames()) / TrafficModel::kFramesPerSecond : kTurnCycleSeconds;
  std::size_t next = 0;
  for (int room = plan.index; room < plan.rooms; room += plan.processes) {
    BotPlan creator{.url = plan.servers[static_cast<std::size_t>(room) % plan.servers.size()],
                    .lobby = plan.lobbyPrefix + std::to_string(room),
                    .creates = true,
                    .phaseSeconds = cycleSeconds * room / plan.rooms,
                    .model = plan.model};
    BotPlan joiner = creator;
    joiner.creates = false;
    if (plan.crossNodes) joiner.url = plan.servers[static_cast<std::size_t>(room + 1) % plan.servers.size()];
    threads[next++ % threads.size()]->AddRoom(creator, joiner);
    clients += 2;
  }
  for (auto& worker : threads) worker->Start();
}

int BotDriver::Sum(std::atomic<int> ThreadTally::*field) const {
  int sum = 0;
  for (const auto& worker : threads) sum += (worker->Tally().*field).load();
  return sum;
}

void BotDriver::Ramp() {
  const auto start = Clock::now();
  auto lastProgress = start;
  for (int settled = 0, last = -1;
       settled < clients && Since(lastProgress) < kStallSeconds && Since(start) < kRampLimitSeconds;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    settled = Sum(&ThreadTally::paired) + Sum(&ThreadTally::failed);
    if (settled != last) lastProgress = Clock::now();
    last = settled;
  }
}

DriverOutcome BotDriver::Finish() {
  phase = BotPhase::Quiet;
  DriverOutcome outcome;
  outcome.paired = Sum(&ThreadTally::paired);
  const auto quietStart = Clock::now();
  while (Sum(&ThreadTally::complete) < outcome.paired / 2 && Since(quietStart) < kArrivalSeconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  for (auto& worker : threads) worker->Stop();
  for (const auto& worker : threads) {
    const ThreadTally& tally = worker->Tally();
    outcome.failed += tally.failed;
    outcome.complete += tally.complete;
    outcome.overfilled += tally.overfilled;
    outcome.moved += tally.moved;
    outcome.failedJoins += tally.failedJoins;
    outcome.offeredBatches += worker->MeasuredBatches();
    outcome.offeredBytes += worker->MeasuredBytes();
    outcome.latencies.Merge(worker->Latencies());
  }
  for (const auto& worker : threads) {
    if (const std::string reason = worker->FirstFailure(); !reason.empty()) {
      std::fprintf(stderr, "breakshot-loadtest: %d clients failed; the first: %s\n", outcome.failed, reason.c_str());
      break;
    }
  }
  return outcome;
}

}  // namespace loadtest
