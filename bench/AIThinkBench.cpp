// The computer's thinking time: CPU of one core per decision at each level, over a fixed set of
// positions (the break, table positions from full to nearly cleared, ball in hand), with the
// median and the worst decision of the set.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "ai/ComputerPlanner.hpp"
#include "platform/physics/TableGeometry.hpp"

namespace {

using G = platform::TableGeometry;
using glm::dvec2;

// Reads the calling thread's CPU clock, so time spent waiting or preempted is left out, and so is
// work done on other threads. Seconds and nanoseconds both become milliseconds: 2 s and
// 500,000,000 ns give 2500.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

ai::TableState Empty() {
  ai::TableState state;
  state.placeMin = {G::kCentreMinX, G::kCentreMinZ};
  state.placeMax = {G::kCentreMaxX, G::kCentreMaxZ};
  return state;
}

// The groups are still open, so the fourteen or so object balls need no split between players:
// every spot but index 4, the black, is marked as the shooter's own.
ai::TableState Rack() {
  ai::TableState state = Empty();
  state.groupsOpen = true;
  state.balls.push_back({{G::kHeadSpotX, G::kSpotZ}, ai::BallRole::Cue});
  const auto spots = G::RackSpots();
  for (std::size_t i = 0; i < spots.size(); ++i)
    state.balls.push_back({{spots[i].x, spots[i].z}, i == 4 ? ai::BallRole::Black : ai::BallRole::Own});
  return state;
}

// Balls dropped at random on free cloth: `own` of the shooter's, `other` of the opponent's.
ai::TableState Scattered(std::mt19937& random, int own, int other, bool inHand) {
  // With own == 0 the shooter has only the black left, which is what onBlack records.
  ai::TableState state = Empty();
  state.ballInHand = inHand;
  state.onBlack = own == 0;
  std::uniform_real_distribution<double> x(G::kCentreMinX, G::kCentreMaxX);
  std::uniform_real_distribution<double> z(G::kCentreMinZ, G::kCentreMaxZ);
  // Draws centres until one lies more than 0.32 from every ball already placed. Nothing limits the
  // attempts, so the ball counts must leave room on the table.
  auto place = [&](ai::BallRole role) {
    for (;;) {
      const dvec2 at{x(random), z(random)};
      const bool free = std::all_of(state.balls.begin(), state.balls.end(),
                                    [&](const ai::PlanBall& b) { return glm::length(b.position - at) > 0.32; });
      if (free) return state.balls.push_back({at, role});
    }
  };
  // The cue ball goes first, as in the rack; with no balls down yet, its first draw is accepted.
  place(ai::BallRole::Cue);
  place(ai::BallRole::Black);
  for (int i = 0; i < own; ++i) place(ai::BallRole::Own);
  for (int i = 0; i < other; ++i) place(ai::BallRole::Other);
  return state;
}

// One generator with a fixed seed feeds all the positions, so each run times the same set; adding
// or reordering a call changes the layouts after it. The set holds the rack plus three layouts for
// each own count from 7 to 0: 1 + 8 * 3 = 25.
std::vector<ai::TableState> Positions() {
  std::mt19937 random(2026);
  std::vector<ai::TableState> positions{Rack()};
  for (int own = 7; own >= 0; --own) {
    positions.push_back(Scattered(random, own, 7, false));
    positions.push_back(Scattered(random, own, std::max(own - 2, 1), false));
    positions.push_back(Scattered(random, own, 5, true));
  }
  return positions;
}

void BM_AIThink(benchmark::State& state) {
  const auto level = static_cast<ai::AILevel>(state.range(0));
  const std::vector<ai::TableState> positions = Positions();
  // Collects the times of all iterations, so the figures below cover 3 * 25 = 75 decisions.
  std::vector<double> times;
  double simulations = 0.0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const double start = ThreadCpuMs();
      // The planner is built afresh inside the timed span, and its second argument depends only on
      // the position, so every iteration repeats the same calls.
      const ai::PlannedShot plan = ai::ComputerPlanner(level, i + 1).Plan(positions[i]);
      times.push_back(ThreadCpuMs() - start);
      simulations += plan.simulations;
      benchmark::DoNotOptimize(plan.played.heading);
    }
  }
  // The median and the worst time are read by index, so the sort must come first: of 75 times, the
  // median is entry 37.
  std::sort(times.begin(), times.end());
  const double decisions = static_cast<double>(times.size());
  // Divided by the iterations, this is the size of the set, 75 / 3 = 25, not the total.
  state.counters["decisions"] = benchmark::Counter(decisions / static_cast<double>(state.iterations()));
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["worst_ms"] = times.back();
  state.counters["mean_ms"] = std::accumulate(times.begin(), times.end(), 0.0) / decisions;
  state.counters["runs_per_decision"] = simulations / decisions;
  state.SetLabel(ai::AILevels::Name(level));
}
// The range is the level, cast to AILevel in the benchmark.
BENCHMARK(BM_AIThink)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
