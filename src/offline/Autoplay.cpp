/*
 * Hooks into scene loading so that lobby and match scenes loaded from then on get the helper that
 * plays them.
 */
#include "offline/Autoplay.hpp"

#include "offline/AutoplayBot.hpp"
#include "offline/AutoplaySession.hpp"
#include "offline/AutoplayTablePicker.hpp"
#include "platform/App.hpp"

namespace offline {

void Autoplay::Install(platform::App& app) {
  AutoplaySession& session = app.Context().Get<AutoplaySession>();
  // The session's flag keeps a repeated call from adding a second listener, which would put two
  // bots into one match.
  if (session.enabled) return;
  session.enabled = true;
  app.Scenes().AddAfterLoadListener([&app](const std::string& sceneName) {
    platform::Scene& scene = app.GetScene();
    if (sceneName == kLobbyScene) scene.CreateObject("Autoplay Table Picker").AddComponent<AutoplayTablePicker>();
    if (sceneName == kMatchScene) scene.CreateObject("Autoplay Bot").AddComponent<AutoplayBot>();
  });
}

}  // namespace offline
