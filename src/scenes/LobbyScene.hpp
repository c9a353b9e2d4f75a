#pragma once
// "Lobby": the six online tables, and the loading screen shown while a room is found.
#include "platform/core/Scene.hpp"

namespace scenes {

class LobbyScene {
 public:
  static constexpr const char* kName = "Lobby";
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
