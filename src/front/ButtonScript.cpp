#include "front/ButtonScript.hpp"

#include "platform/App.hpp"

namespace front {

void ButtonScript::Update() {
  // A full-screen advertisement takes the back key for itself.
  if (GetApp().Ads().Stage().CardShowing()) return;
  if (GetApp().GetInput().GetKeyDown(kBackKey)) GetApp().Quit();
}

void ButtonScript::PlayButton() { GetApp().Scenes().LoadScene("Game Scene Example"); }

void ButtonScript::MenuButton() { GetApp().Scenes().LoadScene("Main Screen Scene"); }

void ButtonScript::CueShop() { GetApp().Scenes().LoadScene("Cue Shop Scene"); }

}  // namespace front
