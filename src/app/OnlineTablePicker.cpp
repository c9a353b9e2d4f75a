/*
 * Moves autoplay one step on from whichever scene it wakes in, through login, menu and lobby to a
 * table. The routine runs once per start, so each scene needs its own picker to carry on.
 */
#include "app/OnlineTablePicker.hpp"

#include "app/OnlineAutoplay.hpp"
#include "app/OnlineSession.hpp"
#include "front/LobbyManager.hpp"
#include "front/NetworkManager.hpp"
#include "match/TableTiers.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/net/NetworkClient.hpp"

namespace app {

void OnlineTablePicker::Start() { StartRoutine(Pick()); }

platform::Routine OnlineTablePicker::Pick() {
  co_await platform::Wait{kPauseSeconds};
  const std::string& scene = GetApp().Scenes().CurrentName();
  const platform::NetworkClient& client = GetApp().Network();
  // The login scene is tested first, or a device still connecting there would load it again. The
  // playing flag comes after the connection tests, so a run that has finished its matches still
  // reconnects.
  if (scene == OnlineAutoplay::kLoginScene) {
    if (client.State() == platform::ConnectionState::Disconnected) front::NetworkManager::Connect(GetApp());
  } else if (!client.IsConnected()) {
    GetApp().Scenes().LoadScene(OnlineAutoplay::kLoginScene);
  } else if (!GetApp().Context().Get<OnlineSession>().playing) {
    co_return;
  } else if (scene == OnlineAutoplay::kMenuScene) {
    GetApp().Scenes().LoadScene(OnlineAutoplay::kLobbyScene);
  } else {
    PlayTable();
  }
}

void OnlineTablePicker::PlayTable() {
  front::LobbyManager* tables = GetScene().FindObjectOfType<front::LobbyManager>();
  const match::TableTier* table = match::TableTiers::Find(GetApp().Context().Get<OnlineSession>().table);
  if (tables && table) tables->Play(*table);
}

}  // namespace app
