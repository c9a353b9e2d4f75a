#pragma once
// "AI Lobby": the six offline tables against the computer; each checks the balance against its
// wage and loads the match.
#include "platform/core/Scene.hpp"

namespace scenes {

class AILobbyScene {
 public:
  static constexpr const char* kName = "AI Lobby";
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
