/*
 * Stores the chosen level and repaints the row from the stored value, so the faces follow the
 * store and not the tap.
 */
#include "front/LevelPicker.hpp"

#include "offline/LevelChoice.hpp"
#include "platform/App.hpp"
#include "platform/core/SceneWiring.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace front {

void LevelPicker::Start() {
  for (const platform::Ref<platform::Button>& button : buttons)
    platform::SceneWiring::Expect(*this, static_cast<bool>(button), "button for every level");
  ShowChoice();
}

void LevelPicker::Choose(ai::AILevel level) {
  offline::LevelChoice::Store(GetApp(), level);
  ShowChoice();
}

void LevelPicker::ShowChoice() {
  const auto chosen = static_cast<std::size_t>(offline::LevelChoice::Stored(GetApp()));
  // The level's numeric value serves as the button index, so both must share one order; a level of
  // value 2 gives buttons[2] chosenFace and the rest otherFace.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    platform::Button* button = buttons[i].Get();
    auto* face = button ? button->GetObject().GetComponent<platform::Image>() : nullptr;
    if (face) face->picture = i == chosen ? chosenFace : otherFace;
  }
}

}  // namespace front
