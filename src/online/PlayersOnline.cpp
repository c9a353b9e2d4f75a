#include "online/PlayersOnline.hpp"

#include <string>

#include "economy/WagerGate.hpp"
#include "match/TableTiers.hpp"
#include "online/GameManager.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/net/NetworkClient.hpp"
#include "platform/ui/Text.hpp"

namespace online {

void PlayersOnline::Update() {
  if (!waitForPlayers) return;
  currentTime += DeltaTime();
  if (currentTime < time) return;
  currentTime = 0.0f;
  waitForPlayers = false;
  playersOnline = GetApp().Network().PlayersOnline();
  if (Alone() && MayPlayForCoins()) StartRoutine(LoadAiScene());
}

// The fall-back is a wager like any table's, and passes the same gate; refused, the player waits
// on in the room and is told why.
bool PlayersOnline::MayPlayForCoins() const {
  const char* refusal = economy::WagerGate::Refusal(GetApp().Store(), match::TableTiers::kFallBackFee);
  if (!refusal) return true;
  if (ui) ui->SetText(refusal);
  GetLog().Info(std::string("no fall-back to the computer: ") + refusal);
  return false;
}

// Nobody else in this room and no match: the count of players online elsewhere does not help.
bool PlayersOnline::Alone() const {
  const platform::NetworkClient& client = GetApp().Network();
  const GameManager* manager = GetScene().FindObjectOfType<GameManager>();
  // A decided match counts as started, so a winner whose opponent has left is not sent to the
  // offline scene.
  const bool started = manager && (manager->started || manager->Decided());
  return client.RoomPlayerCount() <= 1 && !started;
}

platform::Routine PlayersOnline::LoadAiScene() {
  if (ui) ui->SetText(kNotice);
  co_await platform::Wait{kNoticeSeconds};
  if (!Alone()) {
    if (ui) ui->SetText("");
    co_return;
  }
  platform::NetworkClient& client = GetApp().Network();
  if (client.InRoom()) client.LeaveRoom();
  GetApp().Scenes().LoadScene(kOfflineScene);
}

}  // namespace online
