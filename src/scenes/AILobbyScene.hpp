#pragma once
// "AI Lobby": the offline tables against the computer (match::TableTiers); each checks the
// balance against its fee and loads the match.
#include "flow/SceneNames.hpp"
#include "platform/core/Scene.hpp"

namespace scenes {

class AILobbyScene {
 public:
  static constexpr const char* kName = flow::SceneNames::kAILobby;
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
