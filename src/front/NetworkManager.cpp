/*
 * Sends lobby and room requests to the networking client and answers its notices. A failed random
 * join leads to CreateRoom, whose failures retry under other names until a room is joined or the
 * attempt is given up. The lobby handles and the disconnect note live in the app's context, so
 * they do not depend on one instance of this component; nameAttempt belongs to the instance.
 */
#include "front/NetworkManager.hpp"

#include <utility>

#include "economy/SavedData.hpp"
#include "flow/LobbyNames.hpp"
#include "front/Loading.hpp"
#include "front/TableGate.hpp"
#include "platform/App.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/ui/Text.hpp"

namespace front {

namespace {
struct Lobbies {
  platform::LobbyHandle lobby1 = platform::MakeLobby(flow::LobbyNames::kLobby1, platform::LobbyKind::SqlFiltered);
  platform::LobbyHandle lobby2 = platform::MakeLobby(flow::LobbyNames::kLobby2, platform::LobbyKind::SqlFiltered);
  platform::LobbyHandle lobby3 = platform::MakeLobby(flow::LobbyNames::kLobby3, platform::LobbyKind::SqlFiltered);
};

struct DisconnectNote {
  bool pending = false;
};

constexpr std::int32_t kLobby1Minimum = 100;
constexpr std::int32_t kLobby2Minimum = 500;
constexpr std::int32_t kLobby3Minimum = 1000;
}  // namespace

const platform::LobbyHandle& NetworkManager::lobby1(platform::App& app) { return app.Context().Get<Lobbies>().lobby1; }
const platform::LobbyHandle& NetworkManager::lobby2(platform::App& app) { return app.Context().Get<Lobbies>().lobby2; }
const platform::LobbyHandle& NetworkManager::lobby3(platform::App& app) { return app.Context().Get<Lobbies>().lobby3; }

// Reads the flag and clears it in one step, so a second call returns false until another
// disconnect sets it.
bool NetworkManager::TakeDisconnectNote(platform::App& app) {
  return std::exchange(app.Context().Get<DisconnectNote>().pending, false);
}

void NetworkManager::ConnectToMasterServer() {
  Client().ConnectUsingSettings(kGameVersion);
  Client().SetPlayerName(economy::SavedData::GetUsername(GetApp().Store()));
}

void NetworkManager::DisconnectFromMasterServer() { Client().Disconnect(); }

int NetworkManager::PlayersOnline() { return Client().PlayersOnline(); }

void NetworkManager::JoinLobby1() { JoinTier(lobby1(GetApp()), kLobby1Minimum); }
void NetworkManager::JoinLobby2() { JoinTier(lobby2(GetApp()), kLobby2Minimum); }
void NetworkManager::JoinLobby3() { JoinTier(lobby3(GetApp()), kLobby3Minimum); }

// Checks the lobby's own minimum, apart from the higher demand a table may already have made.
void NetworkManager::JoinTier(const platform::LobbyHandle& lobby, std::int32_t minimum) {
  if (!TableGate::Admit(GetApp(), minimum)) return;
  Client().JoinLobby(lobby);
}

void NetworkManager::JoinRandomRoom() { Client().JoinRandomRoom(); }

void NetworkManager::CreateRoom() { Client().CreateRoom(RoomName(), {.maxPlayers = kRoomSize, .publishUserId = true}); }

std::string NetworkManager::RoomName() const {
  // For the name Ann the first attempt gives "Ann' Game" and the third "Ann' Game 3".
  const std::string name = economy::SavedData::GetUsername(GetApp().Store()) + kRoomNameSuffix;
  return nameAttempt == 1 ? name : name + " " + std::to_string(nameAttempt);
}

// Leaving a match's room also brings this notice; the table choice it returned to stays.
void NetworkManager::OnConnectedToMaster() {
  const std::string& current = GetApp().Scenes().CurrentName();
  // From the login scene this moves on to the menu; in the match or the table list the current
  // scene stays.
  if (!InMatchScene() && current != kLobbyScene) GetApp().Scenes().LoadScene(kMenuScene);
}

void NetworkManager::OnDisconnected(const std::string& reason) {
  GetLog().Info("disconnected from the service: " + reason);
  // During a match neither the note nor the scene changes.
  if (InMatchScene()) return;
  // Set before the load, since Login::Start in the next scene takes it.
  GetApp().Context().Get<DisconnectNote>().pending = true;
  GetApp().Scenes().LoadScene(kLoginScene);
}

void NetworkManager::OnJoinedRoom() {
  // The next room creation starts again from the plain name.
  nameAttempt = 1;
  const Loading* loading = GetScene().FindObjectOfType<Loading>(true);
  // The match loads from here only with a full bar, which is also the condition under which
  // Loading asks for a room.
  if (loading && loading->BarFull()) Client().LoadScene(kMatchScene);
}

void NetworkManager::OnJoinRandomFailed(int, const std::string&) { CreateRoom(); }

// With every name taken, attempts 1 to 8 each move to the next number and attempt 9 asks for a
// room with an empty name.
void NetworkManager::OnCreateRoomFailed(int code, const std::string& message) {
  if (code == platform::kRoomNameTaken && nameAttempt < kNameAttempts) {
    ++nameAttempt;
    CreateRoom();
    return;
  }
  if (code == platform::kRoomNameTaken && nameAttempt == kNameAttempts) {
    // The count becomes 10, so one more "name taken" matches neither branch and ends in the
    // failure path instead of looping.
    ++nameAttempt;
    Client().CreateRoom("", {.maxPlayers = kRoomSize, .publishUserId = true});
    return;
  }
  GetLog().Warning("no room could be created (" + std::to_string(code) + "): " + message);
  nameAttempt = 1;
  if (Loading* loading = GetScene().FindObjectOfType<Loading>(true)) loading->StopLoading();
  if (platform::GameObject* field = GetScene().FindWithTag(TableGate::kErrorTag)) {
    if (auto* text = field->GetComponent<platform::Text>()) text->SetText(kRoomFailed);
  }
}

platform::NetworkClient& NetworkManager::Client() const { return GetApp().Network(); }

bool NetworkManager::InMatchScene() const { return GetApp().Scenes().CurrentName() == kMatchScene; }

}  // namespace front
