// The break's figures under a level's noise, on the solver from the game's break position: how
// often the cue ball goes down, balls potted a break, breaks that pot, object balls that reach a
// cushion and the black down, with the pocket the cue ball fell into; and, for the solver, breaks
// that lost a ball through a cushion and breaks with an instant whose events ran past the solver's
// cap. The solver is deterministic, so a level, a shot and a set of seeds always give the same
// figures.
//
//   BreakSearch [-jN] planner LEVEL BREAKS
//       the planner's own break as the level plays it (seeds 1..BREAKS of its hand)
//   BreakSearch [-jN] scan LEVEL BREAKS SPEED DMIN DMAX DSTEP XMIN XMAX YMIN YMAX TSTEP [SEED]
//       fixed breaks over a grid: heading off the apex's centre in degrees, tip side and height;
//       SPEED a share of the top speed; each cell over seeds SEED..SEED+BREAKS-1 (default 1)
//
// LEVEL is 1-3 (Medium, Hard, Pro); -jN runs N threads (default 1).
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ai/AILevels.hpp"
#include "ai/ComputerPlanner.hpp"
#include "ai/ShotNoise.hpp"
#include "ai/ShotSimulator.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/physics/solver/BilliardsSolver.hpp"
#include "platform/physics/solver/CueStrike.hpp"
#include "support/BreakRack.hpp"

namespace {

constexpr double kRadius = 0.15;
constexpr int kPockets = 6;

struct Figures {
  int breaks = 0;
  int scratches = 0;
  int potted = 0;
  int breaksThatPot = 0;
  int black = 0;
  int cushioned = 0;
  int leftTable = 0;
  int capped = 0;
  std::array<int, kPockets> cuePockets{};

  void Add(const Figures& other) {
    breaks += other.breaks;
    scratches += other.scratches;
    potted += other.potted;
    breaksThatPot += other.breaksThatPot;
    black += other.black;
    cushioned += other.cushioned;
    leftTable += other.leftTable;
    capped += other.capped;
    for (int i = 0; i < kPockets; ++i) cuePockets[i] += other.cuePockets[i];
  }
};

// Past a nose line and not in a pocket: through a cushion.
bool OffTable(const platform::SolverBall& ball) {
  using G = platform::TableGeometry;
  return !ball.InPocket() && (std::abs(ball.position.x) > G::kHalfLength || std::abs(ball.position.z) > G::kHalfWidth);
}

// One break played to rest with the planner's limits (ShotSimulator's longest shot and segments).
Figures Play(const ai::TableState& rack, const platform::Shot& shot) {
  platform::BilliardsSolver solver;
  for (const ai::PlanBall& ball : rack.balls) {
    platform::SolverBall solverBall;
    solverBall.position = {ball.position.x, kRadius, ball.position.y};
    solverBall.radius = kRadius;
    solver.AddBall(solverBall);
  }
  const int cue = rack.CueIndex();
  const platform::StrikeResult struck = platform::CueStrike(kRadius).Strike(shot);
  solver.Edit(cue).velocity = struck.velocity;
  solver.Edit(cue).angularVelocity = struck.angularVelocity;
  solver.Reclassify(cue);
  const int steps = static_cast<int>(ai::ShotSimulator::kLongestShot / platform::BilliardsSolver::kStep);
  std::set<int> cushioned;
  for (int step = 0; step < steps && !solver.AtRest() && solver.Stats().segments < 6000; ++step) {
    solver.Step();
    for (const platform::SolverImpact& impact : solver.Impacts())
      if (impact.b < 0 && impact.a != cue) cushioned.insert(impact.a);
    solver.ClearImpacts();
  }
  Figures figures;
  figures.breaks = 1;
  for (int i = 0; i < solver.BallCount(); ++i) {
    if (i == cue || !solver.Ball(i).InPocket()) continue;
    ++figures.potted;
    figures.black += rack.balls[static_cast<std::size_t>(i)].role == ai::BallRole::Black;
  }
  if (solver.Ball(cue).InPocket()) {
    figures.scratches = 1;
    figures.cuePockets[static_cast<std::size_t>(solver.Ball(cue).pocket - 1)] = 1;
  }
  figures.breaksThatPot = figures.potted > 0;
  figures.capped = solver.Stats().cappedInstants > 0;
  for (int i = 0; i < solver.BallCount(); ++i) figures.leftTable |= OffTable(solver.Ball(i)) ? 1 : 0;
  figures.cushioned = static_cast<int>(cushioned.size());
  return figures;
}

// Breaks 0..count-1 spread over the threads, each thread adding up its own.
Figures Many(int threads, int count, const std::function<Figures(int)>& one) {
  std::vector<Figures> parts(static_cast<std::size_t>(threads));
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      for (int k = t; k < count; k += threads) parts[static_cast<std::size_t>(t)].Add(one(k));
    });
  for (std::thread& thread : pool) thread.join();
  Figures all;
  for (const Figures& part : parts) all.Add(part);
  return all;
}

void Print(const std::string& label, const Figures& f) {
  const double n = f.breaks;
  std::printf(
      "%s breaks=%d scratch=%.1f%% potted=%.2f pots=%.1f%% cushion=%.1f black=%.1f%% left=%d capped=%d cue-pockets=",
      label.c_str(), f.breaks, 100.0 * f.scratches / n, f.potted / n, 100.0 * f.breaksThatPot / n, f.cushioned / n,
      100.0 * f.black / n, f.leftTable, f.capped);
  for (int i = 0; i < kPockets; ++i) std::printf(i ? ",%d" : "%d", f.cuePockets[static_cast<std::size_t>(i)]);
  std::printf("\n");
  std::fflush(stdout);
}

double Heading(const ai::TableState& rack) {
  const glm::dvec2 toApex =
      rack.balls.front().position - rack.balls[static_cast<std::size_t>(rack.CueIndex())].position;
  return std::atan2(toApex.y, toApex.x);
}

int Planner(int threads, ai::AILevel level, int breaks) {
  const ai::TableState rack = testing_support::BreakRack();
  const ai::LevelSettings settings = ai::AILevels::Settings(level);
  const ai::Shot meant = ai::ComputerPlanner(level, 1).Plan(rack).meant;
  const Figures figures = Many(threads, breaks, [&](int k) {
    ai::ShotNoise hand(static_cast<std::uint64_t>(k + 1));
    return Play(rack, hand.Perturb(meant, settings));
  });
  char label[128];
  std::snprintf(label, sizeof label, "%s off=%+.3f tip=(%+.2f,%+.2f) speed=%.1f", ai::AILevels::Name(level),
                (meant.heading - Heading(rack)) * 180.0 / std::numbers::pi, meant.tipX, meant.tipY, meant.speed);
  Print(label, figures);
  return 0;
}

int Scan(int threads, ai::AILevel level, int breaks, char** a, int extra) {
  const ai::TableState rack = testing_support::BreakRack();
  const ai::LevelSettings settings = ai::AILevels::Settings(level);
  const double speed = std::atof(a[0]) * ai::Shot::kMaxSpeed;
  const double dMin = std::atof(a[1]), dMax = std::atof(a[2]), dStep = std::atof(a[3]);
  const double xMin = std::atof(a[4]), xMax = std::atof(a[5]), yMin = std::atof(a[6]), yMax = std::atof(a[7]);
  const double tipStep = std::atof(a[8]);
  const std::uint64_t firstSeed = extra > 9 ? std::strtoull(a[9], nullptr, 10) : 1;
  const platform::CueStrike strike(kRadius);
  for (double d = dMin; d <= dMax + 1e-9; d += dStep)
    for (double y = yMin; y <= yMax + 1e-9; y += tipStep)
      for (double x = xMin; x <= xMax + 1e-9; x += tipStep) {
        const double tipX = std::abs(x) < 1e-9 ? 0.0 : x, tipY = std::abs(y) < 1e-9 ? 0.0 : y;
        if (tipX * tipX + tipY * tipY > ai::Shot::kMiscue * ai::Shot::kMiscue + 1e-9) continue;
        // The cue turned back by the side's squirt, as the planner does for position.
        const ai::Shot meant{.heading = Heading(rack) + d * std::numbers::pi / 180.0 - strike.SquirtAngle(tipX),
                             .speed = speed,
                             .tipX = tipX,
                             .tipY = tipY};
        const Figures figures = Many(threads, breaks, [&](int k) {
          ai::ShotNoise hand(firstSeed + static_cast<std::uint64_t>(k));
          return Play(rack, hand.Perturb(meant, settings));
        });
        char label[96];
        std::snprintf(label, sizeof label, "%s off=%+.3f tip=(%+.2f,%+.2f) speed=%.1f", ai::AILevels::Name(level), d,
                      tipX, tipY, speed);
        Print(label, figures);
      }
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: BreakSearch [-jN] planner LEVEL BREAKS\n"
               "       BreakSearch [-jN] scan LEVEL BREAKS SPEED DMIN DMAX DSTEP XMIN XMAX YMIN YMAX TSTEP [SEED]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int threads = 1;
  int first = 1;
  if (argc > 1 && std::string(argv[1]).starts_with("-j")) {
    threads = std::max(1, std::atoi(argv[1] + 2));
    first = 2;
  }
  if (argc - first < 3) return Usage();
  const std::string mode = argv[first];
  const std::optional<ai::AILevel> level = ai::AILevels::FromIndex(std::atoi(argv[first + 1]));
  const int breaks = std::atoi(argv[first + 2]);
  if (!level || !ai::AILevels::Plans(*level) || breaks <= 0) return Usage();
  if (mode == "planner") return Planner(threads, *level, breaks);
  if (mode == "scan" && argc - first - 3 >= 9) return Scan(threads, *level, breaks, argv + first + 3, argc - first - 3);
  return Usage();
}
