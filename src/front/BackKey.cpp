/*
 * Polls the back key each frame and loads sceneName unless an advertisement card is showing.
 */
#include "front/BackKey.hpp"

#include "front/ButtonScript.hpp"
#include "platform/App.hpp"

namespace front {

void BackKey::Update() {
  if (GetApp().Ads().Stage().CardShowing()) return;
  if (GetApp().GetInput().GetKeyDown(ButtonScript::kBackKey)) GetApp().Scenes().LoadScene(sceneName);
}

}  // namespace front
