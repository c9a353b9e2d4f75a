// A whole online match from scene "Game" (both devices already in the room): two devices and the
// room service in one process, over
// loopback, the autoplay bot in both seats, on the virtual clock with the fixture's delivery delay.
// Reports frames, shots, the room's messages and bytes (both devices to the service) while the
// players aim, while the balls roll and over the match, and how far the follower lags the referee
// at the end of a shot; the time is the CPU time of the whole match (both scene builds included).
// With BS_TRAFFIC_MODEL=FILE it writes the match's traffic, frame by frame, for the load test.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "app/OnlineAutoplay.hpp"
#include "app/OnlineSession.hpp"
#include "platform/net/NetworkClient.hpp"
#include "support/OnlineRig.hpp"
#include "support/TestDevice.hpp"

namespace {

constexpr int kDelayFrames = 3;
constexpr int kMatchLimitFrames = 60 * 60 * 30;

struct Phase {
  double seconds = 0.0;
  double messages = 0.0;
  double bytes = 0.0;
};

struct MatchFigures {
  bool finished = false;
  std::uint64_t frames = 0;
  std::int32_t shots = 0;
  Phase aiming;
  Phase rolling;
  double lagFrames = 0.0;
  std::int32_t lagSamples = 0;
};

class TrafficModel {
 public:
  explicit TrafficModel(bool wanted) {
    const char* path = wanted ? std::getenv("BS_TRAFFIC_MODEL") : nullptr;
    if (path && *path) file = std::fopen(path, "w");
    if (file) std::fprintf(file, "# online match traffic: frame seat messages bytes rolling (60 frames a second)\n");
  }
  ~TrafficModel() {
    if (file) std::fclose(file);
  }
  void Write(std::uint64_t frame, std::int32_t seat, std::uint64_t messages, std::uint64_t bytes, bool rolling) {
    if (file && messages > 0)
      std::fprintf(file, "%llu %d %llu %llu %d\n", static_cast<unsigned long long>(frame), seat,
                   static_cast<unsigned long long>(messages), static_cast<unsigned long long>(bytes), rolling ? 1 : 0);
  }

 private:
  std::FILE* file = nullptr;
};

MatchFigures PlayMatch(bool recordModel) {
  online_testing::OnlineRig rig(kDelayFrames);
  for (std::size_t i = 0; i < 2; ++i) {
    app::OnlineAutoplay::Install(rig.Device(i), 100);
    if (!rig.JoinDirectly(i, true)) return {};
  }
  const auto reports = [&](std::size_t i) { return rig.Device(i).Context().Get<app::OnlineSession>().reports.size(); };
  MatchFigures figures;
  TrafficModel model(recordModel);
  platform::NetworkCounters last[2] = {rig.Device(0).Network().Counters(), rig.Device(1).Network().Counters()};
  bool wasRolling[2] = {false, false};
  std::uint64_t refereeRested = 0;
  for (int frame = 0; frame < kMatchLimitFrames && (reports(0) == 0 || reports(1) == 0); ++frame) {
    rig.Frame();
    online::GameManager* managers[2] = {rig.Manager(0), rig.Manager(1)};
    if (!managers[0] || !managers[1] || !(managers[0]->started || managers[0]->Decided())) {
      for (std::size_t i = 0; i < 2; ++i) last[i] = rig.Device(i).Network().Counters();
      continue;
    }
    ++figures.frames;
    const std::size_t referee = rig.DeviceOf(1);
    const bool rolling = managers[referee]->shotInFlight;
    Phase& phase = rolling ? figures.rolling : figures.aiming;
    phase.seconds += testing_support::kFrame;
    for (std::size_t i = 0; i < 2; ++i) {
      const platform::NetworkCounters now = rig.Device(i).Network().Counters();
      const std::uint64_t messages = now.batchesSent - last[i].batchesSent;
      const std::uint64_t bytes = now.bytesSent - last[i].bytesSent;
      phase.messages += static_cast<double>(messages);
      phase.bytes += static_cast<double>(bytes);
      model.Write(figures.frames, managers[i]->localNumber, messages, bytes, rolling);
      last[i] = now;
      const bool inFlight = managers[i]->shotInFlight;
      if (wasRolling[i] && !inFlight && i == referee) refereeRested = figures.frames;
      if (wasRolling[i] && !inFlight && i != referee && refereeRested > 0) {
        figures.lagFrames += static_cast<double>(figures.frames - refereeRested);
        ++figures.lagSamples;
      }
      wasRolling[i] = inFlight;
    }
  }
  figures.finished = reports(0) == 1 && reports(1) == 1;
  if (figures.finished) figures.shots = rig.Device(0).Context().Get<app::OnlineSession>().reports[0].shots;
  return figures;
}

void BM_OnlineMatch(benchmark::State& state) {
  MatchFigures figures;
  bool first = true;
  for (auto _ : state) {
    figures = PlayMatch(first);
    first = false;
    benchmark::DoNotOptimize(figures);
  }
  if (!figures.finished) state.SkipWithError("the match did not end");
  const Phase whole{figures.aiming.seconds + figures.rolling.seconds,
                    figures.aiming.messages + figures.rolling.messages, figures.aiming.bytes + figures.rolling.bytes};
  const auto perSecond = [](double amount, double seconds) { return seconds > 0.0 ? amount / seconds : 0.0; };
  state.counters["frames"] = static_cast<double>(figures.frames);
  state.counters["shots"] = figures.shots;
  state.counters["match_s"] = whole.seconds;
  state.counters["msgs"] = whole.messages;
  state.counters["bytes"] = whole.bytes;
  state.counters["aim_msg/s"] = perSecond(figures.aiming.messages, figures.aiming.seconds);
  state.counters["aim_B/s"] = perSecond(figures.aiming.bytes, figures.aiming.seconds);
  state.counters["roll_msg/s"] = perSecond(figures.rolling.messages, figures.rolling.seconds);
  state.counters["roll_B/s"] = perSecond(figures.rolling.bytes, figures.rolling.seconds);
  state.counters["match_msg/s"] = perSecond(whole.messages, whole.seconds);
  state.counters["match_B/s"] = perSecond(whole.bytes, whole.seconds);
  state.counters["lag_ms"] =
      figures.lagSamples > 0 ? 1000.0 * testing_support::kFrame * figures.lagFrames / figures.lagSamples : 0.0;
}
BENCHMARK(BM_OnlineMatch)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
