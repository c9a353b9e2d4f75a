#include "app/Game.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/App.hpp"
#include "scenes/SceneCatalog.hpp"

namespace app {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kDefaultHeadlessFrames = 600;

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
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
  platform::App device({.headless = true,
                        .profileDir = options.profileDir,
                        .seed = options.seed.value_or(1)});
  scenes::SceneCatalog::Register(device.Scenes().Table());
  device.StartScene(options.scene.empty() ? scenes::SceneCatalog::FirstScene() : options.scene);
  const int frames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
  for (int i = 0; i < frames && !device.QuitRequested(); ++i) device.Step(kFrameSeconds);
  return 0;
}

}  // namespace app
