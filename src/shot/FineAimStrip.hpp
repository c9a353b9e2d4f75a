#pragma once
// The fine-aim strip beside the table: dragging along it turns the aim about the cue ball by
// fractions of a degree, for the last touch before the power slider (a finger on a phone
// screen cannot place the ghost ball that finely). Works with the mouse as with a finger.
//
// Lives on a UI widget; it serves whichever launcher the scene has and acts only while the
// ghost ball is shown (the local player is aiming). A snapped ghost ball stays on its object
// ball's contact circle, or lets go of it when the new line passes the ball by.
#include "platform/core/Component.hpp"
#include "platform/core/VecMath.hpp"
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

  // Turns the launcher's aim (ghost ball, guide line, aim marker and heading) by `degrees`
  // about the cue ball; nothing happens while no aim is shown.
  static void Turn(WhiteBallLauncherBase& launcher, float degrees);

 private:
  WhiteBallLauncherBase* Launcher() const;
  // Where the line from `cueBall` at `heading` first meets the circle, if it does.
  static bool MeetCircle(platform::Vec3 cueBall, platform::Vec3 heading, platform::Vec3 centre, float radius,
                         platform::Vec3& hit);
};

}  // namespace shot
