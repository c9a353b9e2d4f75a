// Drawing one frame of the match table headless on one core: the racked table with sixteen balls,
// shadows, cue, aim lines and the match screen, at the desktop's 1280×720 and a phone's 2340×1080;
// and one whole frame of the match against the computer while the player aims.
#include <benchmark/benchmark.h>

#include <cmath>

#include "art/BallRenderer.hpp"
#include "art/GameArt.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/Camera.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/ShowcaseScene.hpp"
#include "support/TestDevice.hpp"

namespace {

struct ShowcaseDevice {
  platform::App app{testing_support::QuietConfig()};
  explicit ShowcaseDevice(platform::Vec2 screen = {1280, 720}) {
    app.GetInput().SetScreenSize(screen);
    art::GameArt::Install(app);
    app.Scenes().Table().Add("Showcase", scenes::ShowcaseScene::Build);
    app.StartScene("Showcase");
    testing_support::RunFor(app, 1.1);
  }
};

// The balls roll every frame, so their shading is redrawn as in play; the table stays cached,
// and what did not change since the last frame is not drawn again.
void BM_DrawTableFrame(benchmark::State& state) {
  ShowcaseDevice device({static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
  platform::Scene& scene = device.app.GetScene();
  std::vector<art::BallRenderer*> balls = scene.FindObjectsOfType<art::BallRenderer>();
  platform::Renderer& renderer = device.app.GetRenderer();
  renderer.DrawFrame(scene);
  for (auto _ : state) {
    for (art::BallRenderer* ball : balls) ball->GetTransform().RotateAround({0, 0, 1}, 3.0f);
    renderer.DrawFrame(scene);
  }
  state.counters["balls"] = static_cast<double>(balls.size());
}
BENCHMARK(BM_DrawTableFrame)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMillisecond);

// The balls rolling across the cloth in every direction, the cue turning: a frame in play, when
// every ball's old and new place are drawn again.
void BM_DrawRollingFrame(benchmark::State& state) {
  ShowcaseDevice device({static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
  platform::Scene& scene = device.app.GetScene();
  std::vector<art::BallRenderer*> balls = scene.FindObjectsOfType<art::BallRenderer>();
  platform::Transform& cue = scene.Find("Cue")->GetTransform();
  platform::Renderer& renderer = device.app.GetRenderer();
  renderer.DrawFrame(scene);
  int frame = 0;
  for (auto _ : state) {
    // Each ball runs out and back along its own heading, 0.06 units a frame (a brisk roll).
    const float step = (frame++ / 60) % 2 == 0 ? 0.06f : -0.06f;
    for (std::size_t i = 0; i < balls.size(); ++i) {
      const float heading = static_cast<float>(i) * 0.4f;
      platform::Transform& ball = balls[i]->GetTransform();
      ball.SetPosition(ball.Position() + step * platform::Vec3(std::cos(heading), 0.0f, std::sin(heading)));
      ball.RotateAround({std::sin(heading), 0, -std::cos(heading)}, 12.0f);
    }
    cue.RotateAround({0, 1, 0}, 0.2f);
    renderer.DrawFrame(scene);
  }
}
BENCHMARK(BM_DrawRollingFrame)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMillisecond);

// A frame drawn whole, as when everything on screen changes at once (a new screen size).
void BM_DrawWholeTableFrame(benchmark::State& state) {
  ShowcaseDevice device({static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
  platform::Scene& scene = device.app.GetScene();
  platform::Renderer& renderer = device.app.GetRenderer();
  renderer.DrawFrame(scene);
  for (auto _ : state) {
    renderer.Invalidate();
    renderer.DrawFrame(scene);
  }
}
BENCHMARK(BM_DrawWholeTableFrame)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMillisecond);

// The first frame of a scene, when every mesh is shaded and every picture prepared.
void BM_DrawFirstTableFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ShowcaseDevice device;
    state.ResumeTiming();
    device.app.GetRenderer().DrawFrame(device.app.GetScene());
  }
}
BENCHMARK(BM_DrawFirstTableFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// A frame of the "AI" match while the player drags to aim: the finger holds a 30-degree cut on the
// rack's apex ball with follow on the tip, and moves a pixel each frame, so the ghost, the guide
// and both prediction lines are worked out again; the frame's steps and its drawing together.
void BM_AimingFrame(benchmark::State& state) {
  using G = platform::TableGeometry;
  platform::App app{testing_support::QuietConfig()};
  app.GetInput().SetScreenSize({static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
  scenes::SceneCatalog::Register(app.Scenes().Table());
  app.StartScene("AI");
  testing_support::RunFor(app, 0.5);
  auto* launcher = app.GetScene().FindObjectOfType<offline::WhiteBallLauncherAI>();
  if (!launcher) {
    state.SkipWithError("no launcher");
    return;
  }
  launcher->tip = {0.0f, 0.4f};
  const platform::Vec3 cueBall = launcher->GetTransform().Position();
  const float cut = 30.0f * platform::kDegToRad;
  const platform::Vec3 ghost{static_cast<float>(G::kFootSpotX - G::kBallDiameter * std::cos(cut)), cueBall.y,
                             static_cast<float>(G::kSpotZ - G::kBallDiameter * std::sin(cut))};
  const platform::Vec2 finger = platform::Camera::Main(app.GetScene())->WorldToScreen(ghost);
  platform::Input& input = app.GetInput();
  input.InjectPointerMove(finger);
  input.InjectPointerDown(finger);
  app.Step(testing_support::kFrame);
  platform::Renderer& renderer = app.GetRenderer();
  renderer.DrawFrame(app.GetScene());
  int frame = 0;
  for (auto _ : state) {
    input.InjectPointerMove(finger + platform::Vec2(static_cast<float>(frame++ % 2), 0.0f));
    app.Step(testing_support::kFrame);
    renderer.DrawFrame(app.GetScene());
  }
  state.counters["snapped"] = launcher->snappedOnBall ? 1 : 0;
  testing_support::ShowIfAsked(app, "aiming-frame");
}
BENCHMARK(BM_AimingFrame)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
