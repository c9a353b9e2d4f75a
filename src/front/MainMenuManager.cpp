/*
 * Requests an interstitial once at start, then copies the client's player name into the text field
 * on each update.
 */
#include "front/MainMenuManager.hpp"

#include "ads/InterstitialMoment.hpp"
#include "platform/App.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/ui/Text.hpp"

namespace front {

void MainMenuManager::Start() { ads::InterstitialMoment::Show(GetApp()); }

void MainMenuManager::Update() {
  if (platform::Text* field = playerNameUI.Get()) field->SetText(GetApp().Network().PlayerName());
}

}  // namespace front
