// The real window (SDL's dummy video driver): only the areas drawn again are copied to the
// window, and what it shows after each change is the frame a whole drawing makes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "support/TestDevice.hpp"

namespace {
using namespace platform;

TEST(WindowShowTest, TheWindowShowsEachChangeAsAWholeFrameWouldDrawIt) {
  // This has to be set before SDL starts its video, which reads it then. The last argument
  // replaces a value already set.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  AppConfig config = testing_support::QuietConfig();
  config.headless = false;
  App app(config);
  Image* panel = nullptr;
  Text* label = nullptr;
  // The builder fills panel and label through captured references, so both are null until the
  // scene has been built.
  app.Scenes().Table().Add("Panels", [&](Scene& scene) {
    GameObject& canvas = ui::MakeCanvas(scene, {.name = "Canvas"}).GetObject();
    panel = &ui::MakeImage(scene, canvas, {.name = "Panel", .rect = ui::RectSpec::At({-200, 0}, {300, 200})});
    label =
        &ui::MakeText(scene, canvas, {.name = "Label", .rect = ui::RectSpec::At({250, 100}, {300, 60}), .text = "one"});
  });
  app.StartScene("Panels");
  Renderer& renderer = app.GetRenderer();
  if (!renderer.OpenWindow({.width = 1280, .height = 720})) GTEST_SKIP() << "no SDL video driver";
  // The window's pixels are copied out before the renderer is invalidated, so they come from the
  // ordinary running frames and not from the whole drawing they are compared with.
  const auto shownMatchesAWholeFrame = [&] {
    testing_support::RunFor(app, 1.0);
    const Bitmap shown = renderer.GetWindow()->Shown();
    renderer.Invalidate();
    const Bitmap& whole = renderer.Capture(app.GetScene());
    return shown.width == whole.width && shown.rgba == whole.rgba;
  };
  testing_support::RunFor(app, 0.1);
  // An empty bitmap means the window cannot be read back. That is found out here, so it leads to a
  // skip and not to a failed comparison.
  if (renderer.GetWindow()->Shown().rgba.empty()) GTEST_SKIP() << "this driver cannot read the window back";
  EXPECT_TRUE(shownMatchesAWholeFrame());
  panel->color = {0.9f, 0.2f, 0.1f, 1.0f};
  EXPECT_TRUE(shownMatchesAWholeFrame()) << "colour";
  // Two widgets in different places change before the next frame, so both have to reach the window
  // together.
  label->SetText("two, longer");
  panel->GetObject().SetActive(false);
  EXPECT_TRUE(shownMatchesAWholeFrame()) << "text and a hidden panel";
}

}  // namespace
