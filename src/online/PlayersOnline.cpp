#include "online/PlayersOnline.hpp"

#include "economy/SavedData.hpp"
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
  if (Alone() && CoversTheFee()) StartRoutine(LoadAiScene());
}

bool PlayersOnline::CoversTheFee() const {
  if (economy::SavedData::GetCoins(GetApp().Store()) >= match::TableTiers::kFallBackFee) return true;
  GetLog().Info("no fall-back to the computer: the balance does not cover its fee");
  return false;
}

// Nobody else in this room and no match: the count of players online elsewhere does not help.
bool PlayersOnline::Alone() const {
  const platform::NetworkClient& client = GetApp().Network();
  const GameManager* manager = GetScene().FindObjectOfType<GameManager>();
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
