#include "app/Game.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/AutoplayRun.hpp"
#include "app/OnlineAutoplayRun.hpp"
#include "platform/App.hpp"
#include "scenes/SceneCatalog.hpp"
#include "server/EmbeddedServer.hpp"

namespace app {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kDefaultHeadlessFrames = 600;

// BREAKSHOT_SERVER names a room service (ws:// or wss://); without it the game uses the one on
// this machine's local port, starting it in this process when none answers.
void ConfigureNetwork(platform::NetworkClient& network) {
  if (const char* url = std::getenv("BREAKSHOT_SERVER"); url && *url) network.Settings().serverUrl = url;
  network.SetLocalServiceStarter(server::EmbeddedServer::Starter());
}

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Real time in the window, one frame per refresh; a stall never feeds the game a giant step.
void RunWindow(platform::App& device, int frames) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  for (int i = 0; (frames == 0 || i < frames) && !device.QuitRequested(); ++i) {
    if (!device.GetRenderer().PumpEvents()) break;
    const Clock::time_point now = Clock::now();
    const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.001, 0.1);
    last = now;
    device.Step(dt);
  }
}
}  // namespace

int Game::Run(const Options& options) {
  if (!options.headless && !DisplayAvailable()) {
    std::fprintf(stderr,
                 "breakshot: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                 "  Run it under a desktop or xvfb-run, or headless:\n"
                 "  breakshot --headless --frames 600 --screenshot frame.png\n");
    return 1;
  }
  platform::App device({.headless = options.headless,
                        .profileDir = options.profileDir,
                        .memoryStore = AutoplayRun::UsesMemoryStore(options),
                        .seed = options.seed.value_or(1)});
  ConfigureNetwork(device.Network());
  scenes::SceneCatalog::Register(device.Scenes().Table());
  if (options.autoplay && options.online) {
    OnlineAutoplayRun::Prepare(device, options);
  } else if (options.autoplay) {
    AutoplayRun::Prepare(device);
  }
  const std::string firstScene = !options.autoplay ? scenes::SceneCatalog::FirstScene()
                                 : options.online  ? OnlineAutoplayRun::kFirstScene
                                                   : AutoplayRun::kFirstScene;
  device.StartScene(options.scene.empty() ? firstScene : options.scene);
  int status = 0;
  if (!options.headless) {
    if (!device.GetRenderer().OpenWindow()) {
      std::fprintf(stderr, "breakshot: the window cannot be opened (see the log above)\n");
      return 1;
    }
    RunWindow(device, options.frames);
  } else if (options.autoplay && options.online) {
    status = OnlineAutoplayRun::RunHeadless(device, options, stdout);
  } else if (options.autoplay) {
    status = AutoplayRun::RunHeadless(device, options, stdout);
  } else {
    const int frames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
    for (int i = 0; i < frames && !device.QuitRequested(); ++i) device.Step(kFrameSeconds);
  }
  if (!options.screenshot.empty() && !device.GetRenderer().WriteScreenshot(device.GetScene(), options.screenshot)) {
    return 1;
  }
  if (!options.wav.empty() && !device.GetAudio().WriteMixWav(options.wav)) return 1;
  return status;
}

}  // namespace app
