// A whole match against the computer, headless on the virtual clock: the autoplay bot plays the
// human seat through the pointer from the break to the black. Reports the frames and shots of
// the match; the time is the CPU time of the whole match (scene build included).
#include <benchmark/benchmark.h>

#include "economy/SavedData.hpp"
#include "offline/Autoplay.hpp"
#include "offline/AutoplaySession.hpp"
#include "offline/GameManagerAI.hpp"
#include "platform/App.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/TestDevice.hpp"

namespace {

constexpr double kMatchLimitSeconds = 3600.0;

offline::MatchReport PlayMatch(std::uint64_t seed) {
  platform::AppConfig config = testing_support::QuietConfig();
  config.seed = seed;
  platform::App app(config);
  scenes::SceneCatalog::Register(app.Scenes().Table());
  economy::SavedData::SaveUsername(app.Store(), "Bench");
  economy::SavedData::SaveCoins(app.Store(), 1000);
  offline::GameManagerAI::wageAI(app) = 500;
  offline::Autoplay::Install(app);
  app.StartScene("AI");
  offline::AutoplaySession& session = app.Context().Get<offline::AutoplaySession>();
  for (double t = 0.0; t < kMatchLimitSeconds && session.reports.empty(); t += testing_support::kFrame) {
    app.Step(testing_support::kFrame);
  }
  return session.reports.empty() ? offline::MatchReport{.shots = -1} : session.reports.front();
}

void BM_OfflineMatch(benchmark::State& state) {
  const auto seed = static_cast<std::uint64_t>(state.range(0));
  offline::MatchReport report;
  for (auto _ : state) {
    report = PlayMatch(seed);
    benchmark::DoNotOptimize(report);
  }
  if (report.shots < 0) state.SkipWithError("the match did not end");
  state.counters["frames"] = static_cast<double>(report.frames);
  state.counters["shots"] = report.shots;
  state.counters["humanWon"] = report.humanWon ? 1 : 0;
}
BENCHMARK(BM_OfflineMatch)->Arg(1)->Arg(42)->Arg(2026)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
