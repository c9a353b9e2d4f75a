#pragma once
// One device: everything it owns hangs off this object, so two devices can share a process.
// A frame runs in a fixed order (see Step); the clock is virtual unless a window drives it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdsClients.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/DeviceContext.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Scheduler.hpp"
#include "platform/input/Input.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/net/TrafficMeter.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/store/SqliteStoreSettings.hpp"
#include "platform/system/LocalDate.hpp"
#include "platform/system/Random.hpp"
#include "platform/system/WebOpener.hpp"
#include "platform/ui/PointerRouter.hpp"

namespace platform {

struct AppConfig {
  // Headless: no window, silent audio, the memory renderer; web addresses are only recorded.
  bool headless = true;
  // Empty: the default profile (see StorePath). Ignored when memoryStore is set.
  std::string profileDir;
  bool memoryStore = false;
  SqliteStoreSettings storeSettings;
  std::uint64_t seed = 1;
  bool echoLog = true;
};

class App {
 public:
  explicit App(AppConfig config = {});
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();

  // Loads the named scene at once (the first scene of a run, or a test's scene).
  void StartScene(const std::string& name);
  // One frame of dt seconds. In the background it does nothing unless RunsInBackground.
  void Step(double dt);

  // Window events into input and the life cycle; false once the window is closed. See
  // Renderer::PumpEvents for waitMs.
  bool PumpWindow(int waitMs = 0);
  // Going to the background (the phone's home key, another app, a minimised window): nothing is
  // drawn, the sound pauses, the store is written and closed, a finger held down is forgotten.
  // Coming back undoes it, and the game goes on where it stood.
  void EnterBackground();
  void EnterForeground();
  bool InBackground() const { return background; }
  // An online match keeps its network and match logic stepping while away, so pings go on and
  // its clocks keep time; everything else stands still.
  bool RunsInBackground() const { return network.InRoom(); }

  const AppConfig& Config() const { return config; }
  Log& GetLog() { return log; }
  Clock& GetClock() { return clock; }
  Scheduler& GetScheduler() { return scheduler; }
  Scene& GetScene() { return scene; }
  SceneManager& Scenes() { return sceneManager; }
  DeviceContext& Context() { return context; }
  KeyValueStore& Store() { return *store; }
  Random& GetRandom() { return random; }
  LocalDate& Date() { return date; }
  WebOpener& Web() { return web; }
  Audio& GetAudio() { return audio; }
  Input& GetInput() { return input; }
  // Where this frame's pointer went: widgets first, then the world under the camera.
  PointerRouter& Pointer() { return pointerRouter; }
  Renderer& GetRenderer() { return renderer; }
  AdsClients& Ads() { return ads; }
  PhysicsWorld& Physics() { return physics; }
  NetworkClient& Network() { return network; }

  void Quit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }

 private:
  AppConfig config;
  Log log;
  Clock clock;
  Input input{log};
  PointerRouter pointerRouter{input, scene, physics};
  Renderer renderer{log, input};
  Scheduler scheduler{clock};
  std::unique_ptr<KeyValueStore> store;
  Random random;
  LocalDate date;
  WebOpener web;
  DeviceContext context;
  PhysicsWorld physics{log};
  Audio audio;
  AdsClients ads{scene, clock, log};
  // Declared last so its objects go before the services they use.
  Scene scene{*this,
              {.input = input,
               .pointer = pointerRouter,
               .physics = physics,
               .renderer = renderer,
               .audio = audio,
               .network = network},
              clock,
              scheduler,
              log};
  SceneManager sceneManager{scene, log};
  // Goes before the scene and its manager, which it listens to.
  NetworkClient network{scene, sceneManager, log, clock};
  TrafficMeter traffic;
  bool quitRequested = false;
  bool background = false;
};

}  // namespace platform
