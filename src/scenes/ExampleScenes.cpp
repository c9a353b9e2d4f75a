/*
 * Builds two plain screens that share one row of buttons. Each builder puts its own content on a
 * menu screen and then calls ButtonRow, which ties the buttons to methods of a single
 * front::ButtonScript, so a change to the row shows on both screens.
 */
#include "scenes/ExampleScenes.hpp"

#include "flow/SceneNames.hpp"
#include "front/ButtonScript.hpp"
#include "scenes/MenuKit.hpp"

namespace scenes {

using namespace platform;
using namespace platform::ui;

namespace {

// The set's three scene changes as a row of buttons, with the back key on.
void ButtonRow(Scene& scene, GameObject& root) {
  auto& buttons = scene.CreateObject("Buttons").AddComponent<front::ButtonScript>();
  // Each entry holds the member function its button calls, so another button is one more line
  // here. Buttons 260 wide at steps of 300 leave gaps of 40.
  const struct {
    const char* name;
    const char* label;
    void (front::ButtonScript::*action)();
    float x;
  } row[] = {{"Play", "Play", &front::ButtonScript::PlayButton, -300},
             {"Menu", "Menu", &front::ButtonScript::MenuButton, 0},
             {"Cue Shop", "Cue Shop", &front::ButtonScript::CueShop, 300}};
  for (const auto& entry : row) {
    Button& button = MenuKit::Button(
        scene, root,
        {.name = entry.name, .label = entry.label, .rect = RectSpec::BottomCenter({entry.x, 60}, {260, 90})});
    button.onClick.AddListener(RefTo(buttons), entry.action);
  }
  MenuKit::BackButton(scene, root, flow::SceneNames::kMain);
}

}  // namespace

void ExampleScenes::BuildGameExample(Scene& scene) {
  GameObject& root = MenuKit::Screen(scene, "PRACTICE TABLE");
  GameObject& table = MakeImage(scene, root,
                                {.name = "Rail",
                                 .rect = RectSpec::At({0, 40}, {760, 400}),
                                 .color = {0.36f, 0.2f, 0.09f, 1},
                                 .cornerRadius = 30})
                          .GetObject();
  // A child of the rail, inset by 34 on each side, so a rail of 760 by 400 shows 692 by 332 of
  // cloth. It moves and resizes with the rail.
  MakeImage(scene, table,
            {.name = "Cloth", .rect = RectSpec::Stretch(34), .color = {0.05f, 0.42f, 0.22f, 1}, .cornerRadius = 8});
  ButtonRow(scene, root);
}

void ExampleScenes::BuildMainScreen(Scene& scene) {
  GameObject& root = MenuKit::Screen(scene, "BREAKSHOT");
  MakeText(scene, root,
           {.name = "Welcome",
            .rect = RectSpec::At({0, 60}, {900, 140}),
            .text = "Pot your group, then the black. Good luck!",
            .style = {.size = 40, .align = HorizontalAlign::Center, .wrap = true, .shadow = true}});
  ButtonRow(scene, root);
}

}  // namespace scenes
