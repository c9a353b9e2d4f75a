#include "offline/GameManagerAI.hpp"

#include <string>
#include <utility>

#include "ads/AdsManager.hpp"
#include "ads/AdsSecondary.hpp"
#include "economy/Bank.hpp"
#include "match/ShotReplay.hpp"
#include "offline/BallAI.hpp"
#include "offline/PlayerAI.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Text.hpp"

namespace offline {

// Returned by reference into the app's context, so assigning to the result sets the fee the next
// match charges.
std::int32_t& GameManagerAI::wageAI(platform::App& app) { return app.Context().Get<ClassValues>().wageAI; }

void GameManagerAI::SetupWhenJoined() {
  wage = std::exchange(wageAI(GetApp()), match::TableTiers::kFallBackFee);
  PayTheEntry();
  if (wageUI) wageUI->SetText(std::to_string(Stakes().Prize()));
  gameStarted = true;
  GiveNextTurn(false);
  RequestInterstitials();
}

void GameManagerAI::PayTheEntry() {
  auto* bank = GetScene().FindObjectOfType<economy::Bank>(true);
  if (!bank) {
    GetLog().Error("GameManagerAI: the scene has no Bank; the fee was not charged");
    return;
  }
  // Only a start no table gated is refused here (the scene opened directly, a bot with too
  // little money): rather than take more than the balance, the match plays for nothing.
  if (!bank->RemoveCoins(wage)) wage = 0;
}

std::int32_t GameManagerAI::PlayerHasTurn() const { return board.In(GetScene()).turn; }

void GameManagerAI::GiveNextTurn(bool freeBall) {
  // Must be read before the loop below, because RemoveTurn leaves the state without a holder and
  // the answer would be lost.
  const bool player1HadTurn = PlayerHasTurn() == 1;
  for (PlayerAI* seat : GetScene().FindObjectsOfType<PlayerAI>()) seat->RemoveTurn();
  // A call holds for the turn it was made in; the next turn on the black is offered it again.
  board.In(GetScene()).calledPocket = match::MatchState::kNoPocket;
  if (player1HadTurn) {
    GiveTurnToPlayer2(freeBall);
  } else {
    GiveTurnToPlayer1(freeBall);
  }
}

void GameManagerAI::GiveTurnToPlayer1(bool freeBall) { GiveTurnTo(1, freeBall); }

void GameManagerAI::GiveTurnToPlayer2(bool freeBall) { GiveTurnTo(2, freeBall); }

void GameManagerAI::GiveTurnTo(std::int32_t seat, bool freeBall) {
  board.In(GetScene()).turn = seat;
  for (PlayerAI* player : GetScene().FindObjectsOfType<PlayerAI>()) {
    if (player->id != seat) continue;
    player->TakeTurn();
    // TakeFreeBall ignores a seat without the turn, so the turn has to be given first.
    if (freeBall) player->TakeFreeBall();
    return;
  }
}

// A won match is noticed on every frame until the scene changes; the return starts once.
void GameManagerAI::EndGame() {
  gameStarted = false;
  if (returning) return;
  returning = true;
  StartRoutine(ReturnToLobby());
}

void GameManagerAI::EndVoid() {
  if (!gameStarted) return;
  // The fee is the match's wage: set to 0 when the entry could not be charged.
  if (auto* bank = GetScene().FindObjectOfType<economy::Bank>(true)) bank->AddCoins(wage);
  EndGame();
}

platform::Routine GameManagerAI::ReturnToLobby() {
  co_await platform::Wait{kReturnSeconds};
  // A replay of the last shot, begun on the winner screen, is watched to its end.
  while (match::ShotReplay::Running(GetScene())) co_await platform::Wait{};
  GetApp().Scenes().LoadScene(kLobbyScene);
}

void GameManagerAI::LeaveGame() {
  gameStarted = false;
  GetApp().Scenes().LoadScene(kLobbyScene);
}

void GameManagerAI::LeaveGameDelayed() { StartRoutine(ReturnToLobby()); }

void GameManagerAI::RemoveAllLinesFromBalls() {
  for (BallAI* ball : GetScene().FindObjectsOfType<BallAI>()) ball->RemoveLine();
}

void GameManagerAI::RequestInterstitials() {
  ads::AdsSecondary::showInterstitial(GetApp());
  if (ads::AdsManager* manager = ads::AdsManager::Instance(GetApp())) manager->ShowInterstitial();
}

}  // namespace offline
