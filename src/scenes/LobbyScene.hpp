#pragma once
// "Lobby": the online tables (match::TableTiers), and the loading screen shown while a room is
// found.
#include "flow/SceneNames.hpp"
#include "platform/core/Scene.hpp"

namespace scenes {

class LobbyScene {
 public:
  static constexpr const char* kName = flow::SceneNames::kLobby;
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
