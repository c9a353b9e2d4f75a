#pragma once
// "Main": the player's name, avatar and balance, online and offline play, the rewards, the cue
// shop and the avatar choice, the settings popup, a random tip and the exit.
#include "flow/SceneNames.hpp"
#include "platform/core/Scene.hpp"

namespace scenes {

class MainScene {
 public:
  static constexpr const char* kName = flow::SceneNames::kMain;
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
