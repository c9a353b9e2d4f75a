/*
 * Connects the player, finds or opens a two-player room, and moves between scenes as the client
 * reports back. Connect signs in; JoinLobby then picks the lobby, and a failed JoinRandomRoom
 * falls back to CreateRoom through OnJoinRandomFailed. OnCreateRoomFailed and RoomName share
 * nameAttempt, which carries the retry count from one notice to the next. Lobby descriptors and
 * the disconnect note live in the app's context, not in this component, so the login screen can
 * take the note without an instance.
 */
#include "front/NetworkManager.hpp"

#include <map>
#include <string>
#include <utility>

#include "economy/SavedData.hpp"
#include "front/Loading.hpp"
#include "front/TableGate.hpp"
#include "match/TableTiers.hpp"
#include "online/MatchLedger.hpp"
#include "platform/App.hpp"
#include "platform/core/Assert.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/ui/Text.hpp"

namespace front {

namespace {
// The transparent std::less<> lets Lobby search by string_view without building a string first.
struct Lobbies {
  std::map<std::string, platform::LobbyHandle, std::less<>> byName;
};

struct DisconnectNote {
  std::optional<std::string> reason;
};
}  // namespace

const platform::LobbyHandle& NetworkManager::Lobby(platform::App& app, std::string_view name) {
  auto& byName = app.Context().Get<Lobbies>().byName;
  auto found = byName.find(name);
  if (found == byName.end()) {
    found = byName.emplace(std::string(name), platform::MakeLobby(std::string(name), platform::LobbyKind::SqlFiltered))
                .first;
  }
  // Map nodes do not move on later insertions, so this reference keeps its identity as other
  // lobbies are added.
  return found->second;
}

std::optional<std::string> NetworkManager::TakeDisconnectNote(platform::App& app) {
  return std::exchange(app.Context().Get<DisconnectNote>().reason, std::nullopt);
}

void NetworkManager::Connect(platform::App& app) {
  online::MatchLedger::Of(app);
  app.Network().ConnectUsingSettings(kGameVersion);
  app.Network().SetPlayerName(economy::SavedData::GetUsername(app.Store()));
}

void NetworkManager::ConnectToMasterServer() { Connect(GetApp()); }

void NetworkManager::DisconnectFromMasterServer() { Client().Disconnect(); }

int NetworkManager::PlayersOnline() { return Client().PlayersOnline(); }

void NetworkManager::JoinLobby(std::string_view name) {
  const match::TableTier* stakes = match::TableTiers::ForLobby(name);
  BS_ASSERT(stakes, "JoinLobby: no table joins this lobby");
  // The stakes are tested again so that a null is not dereferenced if the assertion lets the
  // program continue.
  if (!stakes || !TableGate::Admit(GetApp(), stakes->demanded)) return;
  Client().JoinLobby(Lobby(GetApp(), name));
}

void NetworkManager::JoinRandomRoom() { Client().JoinRandomRoom(); }

void NetworkManager::CreateRoom() { Client().CreateRoom(RoomName(), {.maxPlayers = kRoomSize, .publishUserId = true}); }

std::string NetworkManager::RoomName() const {
  const std::string name = economy::SavedData::GetUsername(GetApp().Store()) + kRoomNameSuffix;
  return nameAttempt == 1 ? name : name + " " + std::to_string(nameAttempt);
}

// Leaving a match's room also brings this notice; the table choice it returned to stays.
void NetworkManager::OnConnectedToMaster() {
  const std::string& current = GetApp().Scenes().CurrentName();
  if (!InMatchScene() && current != kLobbyScene) GetApp().Scenes().LoadScene(kMenuScene);
}

void NetworkManager::OnDisconnected(const std::string& reason) {
  GetLog().Info("disconnected from the service: " + reason);
  if (InMatchScene()) return;
  // Stored before the scene change, since Login::Start takes the note when the login screen opens.
  GetApp().Context().Get<DisconnectNote>().reason = reason;
  GetApp().Scenes().LoadScene(kLoginScene);
}

void NetworkManager::OnJoinedRoom() {
  nameAttempt = 1;
  const Loading* loading = GetScene().FindObjectOfType<Loading>(true);
  // A join noticed while the bar is missing or not full loads no match.
  if (loading && loading->BarFull()) Client().LoadScene(kMatchScene);
}

void NetworkManager::OnJoinRandomFailed(int, const std::string&) { CreateRoom(); }

void NetworkManager::OnCreateRoomFailed(int code, const std::string& message) {
  // Attempts 1 to 8 move on to the next numbered name; a taken name at 9 sets 10 and makes one
  // request that bypasses RoomName. At 10 neither branch matches, so another failure ends the
  // search.
  if (code == platform::kRoomNameTaken && nameAttempt < kNameAttempts) {
    ++nameAttempt;
    CreateRoom();
    return;
  }
  if (code == platform::kRoomNameTaken && nameAttempt == kNameAttempts) {
    ++nameAttempt;
    Client().CreateRoom("", {.maxPlayers = kRoomSize, .publishUserId = true});
    return;
  }
  GetLog().Warning("no room could be created (" + std::to_string(code) + "): " + message);
  // Reset so that the next search begins with the plain name again.
  nameAttempt = 1;
  if (Loading* loading = GetScene().FindObjectOfType<Loading>(true)) loading->StopLoading();
  if (platform::GameObject* field = GetScene().FindWithTag(TableGate::kErrorTag)) {
    if (auto* text = field->GetComponent<platform::Text>()) text->SetText(kRoomFailed);
  }
}

platform::NetworkClient& NetworkManager::Client() const { return GetApp().Network(); }

bool NetworkManager::InMatchScene() const { return GetApp().Scenes().CurrentName() == kMatchScene; }

}  // namespace front
