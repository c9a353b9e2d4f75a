/*
 * Waits briefly, then either leaves the menu for the table choice, where a new picker takes over,
 * or starts play at the session's table.
 */
#include "app/OnlineTablePicker.hpp"

#include "app/OnlineAutoplay.hpp"
#include "app/OnlineSession.hpp"
#include "front/LobbyManager.hpp"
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
  // Nothing is pressed if the scene has no LobbyManager.
  if (!tables) return;
  switch (GetApp().Context().Get<OnlineSession>().table) {
    case 500:
      tables->Play500();
      break;
    case 1000:
      tables->Play1000();
      break;
    case 5000:
      tables->Play5000();
      break;
    case 20000:
      tables->Play20000();
      break;
    case 50000:
      tables->Play50000();
      break;
    // A table value not listed above, say 300, is played at the 100 table.
    default:
      tables->Play100();
      break;
  }
}

}  // namespace app
