#include "platform/App.hpp"

#include "platform/store/MemoryStore.hpp"
#include "platform/store/SqliteStore.hpp"
#include "platform/store/StorePath.hpp"

namespace platform {

namespace {
std::unique_ptr<KeyValueStore> MakeStore(const AppConfig& config, Log& log) {
  if (config.memoryStore) return std::make_unique<MemoryStore>();
  return std::make_unique<SqliteStore>(StorePath::StoreFile(config.profileDir), log, config.storeSettings);
}

Log& Configured(Log& log, const AppConfig& config) {
  log.SetEcho(config.echoLog);
  return log;
}
}  // namespace

App::App(AppConfig appConfig)
    : config(std::move(appConfig)),
      store(MakeStore(config, Configured(log, config))),
      random(config.seed),
      web(log, !config.headless),
      audio(config.headless, clock, log) {}

App::~App() = default;

void App::StartScene(const std::string& name) {
  sceneManager.LoadScene(name);
  sceneManager.ProcessPendingLoad();
}

void App::Step(double dt) {
  clock.Advance(dt);
  scene.FlushCreated();
  input.BeginFrame();
  pointerRouter.Route();
  network.Dispatch();
  physics.Step(dt);
  scene.RunUpdate();
  scheduler.RunDue();
  scene.RunLateUpdate();
  scene.FlushDestroyed();
  sceneManager.ProcessPendingLoad();
  // Headless runs draw only when a picture is asked for (Renderer::Capture).
  if (renderer.DrawingWanted()) {
    renderer.DrawFrame(scene, {.frameSeconds = dt,
                               .objects = scene.ObjectCount(),
                               .routines = scheduler.Count(),
                               .contacts = static_cast<std::size_t>(physics.DebugInfo().contacts)});
  }
}

}  // namespace platform
