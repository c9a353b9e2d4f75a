#pragma once
// The computer's level in "AI Lobby": a row of four buttons, Easy to Pro. The chosen one wears
// the gold face; a tap stores the choice under "AI_LEVEL", which the next match's computer plays.
#include <array>

#include "ai/AILevels.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Painter.hpp"

namespace platform {
class Button;
}

namespace front {

class LevelPicker : public platform::Component {
 public:
  std::array<platform::Ref<platform::Button>, ai::AILevels::kCount> buttons;  // scene, Easy first
  platform::Picture chosenFace;                                               // scene
  platform::Picture otherFace;                                                // scene

  void Choose(ai::AILevel level);
  void Start() override;

 private:
  void ShowChoice();
};

}  // namespace front
