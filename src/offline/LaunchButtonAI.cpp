/*
 * Forwards the slider's two actions to the human seat, found afresh on each call; without one,
 * nothing happens.
 */
#include "offline/LaunchButtonAI.hpp"

#include "offline/OfflineSeats.hpp"
#include "offline/PlayerAI.hpp"

namespace offline {

void LaunchButtonAI::LaunchBall() {
  if (offline::PlayerAI* human = OfflineSeats::Human(GetScene())) human->LaunchBall();
}

void LaunchButtonAI::GiveNextTurn() {
  if (offline::PlayerAI* human = OfflineSeats::Human(GetScene())) human->GiveNextTurn();
}

}  // namespace offline
