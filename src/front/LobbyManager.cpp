/*
 * Binds each table button to a coin demand and a lobby join, both handled by Play. A refused
 * balance stops before the network or the loading screen is touched.
 */
#include "front/LobbyManager.hpp"

#include "front/Loading.hpp"
#include "front/NetworkManager.hpp"
#include "front/TableGate.hpp"
#include "platform/App.hpp"

namespace front {

void LobbyManager::Play100() { Play(100, &NetworkManager::JoinLobby1); }
void LobbyManager::Play500() { Play(500, &NetworkManager::JoinLobby2); }
void LobbyManager::Play1000() { Play(1000, &NetworkManager::JoinLobby3); }
void LobbyManager::Play5000() { Play(5000, &NetworkManager::JoinLobby3); }
void LobbyManager::Play20000() { Play(20000, &NetworkManager::JoinLobby3); }
void LobbyManager::Play50000() { Play(50000, &NetworkManager::JoinLobby3); }

// For the 5000 table the gate here asks for 5000; JoinLobby3 then asks for its own 1000, which
// such a balance also meets.
void LobbyManager::Play(std::int32_t demanded, void (NetworkManager::*joinLobby)()) {
  if (!TableGate::Admit(GetApp(), demanded)) return;
  if (NetworkManager* network = GetScene().FindObjectOfType<NetworkManager>()) (network->*joinLobby)();
  if (Loading* loading = GetScene().FindObjectOfType<Loading>(true)) loading->StartLoading();
}

}  // namespace front
