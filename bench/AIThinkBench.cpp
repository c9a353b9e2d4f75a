// The computer's thinking time: CPU of one core per decision at each level, over positions taken
// from real matches (the break, open tables, ball in hand, the black alone): the computer's
// table each time a seat of a match between planning levels started to think. Per position the
// median over the runs; reported are the slowest position's median, the median and the mean.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "ai/ComputerPlanner.hpp"
#include "match/MatchBoard.hpp"
#include "offline/AutoplaySession.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/TableSnapshot.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "support/LevelMatch.hpp"
#include "support/TestDevice.hpp"

namespace {

constexpr std::size_t kPositions = 80;
constexpr double kMatchLimitSeconds = 1800.0;

// Reads the calling thread's CPU clock, so time spent waiting or preempted is left out, and so is
// work done on other threads. Seconds and nanoseconds both become milliseconds: 2 s and
// 500,000,000 ns give 2500.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// One headless match, Pro in the bot's seat against `computer`: every table a seat thinks over.
void CollectFromMatch(std::uint64_t seed, ai::AILevel computer, std::vector<ai::TableState>& into) {
  platform::App app(testing_support::SeededConfig(seed));
  testing_support::StartLevelMatch(app, ai::AILevel::Pro, computer);
  const auto& session = app.Context().Get<offline::AutoplaySession>();
  std::vector<bool> thinking(2, false);
  for (double t = 0.0; t < kMatchLimitSeconds && session.reports.empty(); t += testing_support::kFrame) {
    app.Step(testing_support::kFrame);
    platform::Scene& scene = app.GetScene();
    const auto* launcher = scene.FindObjectOfType<offline::WhiteBallLauncherAI>();
    for (const offline::PlayerAI* seat : scene.FindObjectsOfType<offline::PlayerAI>()) {
      const auto slot = static_cast<std::size_t>(seat->isLocal ? 0 : 1);
      if (seat->calculatingLaunch && !thinking[slot] && launcher)
        into.push_back(
            offline::TableSnapshot::Take(scene, match::MatchBoard::Of(scene).state, seat->id, launcher->Bounds()));
      thinking[slot] = seat->calculatingLaunch;
    }
  }
}

const std::vector<ai::TableState>& Positions() {
  static const std::vector<ai::TableState> positions = [] {
    std::vector<ai::TableState> collected;
    for (std::uint64_t seed = 1; collected.size() < kPositions && seed < 40; ++seed)
      CollectFromMatch(seed, seed % 2 ? ai::AILevel::Medium : ai::AILevel::Hard, collected);
    collected.resize(std::min(collected.size(), kPositions));
    return collected;
  }();
  return positions;
}

void BM_AIThink(benchmark::State& state) {
  const auto level = static_cast<ai::AILevel>(state.range(0));
  const std::vector<ai::TableState>& positions = Positions();
  std::vector<std::vector<double>> times(positions.size());
  double simulations = 0.0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const double start = ThreadCpuMs();
      const ai::PlannedShot plan = ai::ComputerPlanner(level, i + 1).Plan(positions[i]);
      times[i].push_back(ThreadCpuMs() - start);
      simulations += plan.simulations;
      benchmark::DoNotOptimize(plan.played.heading);
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& runs : times) {
    std::sort(runs.begin(), runs.end());
    medians.push_back(runs[runs.size() / 2]);
  }
  std::sort(medians.begin(), medians.end());
  const double decisions = static_cast<double>(positions.size());
  const auto inHand =
      std::count_if(positions.begin(), positions.end(), [](const ai::TableState& p) { return p.ballInHand; });
  state.counters["positions"] = decisions;
  state.counters["in_hand"] = static_cast<double>(inHand);
  state.counters["median_ms"] = medians[medians.size() / 2];
  state.counters["slowest_ms"] = medians.back();
  state.counters["mean_ms"] = std::accumulate(medians.begin(), medians.end(), 0.0) / decisions;
  state.counters["runs_per_decision"] = simulations / decisions / static_cast<double>(state.iterations());
  state.SetLabel(ai::AILevels::Name(level));
}
BENCHMARK(BM_AIThink)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
