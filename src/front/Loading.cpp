/*
 * Drives the wait between choosing a table and asking for a room. StartLoading swaps the menus and
 * arms Update, which fills the bar and then hands over to NetworkManager. StopLoading undoes the
 * swap and empties the bar for another try.
 */
#include "front/Loading.hpp"

#include <algorithm>

#include "front/NetworkManager.hpp"
#include "platform/App.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/ui/Image.hpp"

namespace front {

void Loading::StartLoading() {
  if (platform::GameObject* menu = lobbyMenu.Get()) menu->SetActive(false);
  if (platform::GameObject* menu = loadingMenu.Get()) menu->SetActive(true);
  startLoading = true;
}

void Loading::StopLoading() {
  if (platform::GameObject* menu = loadingMenu.Get()) menu->SetActive(false);
  if (platform::GameObject* menu = lobbyMenu.Get()) menu->SetActive(true);
  if (platform::Image* bar = Bar()) bar->SetFillAmount(0.0f);
  startLoading = false;
}

void Loading::Update() {
  if (!startLoading) return;
  // Clamping to 1 lets BarFull compare for exact equality: 0.999 plus a step of 0.003 is stored as
  // 1.
  if (platform::Image* bar = Bar()) bar->SetFillAmount(std::min(1.0f, bar->FillAmount() + loadingSpeed * DeltaTime()));
  // Cleared after the first pass and not set again here, so a second StartLoading adds no second
  // shuffle timer.
  if (start) {
    InvokeRepeating(0.0, kShuffleSeconds, [this] { chnageAvatar(); });
    start = false;
  }
  if (GetApp().Network().InLobby() && BarFull()) {
    if (NetworkManager* network = GetScene().FindObjectOfType<NetworkManager>()) network->JoinRandomRoom();
    startLoading = false;
  }
}

void Loading::chnageAvatar() {
  platform::Image* image = AvatarImage.Get();
  if (!image || avatars.empty()) return;
  const int index = GetApp().GetRandom().Range(0, static_cast<int>(avatars.size()));
  image->picture = avatars[static_cast<std::size_t>(index)];
}

float Loading::Fill() const {
  const platform::Image* bar = Bar();
  return bar ? bar->FillAmount() : 0.0f;
}

platform::Image* Loading::Bar() const { return GetObject().GetComponent<platform::Image>(); }

}  // namespace front
