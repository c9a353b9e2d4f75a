#pragma once
// What the power sliders of both matches share: a drag with the pointer held arms the slider and
// the first frame with the pointer up fires the shot. The component sits on the power slider's
// object (tagged "Launch Slider") and hears the slider's UI notices itself: a drag calls Drag, the
// release calls Launch. Bind nothing else to them (the slider's onDrag / onRelease): a second
// Launch in the same frame would fire a second shot. The release notice comes before the frame's
// per-frame steps, so the shot reads the power before the late step puts the slider back to 0
// after every release, in both matches alike.
#include "platform/core/Component.hpp"

namespace shot {

class PowerSliderBase : public platform::Component {
 public:
  // Before the first shot the aid shows a medium one: half the slider.
  static constexpr float kFirstValue = 0.5f;

  bool dragging = false;

  void Drag();
  void Launch();
  // Asks the local player to shoot with the slider's power.
  virtual void LaunchBall() = 0;
  // The cue ball's speed (world units per second) for a slider value 0..1.
  virtual float SpeedFor(float value) const = 0;
  // The speed the aiming aid shows the cue ball's path for: the slider's while it is pulled,
  // otherwise that of the last shot it fired.
  float AidSpeed() const;

  void Update() override;
  void LateUpdate() override;
  void OnDrag(const platform::PointerEventData& event) override;
  void OnPointerUp(const platform::PointerEventData& event) override;

 private:
  float Value() const;
  void Fire();

  float lastValue = kFirstValue;
};

}  // namespace shot
