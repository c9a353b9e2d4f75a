// Getting back in and settling, measured.
// BM_ReconnectToPlay: two devices and the room service in one process over loopback, the match
// started; one device's link is cut and the service is in reach again at once. The time (wall
// clock, manual) runs from the cut through the first successful reconnection to play resuming:
// the device back in its seat with the match's state, the other no longer counting down, the
// player with the turn free to shoot. Also reported: the frames of the devices' clock from the
// cut to the seat taken back, and from then to play resuming (the state comes with the seat).
// BM_OutcomeRecord: one match's outcome written to the outcome file (both seats, one synchronous
// commit), and the file's bytes per recorded match.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>

#include "platform/net/NetworkClient.hpp"
#include "platform/records/OutcomeFile.hpp"
#include "support/OnlineRig.hpp"
#include "support/TestDevice.hpp"

namespace {

using online_testing::OnlineRig;

void BM_ReconnectToPlay(benchmark::State& state) {
  double framesToSeat = 0.0;
  double frames = 0.0;
  for (auto _ : state) {
    OnlineRig rig(1);
    if (!rig.SeatBoth()) return state.SkipWithError("the match did not start");
    rig.RunSeconds(0.5);
    const std::size_t cut = rig.DeviceOf(2);
    const std::size_t other = rig.DeviceOf(1);
    const auto cutAt = std::chrono::steady_clock::now();
    rig.Device(cut).Network().CutLink(0.0);
    int away = 0;
    if (!rig.RunUntil([&] { return rig.Device(cut).Network().Rejoining(); }, 60) ||
        !rig.RunUntil([&] { return ++away, !rig.Device(cut).Network().Rejoining(); }, 600)) {
      return state.SkipWithError("the seat was not taken back");
    }
    framesToSeat += away - 1;
    int waited = 0;
    const bool resumed = rig.RunUntil(
        [&] {
          ++waited;
          return !rig.Manager(cut)->Waiting() && !rig.Manager(other)->Waiting() && rig.Manager(other)->LocalHasTurn();
        },
        600);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - cutAt).count();
    if (!resumed) return state.SkipWithError("play did not resume");
    state.SetIterationTime(seconds);
    frames += waited - 1;
  }
  state.counters["frames_to_seat"] = benchmark::Counter(framesToSeat, benchmark::Counter::kAvgIterations);
  state.counters["frames_seat_to_play"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReconnectToPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OutcomeRecord(benchmark::State& state) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("breakshot-outcome-bench-" + std::to_string(::getpid()) + ".sqlite");
  const auto remove = [&] {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  };
  remove();
  platform::Log log;
  double matches = 0.0;
  {
    platform::OutcomeFile file(path, log);
    std::uint64_t serial = 0;
    for (auto _ : state) {
      const std::string number = std::to_string(++serial);
      const std::array<platform::SeatOutcome, 2> match{
          {{"ann-" + number, platform::SettleResult::Won}, {"bob-" + number, platform::SettleResult::Lost}}};
      if (!file.Record(match, 1.8e9)) return state.SkipWithError("the outcome file refused a record");
      matches += 1.0;
    }
  }
  // Closed, the write-ahead log is folded into the file: what stays is the file.
  state.counters["file_bytes_per_match"] = static_cast<double>(std::filesystem::file_size(path)) / matches;
  state.counters["row_bytes_per_match"] = 2.0 * static_cast<double>(platform::OutcomeFile::RowBytes());
  remove();
}
BENCHMARK(BM_OutcomeRecord)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
