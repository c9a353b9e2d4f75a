#pragma once
// Switches online autoplay on for a device: from then on the main menu goes on to the online
// table choice, the table choice picks the session's table, the login screen (where a lost
// connection leads) connects again, and every "Game" gets the bot in this device's seat.
#include <cstdint>

#include "flow/SceneNames.hpp"

namespace platform {
class App;
}

namespace app {

class OnlineAutoplay {
 public:
  static constexpr const char* kMenuScene = flow::SceneNames::kMain;
  static constexpr const char* kLobbyScene = flow::SceneNames::kLobby;
  static constexpr const char* kMatchScene = flow::SceneNames::kGame;
  static constexpr const char* kLoginScene = flow::SceneNames::kLogin;

  static void Install(platform::App& app, std::int32_t table);
};

}  // namespace app
