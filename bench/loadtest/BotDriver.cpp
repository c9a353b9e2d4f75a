#include "loadtest/BotDriver.hpp"

#include <cstdio>
#include <thread>

namespace loadtest {

namespace {
using Clock = TickSchedule::Clock;
constexpr double kStallSeconds = 8.0;
constexpr double kRampLimitSeconds = 240.0;
constexpr double kArrivalSeconds = 5.0;
// Four tallies in a row without a new arrival.
constexpr double kSettleSeconds = 1.0;
// The every-frame traffic's turn cycle: seven seconds of aiming, three of rolling.
constexpr double kTurnCycleSeconds = 10.0;
constexpr int kGameLobbies = 3;

double Since(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Refereed rooms meet in the game's lobbies ("Lobby1" to "Lobby3"), where the service makes a
// room for two a match room.
std::string LobbyOf(const DriverPlan& plan, int room) {
  if (plan.refereed) return "Lobby" + std::to_string(room % kGameLobbies + 1);
  return plan.lobbyPrefix + std::to_string(plan.lobbies > 0 ? room % plan.lobbies : room);
}
}  // namespace

BotDriver::BotDriver(const DriverPlan& plan) {
  const auto start = Clock::now();
  for (int t = 0; t < plan.threads; ++t) threads.push_back(std::make_unique<BotThread>(start, phase));
  const double cycleSeconds =
      plan.model ? static_cast<double>(plan.model->Frames()) / TrafficModel::kFramesPerSecond : kTurnCycleSeconds;
  std::size_t next = 0;
  for (int room = plan.index; room < plan.rooms; room += plan.processes) {
    const BotPlan creator{.url = plan.servers[static_cast<std::size_t>(room) % plan.servers.size()],
                          .lobby = LobbyOf(plan, room),
                          .phaseSeconds = cycleSeconds * room / plan.rooms,
                          .model = plan.model,
                          .bare = plan.bare,
                          .refereed = plan.refereed};
    BotPlan joiner = creator;
    if (plan.crossNodes) joiner.url = plan.servers[static_cast<std::size_t>(room + 1) % plan.servers.size()];
    threads[next++ % threads.size()]->AddRoom(creator, joiner);
    clients += 2;
  }
  for (auto& worker : threads) worker->Start();
}

std::uint64_t BotDriver::Received() const {
  std::uint64_t sum = 0;
  for (const auto& worker : threads) sum += worker->Tally().received.load();
  return sum;
}

int BotDriver::Sum(std::atomic<int> ThreadTally::*field) const {
  int sum = 0;
  for (const auto& worker : threads) sum += (worker->Tally().*field).load();
  return sum;
}

TickSchedule::Clock::time_point BotDriver::Ramp() {
  const auto start = Clock::now();
  auto lastProgress = start;
  // Starting from -1 makes the first tally count as progress. The returned time is that of the
  // last change, so the stall wait is not included in it.
  for (int settled = 0, last = -1;
       settled < clients && Since(lastProgress) < kStallSeconds && Since(start) < kRampLimitSeconds;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    settled = Sum(&ThreadTally::paired) + Sum(&ThreadTally::failed);
    if (settled != last) lastProgress = Clock::now();
    last = settled;
  }
  return lastProgress;
}

DriverOutcome BotDriver::Finish() {
  // The seated players are counted before the wait and the stop, so a client lost during either
  // still counts as paired.
  phase = BotPhase::Quiet;
  DriverOutcome outcome;
  outcome.paired = Sum(&ThreadTally::paired);
  // What was sent has arrived once nothing more arrives for a while (or the wait runs out).
  const auto quietStart = Clock::now();
  std::uint64_t last = Received();
  for (auto lastChange = Clock::now(); Since(lastChange) < kSettleSeconds && Since(quietStart) < kArrivalSeconds;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (const std::uint64_t now = Received(); now != last) {
      last = now;
      lastChange = Clock::now();
    }
  }
  // Stop joins the thread, which is what makes the plain, non-atomic data below readable from
  // here.
  for (auto& worker : threads) worker->Stop();
  for (const auto& worker : threads) {
    const ThreadTally& tally = worker->Tally();
    outcome.failed += tally.failed;
    outcome.moved += tally.moved;
    outcome.failedJoins += tally.failedJoins;
    outcome.offeredBatches += worker->MeasuredBatches();
    outcome.offeredBytes += worker->MeasuredBytes();
    outcome.latencies.Merge(worker->Latencies());
    outcome.seats.Merge(worker->Seats());
  }
  // Prints one reason at most, the first found in thread order, which need not be the earliest
  // failure.
  for (const auto& worker : threads) {
    if (const std::string reason = worker->FirstFailure(); !reason.empty()) {
      std::fprintf(stderr, "breakshot-loadtest: %d clients failed; the first: %s\n", outcome.failed, reason.c_str());
      break;
    }
  }
  return outcome;
}

}  // namespace loadtest
