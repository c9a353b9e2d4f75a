#pragma once
// Switches online autoplay on for a device: from then on the main menu goes on to the online
// table choice, the table choice picks the session's table, and every "Game" gets the bot in this
// device's seat.
#include <cstdint>

namespace platform {
class App;
}

namespace online {

class OnlineAutoplay {
 public:
  static constexpr const char* kMenuScene = "Main";
  static constexpr const char* kLobbyScene = "Lobby";
  static constexpr const char* kMatchScene = "Game";

  static void Install(platform::App& app, std::int32_t table);
};

}  // namespace online
