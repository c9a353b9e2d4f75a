/*
 * Builds one device's services from its config and drives them frame by frame. PumpWindow turns
 * window changes into the background and foreground calls, and the background flag they set
 * decides whether Step runs and draws. The scene sees a frame as input, network messages, physics,
 * then its updates, and scene changes wait until the end.
 */
#include "platform/App.hpp"

#include "platform/render/Camera.hpp"
#include "platform/store/MemoryStore.hpp"
#include "platform/store/SqliteStore.hpp"
#include "platform/store/StorePath.hpp"

namespace platform {

namespace {
std::unique_ptr<KeyValueStore> MakeStore(const AppConfig& config, Log& log) {
  if (config.memoryStore) return std::make_unique<MemoryStore>();
  return std::make_unique<SqliteStore>(StorePath::StoreFile(config.profileDir), log, config.storeSettings);
}

// Called inside the store's initialiser so that the echo setting is in force before the store can
// log.
Log& Configured(Log& log, const AppConfig& config) {
  log.SetEcho(config.echoLog);
  return log;
}
}  // namespace

// Members initialise in declaration order, so config is filled first and the others read the
// member, not the moved-from argument.
App::App(AppConfig appConfig)
    : config(std::move(appConfig)),
      store(MakeStore(config, Configured(log, config))),
      random(config.seed),
      web(log, !config.headless),
      audio(config.headless, clock, log) {}

App::~App() = default;

void App::StartScene(const std::string& name) {
  sceneManager.LoadScene(name);
  // Processed here because a requested load otherwise waits for the end of a Step.
  sceneManager.ProcessPendingLoad();
}

bool App::PumpWindow(int waitMs) {
  const bool open = renderer.PumpEvents(waitMs);
  // Empty means no change since the last look, which differs from a change to false.
  if (const std::optional<bool> away = renderer.TakeBackgroundChange()) {
    if (*away)
      EnterBackground();
    else
      EnterForeground();
  }
  return open;
}

void App::EnterBackground() {
  // Repeated notices return here, so suspend and resume stay paired.
  if (background) return;
  background = true;
  input.ForgetFingers();
  audio.Backend().SuspendAll();
  store->Suspend();
  log.Info("App: in the background");
}

void App::EnterForeground() {
  if (!background) return;
  background = false;
  // The store reopens before the sound resumes and before the next Step can use it.
  store->Resume();
  audio.Backend().ResumeAll();
  log.Info("App: back in the foreground");
}

void App::Step(double dt) {
  if (background && !RunsInBackground()) return;
  clock.Advance(dt);
  scene.FlushCreated();
  input.BeginFrame();
  // The world is seen on this device's screen, whatever its shape.
  if (Camera* camera = Camera::Main(scene)) camera->screenSize = input.ScreenSize();
  pointerRouter.Route();
  // Messages come before physics, so a velocity set by one takes effect in this same frame.
  network.Dispatch();
  physics.Step(dt);
  scene.RunUpdate();
  scheduler.RunDue();
  scene.RunLateUpdate();
  // Destroyed objects go before a pending scene load, after both update passes have finished with
  // them.
  scene.FlushDestroyed();
  sceneManager.ProcessPendingLoad();
  traffic.Sample(network.Counters(), network.RoundTripSeconds(), clock.Now());
  // Headless runs draw only when a picture is asked for (Renderer::Capture).
  if (renderer.DrawingWanted() && !background) {
    renderer.DrawFrame(scene, {.clockSeconds = clock.Now(),
                               .frameSeconds = dt,
                               .objects = scene.ObjectCount(),
                               .routines = scheduler.Count(),
                               .contacts = static_cast<std::size_t>(physics.DebugInfo().contacts),
                               .network = traffic.Rates()});
  }
}

}  // namespace platform
