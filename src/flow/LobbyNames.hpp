#pragma once
// The names of the service's three wager lobbies: the table choice joins them and the online
// match reads its wager from the lobby it was found in.
namespace flow {

struct LobbyNames {
  static constexpr const char* kLobby1 = "Lobby1";
  static constexpr const char* kLobby2 = "Lobby2";
  static constexpr const char* kLobby3 = "Lobby3";
};

}  // namespace flow
