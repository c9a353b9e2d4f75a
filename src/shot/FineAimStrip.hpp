#pragma once
// The fine-aim strip beside the table: dragging along it turns the aim about the cue ball by
// fractions of a degree, for the last touch before the power slider (a finger on a phone
// screen cannot place the ghost ball that finely). Works with the mouse as with a finger.
//
// Lives on a UI widget; it serves whichever launcher the scene has (WhiteBallLauncherBase::
// TurnAim), which acts only while the ghost ball is shown.
#include "platform/core/Component.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace shot {

class WhiteBallLauncherBase;

class FineAimStrip : public platform::Component, public platform::PointerHandler {
 public:
  // Degrees of turn per screen pixel of drag along the strip; up turns counter-clockwise.
  float degreesPerPixel = 0.02f;

  bool TakesDrags() const override { return true; }
  bool DragsAtOnce() const override { return true; }
  void OnDrag(const platform::PointerEventData& data) override;

 private:
  WhiteBallLauncherBase* Launcher() const;
};

}  // namespace shot
