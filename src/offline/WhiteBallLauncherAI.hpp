#pragma once
// The cue-ball launcher of the match against the computer. Everything happens on this device:
// it applies every shot itself and tells the seat holding the turn (PlayerAI) that its shot left.
// The guide line is the LineRenderer of the scene object "Line"; the raw pointer point scales by
// `speed` on both table axes. The computer shoots through LaunchAI.
//
// Needs in the scene: one GameManagerAI, two PlayerAI seats, the object "Line" with a
// LineRenderer (and a LineCollider), the ghost ball "White Ball Outline" (WhiteBallOutline, a
// trigger SphereCollider and its own LineRenderer), the cue stick tagged "Cue".
#include "shot/WhiteBallLauncherBase.hpp"

namespace offline {

class WhiteBallLauncherAI : public shot::WhiteBallLauncherBase {
 public:
  // The human's shot: clears the aim and every prediction line, then sends the cue ball off.
  void Launch(float magnitude) override;
  // The computer's shot: the velocity as given and the launch sound; nothing else changes.
  void LaunchAI(platform::Vec3 velocity);
  // Sets the cue ball's velocity and marks the turn holder's shot as launched.
  void SendVelocity(platform::Vec3 v);
  bool LocalPlayerHasFreeBall() override;

 protected:
  float RawZScale() const override { return speed; }
  platform::LineRenderer* FindGuideLine() override;
  void BeforeAimingStep() override;
  // Refused or not, the carry ends; the ball stays in hand until the shot.
  void PutDown() override {
    DropOnFreeCloth();
    freeBall = false;
  }
};

}  // namespace offline
