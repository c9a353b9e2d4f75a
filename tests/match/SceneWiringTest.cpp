/*
 * Starts a winner screen with its panel, title and reason set but its prize left out, and expects
 * the process to die with a message naming both the object and the missing reference. Fixture and
 * test are built only where BS_ASSERTS is defined.
 */
#include <gtest/gtest.h>

#include "match/WinnerScreen.hpp"
#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "support/TestDevice.hpp"

namespace {

#if defined(BS_ASSERTS)
// A winner screen wired as its builder does, but for the one reference a fixture leaves out.
void StartMiswiredWinnerScreen() {
  platform::App app(testing_support::QuietConfig());
  platform::Scene& scene = app.GetScene();
  platform::GameObject& canvas = platform::ui::MakeCanvas(scene, {.name = "Canvas"}).GetObject();
  platform::GameObject& panel = scene.CreateObject("Winner Shade", &canvas);
  auto& screen = scene.CreateObject("Winner").AddComponent<match::WinnerScreen>();
  screen.panel = panel.Handle();
  screen.title = platform::RefTo(platform::ui::MakeText(scene, panel, {.name = "Winner Title"}));
  screen.reason = platform::RefTo(platform::ui::MakeText(scene, panel, {.name = "Winner Reason"}));
  // If nothing has ended the process by the time this frame returns, the function returns normally
  // and EXPECT_DEATH fails.
  app.Step(testing_support::kFrame);
}

TEST(SceneWiringDeathTest, AComponentMissingAReferenceFromItsSceneStopsNamingTheObjectAndTheReference) {
  EXPECT_DEATH(StartMiswiredWinnerScreen(), "\"Winner\" has no prize from its scene");
}
#endif

}  // namespace
