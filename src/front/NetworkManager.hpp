#pragma once
// The game's single point of contact with the networking client: the lobby descriptors (one per
// lobby of match::TableTiers), the connection, the count of players online, matchmaking, and the client's notices,
// which change scene according to the scene that is current.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "flow/SceneNames.hpp"
#include "platform/core/Component.hpp"
#include "platform/net/LobbyDescriptor.hpp"
#include "platform/net/NetworkCallbacks.hpp"
#include "referee/MatchCalls.hpp"

namespace platform {
class App;
class NetworkClient;
}  // namespace platform

namespace front {

class NetworkManager : public platform::Component, public platform::NetworkCallbacks {
 public:
  // The online match's message table's: the service meets only clients that speak it.
  static constexpr const char* kGameVersion = referee::MatchCalls::kGameVersion;
  static constexpr const char* kMatchScene = flow::SceneNames::kGame;
  static constexpr const char* kMenuScene = flow::SceneNames::kMain;
  static constexpr const char* kLobbyScene = flow::SceneNames::kLobby;
  static constexpr const char* kLoginScene = flow::SceneNames::kLogin;
  static constexpr const char* kRoomNameSuffix = "' Game";
  static constexpr std::int32_t kRoomSize = 2;
  static constexpr const char* kRoomFailed = "No table could be opened. Please try again.";
  static constexpr int kNameAttempts = 9;

  // The device's class-level descriptor of the lobby of this name, created on first use and
  // compared by identity with the client's current lobby.
  static const platform::LobbyHandle& Lobby(platform::App& app, std::string_view name);

  // Once after the service was lost outside the match: the client's reason (the login screen
  // says why).
  static std::optional<std::string> TakeDisconnectNote(platform::App& app);

  // Connects the device under its stored name; its connection asks how its unsettled matches ended.
  static void Connect(platform::App& app);
  void ConnectToMasterServer();
  void DisconnectFromMasterServer();
  int PlayersOnline();

  // Checks the balance against the lobby's own minimum (its first table's demand), then joins.
  void JoinLobby(std::string_view name);
  void JoinRandomRoom();
  void CreateRoom();

  void OnConnectedToMaster() override;
  void OnDisconnected(const std::string& reason) override;
  void OnJoinedRoom() override;
  void OnJoinRandomFailed(int code, const std::string& message) override;
  // A taken name is tried again with a number after it; when those are taken too (earlier
  // connections of the player's not yet timed out, say) the player still gets a room, one the
  // service names. Any other failure goes back to the table list and says so in its error field
  // (no fee has been taken).
  void OnCreateRoomFailed(int code, const std::string& message) override;

 private:
  platform::NetworkClient& Client() const;
  bool InMatchScene() const;
  // "<name>' Game", then "<name>' Game 2", "<name>' Game 3", ...
  std::string RoomName() const;

  int nameAttempt = 1;
};

}  // namespace front
