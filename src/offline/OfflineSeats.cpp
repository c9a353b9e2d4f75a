/*
 * Looks up seats and the manager in the scene on each call and keeps no references, so a missing
 * one gives nullptr, false or no action.
 */
#include "offline/OfflineSeats.hpp"

#include "offline/GameManagerAI.hpp"
#include "offline/PlayerAI.hpp"
#include "platform/core/Scene.hpp"

namespace offline {

using offline::PlayerAI;

PlayerAI* OfflineSeats::Human(const platform::Scene& scene) {
  for (PlayerAI* seat : scene.FindObjectsOfType<PlayerAI>()) {
    if (seat->isLocal) return seat;
  }
  return nullptr;
}

bool OfflineSeats::HumanHasFreeBall(const platform::Scene& scene) {
  for (PlayerAI* seat : scene.FindObjectsOfType<PlayerAI>()) {
    // One seat must meet both conditions, so ball in hand for the computer reads false.
    if (seat->isLocal && seat->HasFreeBall()) return true;
  }
  return false;
}

void OfflineSeats::TellTurnHolderLaunched(const platform::Scene& scene) {
  const offline::GameManagerAI* manager = scene.FindObjectOfType<offline::GameManagerAI>();
  if (!manager) return;
  for (PlayerAI* seat : scene.FindObjectsOfType<PlayerAI>()) {
    // The id is compared with the turn in the match state, so nobody is told while no seat holds
    // it.
    if (seat->id == manager->PlayerHasTurn()) seat->BallLaunched();
  }
}

void OfflineSeats::RemoveAllLinesFromBalls(const platform::Scene& scene) {
  if (offline::GameManagerAI* manager = scene.FindObjectOfType<offline::GameManagerAI>()) {
    manager->RemoveAllLinesFromBalls();
  }
}

}  // namespace offline
