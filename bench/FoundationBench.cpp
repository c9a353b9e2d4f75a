// Frame overhead of the engine core and the cost of the durable store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/App.hpp"
#include "platform/store/SqliteStore.hpp"
#include "support/TestDevice.hpp"

namespace {

// Its turn is scaled by DeltaTime, so a frame of 1/60 s turns the object by 1.5 degrees.
class Spinner : public platform::Component {
 public:
  void Update() override { GetTransform().RotateAround({0, 1, 0}, 90.0f * DeltaTime()); }
};

// Moves in LateUpdate while Spinner turns in Update, so each object gives both passes work on the
// same transform.
class Mover : public platform::Component {
 public:
  void LateUpdate() override { GetTransform().Translate({0.01f * DeltaTime(), 0, 0}); }
};

void BM_Frame200Objects(benchmark::State& state) {
  platform::App app(testing_support::QuietConfig());
  for (int i = 0; i < 200; ++i) {
    platform::GameObject& object = app.GetScene().CreateObject("object");
    object.AddComponent<Spinner>();
    object.AddComponent<Mover>();
  }
  // One step before the timed loop keeps whatever the first frame does only once out of the
  // result.
  app.Step(testing_support::kFrame);
  for (auto _ : state) app.Step(testing_support::kFrame);
  state.counters["objects"] = static_cast<double>(app.GetScene().ObjectCount());
  state.counters["components"] = static_cast<double>(app.GetScene().ComponentCount());
}
BENCHMARK(BM_Frame200Objects);

// The process id keeps runs at the same time apart. The three store benchmarks share this path, so
// each removes the whole directory when it ends and the next starts without its data.
std::filesystem::path BenchStoreFile() {
  return std::filesystem::temp_directory_path() / ("breakshot-bench-" + std::to_string(::getpid())) / "store.sqlite";
}

// What a write costs the frame thread: the store's writer commits it on its own thread.
void BM_StoreWrite(benchmark::State& state) {
  platform::Log log;
  const auto file = BenchStoreFile();
  {
    // The inner braces destroy the store before remove_all deletes the directory it works in.
    platform::SqliteStore store(file, log);
    int coins = 0;
    // Counting up gives each write a value different from the last.
    for (auto _ : state) store.SetInt("COINS", ++coins);
  }
  std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_StoreWrite);

// One write until it is on disk: the writer's transaction with its synchronous commit.
void BM_StoreWriteDurable(benchmark::State& state) {
  platform::Log log;
  const auto file = BenchStoreFile();
  {
    platform::SqliteStore store(file, log);
    int coins = 0;
    for (auto _ : state) {
      store.SetInt("COINS", ++coins);
      // Waiting inside the loop charges each iteration with its own commit; without it this would
      // time the same as BM_StoreWrite.
      store.WaitForWrites();
    }
  }
  std::filesystem::remove_all(file.parent_path());
}
// The commit runs on the writer's thread, so this thread's CPU time would miss the wait; wall time
// includes it.
BENCHMARK(BM_StoreWriteDurable)->UseRealTime();

void BM_StoreRead(benchmark::State& state) {
  platform::Log log;
  const auto file = BenchStoreFile();
  {
    platform::SqliteStore store(file, log);
    // Written before the loop, so each read looks up a key that has been set.
    store.SetInt("COINS", 1200);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("COINS"));
  }
  std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_StoreRead);

}  // namespace

BENCHMARK_MAIN();
