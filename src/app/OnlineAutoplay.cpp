/*
 * Installs one scene listener that adds the table picker or the bot to each scene that needs it,
 * with OnlineSession holding the settings.
 */
#include "app/OnlineAutoplay.hpp"

#include "app/OnlineBot.hpp"
#include "app/OnlineSession.hpp"
#include "app/OnlineTablePicker.hpp"
#include "online/PlayersOnline.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"

namespace app {

void OnlineAutoplay::Install(platform::App& app, std::int32_t table) {
  OnlineSession& session = app.Context().Get<OnlineSession>();
  session.table = table;
  // A second call changes the table but adds no second listener, which would put two bots in a
  // match.
  if (session.enabled) return;
  session.enabled = true;
  app.Scenes().AddAfterLoadListener([&app](const std::string& sceneName) {
    platform::Scene& scene = app.GetScene();
    if (sceneName == kMenuScene || sceneName == kLobbyScene || sceneName == kLoginScene)
      scene.CreateObject("Autoplay Table Picker").AddComponent<OnlineTablePicker>();
    if (sceneName != kMatchScene) return;
    scene.CreateObject("Autoplay Bot").AddComponent<OnlineBot>();
    // Read at each load, so a choice stored after Install still counts.
    if (app.Context().Get<OnlineSession>().fallBack) return;
    if (auto* fallBack = scene.FindObjectOfType<online::PlayersOnline>(true)) fallBack->SetEnabled(false);
  });
}

}  // namespace app
