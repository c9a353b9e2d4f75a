#include "economy/Cue.hpp"

#include "economy/CueChoice.hpp"
#include "platform/App.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace economy {

void Cue::SetupCueImage() {
  platform::SpriteRenderer* sprite = GetObject().GetComponent<platform::SpriteRenderer>();
  if (!sprite) return;
  const platform::Picture* chosen = nullptr;
  switch (CueChoice::CueInUse(GetApp().Store())) {
    case 1:
      chosen = &cue1;
      break;
    case 2:
      chosen = &cue2;
      break;
    case 3:
      chosen = &cue3;
      break;
    default:
      return;
  }
  // A cue the scene gave no picture keeps the stick's own, rather than drawing nothing.
  if (*chosen) sprite->picture = *chosen;
}

}  // namespace economy
