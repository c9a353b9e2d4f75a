#include "app/Game.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/AutoplayRun.hpp"
#include "app/LinkDropper.hpp"
#include "app/OnlineAutoplayRun.hpp"
#include "offline/AutoplaySession.hpp"
#include "offline/LevelChoice.hpp"
#include "platform/App.hpp"
#include "platform/render/Window.hpp"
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

// In the background an online match steps five times a second; anything else only waits for
// the app to come back. A picture that stands still is looked at twice a second (FramePacer),
// and the game steps with it, unless input comes first.
constexpr int kBackgroundWaitMs = 200;
constexpr double kLongestBackgroundStep = 1.0;
constexpr int kIdleWaitMs = static_cast<int>(platform::FramePacer::kIdleSeconds * 1000.0);

// Real time in the window, one frame per refresh; a stall never feeds the game a giant step.
void RunWindow(platform::App& device, int frames) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  int waitMs = 0;
  for (int i = 0; (frames == 0 || i < frames) && !device.QuitRequested(); ++i) {
    if (!device.PumpWindow(device.InBackground() ? kBackgroundWaitMs : waitMs)) break;
    const Clock::time_point now = Clock::now();
    const double longest = device.InBackground() || device.GetRenderer().Idle() ? kLongestBackgroundStep : 0.1;
    const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.001, longest);
    last = now;
    device.Step(dt);
    // A frame that drew nothing did not wait for the display: sleep out the rest of its refresh
    // (or, while the picture stands still, until the next look), waking early for input.
    const double spent = std::chrono::duration<double>(Clock::now() - now).count();
    const platform::Renderer& renderer = device.GetRenderer();
    waitMs = renderer.Presented() ? 0
             : renderer.Idle()    ? kIdleWaitMs
                                  : static_cast<int>((kFrameSeconds - spent) * 1000.0);
  }
}
std::string SceneNames(const platform::SceneTable& table) {
  std::string names;
  for (std::size_t i = 0; i < table.Count(); ++i) names += " \"" + table.NameAt(i) + "\"";
  return names;
}
}  // namespace

int Game::Run(const Options& options) {
  if (!options.headless && !platform::Window::DisplayAvailable()) {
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
  device.GetInput().SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
  device.GetInput().SetSafeArea(options.safeArea);
  scenes::SceneCatalog::Register(device.Scenes().Table());
  device.Context().Get<offline::LevelOverride>().computer = options.aiLevel;
  device.Context().Get<offline::AutoplaySession>().level = options.autoplayLevel;
  if (options.tableGiven) device.Context().Get<offline::AutoplaySession>().table = options.table;
  if (options.dropLinkRate > 0.0) LinkDropper::Install(device, options.dropLinkRate, options.seed.value_or(1));
  if (options.autoplay && options.online) {
    OnlineAutoplayRun::Prepare(device, options);
  } else if (options.autoplay) {
    AutoplayRun::Prepare(device);
  }
  const std::string firstScene = !options.autoplay ? scenes::SceneCatalog::FirstScene()
                                 : options.online  ? OnlineAutoplayRun::kFirstScene
                                                   : AutoplayRun::kFirstScene;
  const std::string& startScene = options.scene.empty() ? firstScene : options.scene;
  if (!device.Scenes().Table().IndexOf(startScene)) {
    std::fprintf(stderr, "breakshot: there is no scene named \"%s\"; the scenes are:%s\n", startScene.c_str(),
                 SceneNames(device.Scenes().Table()).c_str());
    return 2;
  }
  device.StartScene(startScene);
  int status = 0;
  if (!options.headless) {
    if (!device.GetRenderer().OpenWindow({.width = options.width, .height = options.height})) {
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
