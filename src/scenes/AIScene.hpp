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
  // Pointer travel to aim travel.
  static constexpr float kAimSpeed = 1.0f;
  // The ghost ball's trigger reaches a little past its own edge, so it touches a ball it meets.
  static constexpr float kGhostReach = 0.17f;

  static void Build(platform::Scene& scene);
};

}  // namespace scenes
