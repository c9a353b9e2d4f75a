/*
 * Turns menu button presses into scene loads by fixed name, and polls the back key each frame to
 * quit the app. The scene-changing methods are independent of one another and keep no state.
 */
#include "front/ButtonScript.hpp"

#include "flow/SceneNames.hpp"
#include "platform/App.hpp"

namespace front {

void ButtonScript::Update() {
  // A full-screen advertisement takes the back key for itself.
  if (GetApp().Ads().Stage().CardShowing()) return;
  if (GetApp().GetInput().GetKeyDown(kBackKey)) GetApp().Quit();
}

void ButtonScript::PlayButton() { GetApp().Scenes().LoadScene(flow::SceneNames::kGameExample); }

void ButtonScript::MenuButton() { GetApp().Scenes().LoadScene(flow::SceneNames::kMainScreen); }

void ButtonScript::CueShop() { GetApp().Scenes().LoadScene(flow::SceneNames::kCueShop); }

}  // namespace front
