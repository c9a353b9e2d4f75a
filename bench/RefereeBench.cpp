// What the room service pays to referee one shot: a break at the top speed played from the rack
// on the solver in the devices' fixed steps (referee::ShotRun, as a worker of the service plays
// it) and judged (referee::ShotJudge), as one match room's first shot is.
#include <benchmark/benchmark.h>

#include "referee/ShotJudge.hpp"
#include "referee/ShotRun.hpp"

namespace {

void BM_RefereeShot(benchmark::State& state) {
  const referee::BallTable rack = referee::BallTable::Opening();
  const platform::Shot breakShot{.heading = 0.002, .speed = platform::Shot::kMaxSpeed};
  const referee::Ruling opening;
  double simulated = 0.0;
  std::uint64_t events = 0;
  for (auto _ : state) {
    const referee::ShotResult result = referee::ShotRun::Play(rack, breakShot);
    const referee::Ruling ruling = referee::ShotJudge::Judge(
        opening, {.shooter = 1, .potted = result.potted, .cueBallPotted = result.cueBallPotted, .callsCount = true});
    benchmark::DoNotOptimize(ruling);
    simulated += result.seconds;
    events += result.events;
  }
  const auto perRun = benchmark::Counter::kAvgIterations;
  state.counters["simulated_s"] = benchmark::Counter(simulated, perRun);
  state.counters["events"] = benchmark::Counter(static_cast<double>(events), perRun);
  state.counters["shots_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RefereeShot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
