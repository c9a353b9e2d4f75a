/*
 * Passes the power slider's actions to the human seat and does nothing when the scene has none.
 */
#include "offline/LaunchButtonAI.hpp"

#include "offline/OfflineSeats.hpp"
#include "offline/PlayerAI.hpp"
#include "platform/physics/solver/Shot.hpp"
#include "shot/PowerCurve.hpp"

namespace offline {

void LaunchButtonAI::LaunchBall() {
  if (offline::PlayerAI* human = OfflineSeats::Human(GetScene())) human->LaunchBall();
}

float LaunchButtonAI::SpeedFor(float value) const {
  const offline::PlayerAI* human = OfflineSeats::Human(GetScene());
  // With no human seat the curve ends at the solver's top speed, so a slider value still gives a
  // speed.
  return shot::PowerCurve::Speed(value, human ? human->maxVelocity : static_cast<float>(platform::Shot::kMaxSpeed));
}

void LaunchButtonAI::GiveNextTurn() {
  if (offline::PlayerAI* human = OfflineSeats::Human(GetScene())) human->GiveNextTurn();
}

}  // namespace offline
