/*
 * Carries out shots in the match against the computer. The human's Launch and the computer's
 * LaunchAI both go through SendShot, which strikes the cue ball and then tells the seat holding
 * the turn; only Launch also clears the aiming state.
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
  // The shot is taken from the aim before the guide line is collapsed and reset below.
  const platform::Shot shot = AimedShot(magnitude);
  SendShot(shot);
  // Putting the second point on the first gives the guide line zero length.
  if (lineRenderer) lineRenderer->SetPosition(1, lineRenderer->GetPosition(0));
  PlayLaunchSound(shot.speed);
  OfflineSeats::RemoveAllLinesFromBalls(GetScene());
  snappedOnBall = false;
  ResetLine();
}

void WhiteBallLauncherAI::LaunchAI(const platform::Shot& shot) {
  SendShot(shot);
  PlayLaunchSound(shot.speed);
}

void WhiteBallLauncherAI::SendShot(const platform::Shot& shot) {
  StrikeCueBall(shot);
  OfflineSeats::TellTurnHolderLaunched(GetScene());
}

bool WhiteBallLauncherAI::LocalPlayerHasFreeBall() { return OfflineSeats::HumanHasFreeBall(GetScene()); }

platform::LineRenderer* WhiteBallLauncherAI::FindGuideLine() {
  platform::GameObject* line = GetScene().Find(kGuideLineName, true);
  return line ? line->GetComponent<platform::LineRenderer>() : nullptr;
}

void WhiteBallLauncherAI::BeforeAimingStep() {
  // A kinematic body ignores forces and collisions, so the cue ball is made dynamic again before
  // each aiming step.
  if (platform::Rigidbody* body = Body()) body->SetKinematic(false);
}

}  // namespace offline
