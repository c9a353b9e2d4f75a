// The billiards solver's speed: a break at the top speed to rest (what a computer opponent pays per trial
// shot), one ball rolling for a simulated second, and one cushion impact integrated over its
// contact.
#include <benchmark/benchmark.h>

#include "physics/ShotRig.hpp"
#include "platform/App.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/solver/CushionImpact.hpp"
#include "platform/physics/solver/Shot.hpp"
#include "scenes/TablePiece.hpp"
#include "support/TestDevice.hpp"

namespace {

using physics_test::BilliardsSolver;

constexpr double kFrame = 1.0 / 60.0;

// Each iteration plays a new solver to rest and adds its statistics to the totals, which the
// counters then divide by the number of iterations.
void BM_BreakToRest(benchmark::State& state) {
  platform::SolverStats totals;
  double simulated = 0.0;
  for (auto _ : state) {
    BilliardsSolver solver = physics_test::Break(platform::Shot::kMaxSpeed, 0.013);
    double t = 0.0;
    // The limit of 20 simulated seconds, about 1200 frames, ends the loop even if a ball never
    // comes to rest.
    while (!solver.AtRest() && t < 20.0) {
      solver.Advance(kFrame);
      t += kFrame;
    }
    benchmark::DoNotOptimize(solver.Ball(0).position);
    const platform::SolverStats& s = solver.Stats();
    totals.segments += s.segments;
    totals.ballImpacts += s.ballImpacts;
    totals.cushionImpacts += s.cushionImpacts;
    totals.stateChanges += s.stateChanges;
    // Time grows in whole frames, so rest is rounded up: a break that stops at 10.005 s counts as
    // 601 frames, about 10.017 s.
    simulated += t;
  }
  const auto perRun = benchmark::Counter::kAvgIterations;
  state.counters["plans"] = benchmark::Counter(static_cast<double>(totals.segments), perRun);
  state.counters["ball_impacts"] = benchmark::Counter(static_cast<double>(totals.ballImpacts), perRun);
  state.counters["cushion_impacts"] = benchmark::Counter(static_cast<double>(totals.cushionImpacts), perRun);
  state.counters["state_changes"] = benchmark::Counter(static_cast<double>(totals.stateChanges), perRun);
  state.counters["simulated_s"] = benchmark::Counter(simulated, perRun);
}
BENCHMARK(BM_BreakToRest)->Unit(benchmark::kMicrosecond);

// Sixty steps of 1/60 s make the simulated second. The solver is new in each iteration, so its
// segment count starts afresh and can simply be added up.
void BM_RollingSecond(benchmark::State& state) {
  std::uint64_t segments = 0;
  for (auto _ : state) {
    BilliardsSolver solver;
    solver.AddBall(physics_test::Rolling({-4.0, 0.0, 0.5}, {1.5, 0.0, 0.7}));
    for (int frame = 0; frame < 60; ++frame) solver.Advance(kFrame);
    benchmark::DoNotOptimize(solver.Ball(0).position);
    segments += solver.Stats().segments;
  }
  state.counters["plans"] = benchmark::Counter(static_cast<double>(segments), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RollingSecond)->Unit(benchmark::kMicrosecond);

void BM_CushionImpact(benchmark::State& state) {
  // Built once outside the loop, so only resolving the impact and setting up the ball are timed.
  const platform::CushionImpact cushion{platform::BallPhysics{}};
  // Equal x and z parts meet the cushion at 45 degrees to its normal, at a speed of about 5.23
  // (3.7 times the root of 2). The normal passed below points to -z, against the ball's motion.
  const glm::dvec3 v{3.7, 0.0, 3.7};
  for (auto _ : state) {
    // A new ball for each pass, so every impact starts from the same state whatever the last one
    // left behind.
    platform::SolverBall ball = physics_test::Rolling({0.0, 0.0, 0.0}, v);
    benchmark::DoNotOptimize(cushion.Resolve(ball, {0.0, 0.0, -1.0}));
    benchmark::DoNotOptimize(ball.velocity);
  }
}
BENCHMARK(BM_CushionImpact)->Unit(benchmark::kMicrosecond);

// The whole component path: the table piece on a device, a break played out in 60 Hz frames
// until every ball is still (contacts, volumes and transforms included).
void BM_TableBreakOnDevice(benchmark::State& state) {
  double frames = 0.0;
  for (auto _ : state) {
    // The app and the table are built inside the timed loop, so their construction is part of the
    // result.
    platform::App app(testing_support::QuietConfig());
    const scenes::TableParts parts = scenes::TablePiece::Build(app.GetScene());
    platform::GameObject& cue = *parts.cueBall;
    const platform::Vec3 aim = parts.balls[0].object->GetTransform().Position() - cue.GetTransform().Position();
    // The small z offset turns the shot slightly off the line to the first ball. It is added
    // before normalizing, so the speed stays the top speed.
    cue.GetComponent<platform::Rigidbody>()->SetVelocity(glm::normalize(aim + platform::Vec3(0, 0, 0.01f)) *
                                                         static_cast<float>(platform::Shot::kMaxSpeed));
    app.Step(kFrame);
    // Starts at 1 to count the step just taken. If everything is still after the loop's first
    // step, frame ends at 2, the number of steps run; the limit is 1200, or 20 s.
    int frame = 1;
    for (bool moving = true; moving && frame < 1200; ++frame) {
      app.Step(kFrame);
      moving = false;
      for (const scenes::TableBall& ball : parts.balls) {
        const auto* body = ball.object ? ball.object->GetComponent<platform::Rigidbody>() : nullptr;
        // Still means a velocity of exactly zero, with no tolerance. A ball without an object or a
        // body counts as still, so it can't hold up the end of the loop.
        moving = moving || (body && body->Velocity() != platform::Vec3(0.0f));
      }
    }
    frames += frame;
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TableBreakOnDevice)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
