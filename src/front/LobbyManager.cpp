/*
 * Once TableGate admits the player, asks for the table's lobby and then starts the loading screen;
 * a refusal leaves both alone.
 */
#include "front/LobbyManager.hpp"

#include "front/Loading.hpp"
#include "front/NetworkManager.hpp"
#include "front/TableGate.hpp"
#include "platform/App.hpp"

namespace front {

void LobbyManager::Play(const match::TableTier& table) {
  if (!TableGate::Admit(GetApp(), table.demanded)) return;
  if (NetworkManager* network = GetScene().FindObjectOfType<NetworkManager>()) network->JoinLobby(table.lobby);
  if (Loading* loading = GetScene().FindObjectOfType<Loading>(true)) loading->StartLoading();
}

}  // namespace front
