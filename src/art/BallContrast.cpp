/*
 * Reads the contrast setting from the store, repaints the scene's balls and updates the label;
 * start and toggle share one path, so the three agree.
 */
#include "art/BallContrast.hpp"

#include "art/BallRenderer.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Text.hpp"

namespace art {

bool BallContrast::IsOn(platform::KeyValueStore& store) { return store.GetInt(kKey) == 1; }

void BallContrast::Paint(platform::Scene& scene, bool highContrast) {
  for (art::BallRenderer* ball : scene.FindObjectsOfType<art::BallRenderer>(true)) {
    // The whole look is rebuilt from the ball's number, so any other change made to it is lost.
    ball->look = art::BallLook::ForNumber(ball->look.number, highContrast);
  }
}

void BallContrast::Start() { Show(IsOn(GetApp().Store())); }

void BallContrast::Toggle() {
  const bool on = !IsOn(GetApp().Store());
  GetApp().Store().SetInt(kKey, on ? 1 : 0);
  Show(on);
}

void BallContrast::Show(bool highContrast) {
  Paint(GetScene(), highContrast);
  if (label) label->SetText(highContrast ? kHighLabel : kStandardLabel);
}

}  // namespace art
