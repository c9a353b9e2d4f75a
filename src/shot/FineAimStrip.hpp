#pragma once
// The fine-aim strip beside the table: dragging along it turns the aim about the cue ball by
// fractions of a degree, for the last touch before the power slider (a finger on a phone
// screen cannot place the ghost ball that finely). Its ribs roll with the finger, so the strip
// shows that it turns. Works with the mouse as with a finger.
//
// Lives on a UI widget; it serves whichever launcher the scene has (WhiteBallLauncherBase::
// TurnAim), which acts only while the ghost ball is shown.
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace platform {
class RectTransform;
}  // namespace platform

namespace shot {

class WhiteBallLauncherBase;

class FineAimStrip : public platform::Component, public platform::PointerHandler {
 public:
  // Degrees of turn per screen pixel of drag along the strip; up turns counter-clockwise.
  float degreesPerPixel = 0.02f;
  // scene: the ribs, evenly `ribPitch` apart up the strip (canvas units) from half a pitch above
  // its bottom edge.
  std::vector<platform::Ref<platform::RectTransform>> ribs;
  float ribPitch = 0.0f;

  bool TakesDrags() const override { return true; }
  bool DragsAtOnce() const override { return true; }
  void OnDrag(const platform::PointerEventData& data) override;

  // How far the ribs have rolled up, in canvas units, within one pitch.
  float Roll() const { return roll; }

 private:
  WhiteBallLauncherBase* Launcher() const;
  void RollRibs(const platform::PointerEventData& data);

  float roll = 0.0f;
};

}  // namespace shot
