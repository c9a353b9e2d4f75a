#pragma once
#include "flow/SceneNames.hpp"
// "AI": the match against the computer. The table with its sixteen balls, pockets and catcher,
// the two seats and their panels and racks, the launcher with its ghost ball and guide line, the
// cue stick, the power slider, the spin pad, the pocket-call buttons, the info text, the prize
// and the leave button, with the values the components need from the scene.
namespace platform {
class Scene;
}

namespace scenes {

class AIScene {
 public:
  static constexpr const char* kName = flow::SceneNames::kAI;
  static constexpr const char* kComputerName = "Computer";
  static constexpr int kComputerAvatar = 7;

  static void Build(platform::Scene& scene);
};

}  // namespace scenes
