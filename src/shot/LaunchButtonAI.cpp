/*
 * Passes both button actions on to the human seat, looked up at each call; without such a seat
 * nothing happens.
 */
#include "shot/LaunchButtonAI.hpp"

#include "offline/PlayerAI.hpp"
#include "shot/OfflineSeats.hpp"

namespace shot {

void LaunchButtonAI::LaunchBall() {
  if (offline::PlayerAI* human = OfflineSeats::Human(GetScene())) human->LaunchBall();
}

void LaunchButtonAI::GiveNextTurn() {
  if (offline::PlayerAI* human = OfflineSeats::Human(GetScene())) human->GiveNextTurn();
}

}  // namespace shot
