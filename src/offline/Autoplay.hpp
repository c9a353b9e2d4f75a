#pragma once
#include "flow/SceneNames.hpp"
// Switches the autoplay bot on for a device: from then on every "AI Lobby" gets the table
// picker and every "AI" match the bot in the human seat.
namespace platform {
class App;
}

namespace offline {

class Autoplay {
 public:
  static constexpr const char* kLobbyScene = flow::SceneNames::kAILobby;
  static constexpr const char* kMatchScene = flow::SceneNames::kAI;

  static void Install(platform::App& app);
};

}  // namespace offline
