#include "app/OnlineTablePicker.hpp"

#include "app/OnlineAutoplay.hpp"
#include "app/OnlineSession.hpp"
#include "front/LobbyManager.hpp"
#include "match/TableTiers.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"

namespace app {

void OnlineTablePicker::Start() { StartRoutine(Pick()); }

platform::Routine OnlineTablePicker::Pick() {
  co_await platform::Wait{kPauseSeconds};
  if (GetApp().Scenes().CurrentName() == OnlineAutoplay::kMenuScene) {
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
