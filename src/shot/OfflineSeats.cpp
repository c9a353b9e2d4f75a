/*
 * Searches the scene for the seats or the manager at each call and keeps nothing, so callers need
 * not track when seats appear or go. A missing seat or manager gives null, false or no action.
 */
#include "shot/OfflineSeats.hpp"

#include "offline/GameManagerAI.hpp"
#include "offline/PlayerAI.hpp"
#include "platform/core/Scene.hpp"

namespace shot {

using offline::PlayerAI;

PlayerAI* OfflineSeats::Human(const platform::Scene& scene) {
  for (PlayerAI* seat : scene.FindObjectsOfType<PlayerAI>()) {
    if (seat->isLocal) return seat;
  }
  return nullptr;
}

bool OfflineSeats::HumanHasFreeBall(const platform::Scene& scene) {
  for (PlayerAI* seat : scene.FindObjectsOfType<PlayerAI>()) {
    if (seat->isLocal && seat->freeBall) return true;
  }
  return false;
}

bool OfflineSeats::HumanHoldsTurn(const platform::Scene& scene) {
  const std::vector<PlayerAI*> seats = scene.FindObjectsOfType<PlayerAI>();
  // The first seat found stands in as holder while no seat is marked. If several are marked, the
  // last one found wins.
  PlayerAI* holder = seats.empty() ? nullptr : seats.front();
  for (PlayerAI* seat : seats) {
    if (seat->hasTurn) holder = seat;
  }
  return holder && holder->isLocal;
}

void OfflineSeats::TellTurnHolderLaunched(const platform::Scene& scene) {
  const offline::GameManagerAI* manager = scene.FindObjectOfType<offline::GameManagerAI>();
  if (!manager) return;
  for (PlayerAI* seat : scene.FindObjectsOfType<PlayerAI>()) {
    // The holder is picked by the manager's id here, not by the seats' own hasTurn as in
    // HumanHoldsTurn, so the two can differ if the flags and the id are out of step.
    if (seat->id == manager->playerHasTurn) seat->BallLaunched();
  }
}

void OfflineSeats::RemoveAllLinesFromBalls(const platform::Scene& scene) {
  if (offline::GameManagerAI* manager = scene.FindObjectOfType<offline::GameManagerAI>()) {
    manager->RemoveAllLinesFromBalls();
  }
}

}  // namespace shot
