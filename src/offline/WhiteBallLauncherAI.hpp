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
  // The human's shot at `magnitude` units per second, with the pad's tip: clears the aim and every
  // prediction line, then strikes the cue ball.
  void Launch(float magnitude) override;
  // The computer's shot: struck as given, with the launch sound; nothing else changes.
  void LaunchAI(const platform::Shot& shot);
  // Strikes the cue ball and marks the turn holder's shot as launched.
  void SendShot(const platform::Shot& shot);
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
