/*
 * Sends the cue ball off for either shooter. Both paths meet in SendVelocity, which sets the
 * body's velocity and then reports the shot to the seat holding the turn; the human's path also
 * takes down the aim around it.
 */
#include "offline/WhiteBallLauncherAI.hpp"

#include "offline/OfflineSeats.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/LineRenderer.hpp"

namespace offline {

void WhiteBallLauncherAI::Launch(float magnitude) {
  aim = false;
  mouseDown = false;
  SendVelocity(CalculateVelocity(magnitude));
  // Collapses the guide line to zero length by moving its second point onto its first.
  if (lineRenderer) lineRenderer->SetPosition(1, lineRenderer->GetPosition(0));
  PlayLaunchSound();
  OfflineSeats::RemoveAllLinesFromBalls(GetScene());
  snappedOnBall = false;
  ResetLine();
}

void WhiteBallLauncherAI::LaunchAI(platform::Vec3 velocity) {
  SendVelocity(velocity);
  PlayLaunchSound();
}

void WhiteBallLauncherAI::SendVelocity(platform::Vec3 v) {
  if (platform::Rigidbody* body = Body()) body->SetVelocity(v);
  OfflineSeats::TellTurnHolderLaunched(GetScene());
}

bool WhiteBallLauncherAI::LocalPlayerHasFreeBall() { return OfflineSeats::HumanHasFreeBall(GetScene()); }

platform::LineRenderer* WhiteBallLauncherAI::FindGuideLine() {
  platform::GameObject* line = GetScene().Find(kGuideLineName, true);
  return line ? line->GetComponent<platform::LineRenderer>() : nullptr;
}

void WhiteBallLauncherAI::BeforeAimingStep() {
  // A kinematic body is not driven by its velocity, so the state is cleared before aiming leads to
  // a shot.
  if (platform::Rigidbody* body = Body()) body->SetKinematic(false);
}

}  // namespace offline
