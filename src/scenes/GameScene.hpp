#pragma once
// "Game": the online match between two devices. The table with its sixteen balls, pockets, call
// buttons and catcher, the return rail, the two panels with their racks and shot clock rings, the
// launcher with its ghost ball, guide line and ball-in-hand arrows, the cue, the power slider, the
// spin button, picker and backdrop, the prize, the info text, quick chat and LEAVE. The shared
// objects carry network views with fixed ids, the same on both devices.
#include "flow/SceneNames.hpp"

namespace platform {
class Scene;
}

namespace scenes {

class GameScene {
 public:
  static constexpr const char* kName = flow::SceneNames::kGame;

  static void Build(platform::Scene& scene);
};

}  // namespace scenes
