/*
 * A shot can come from the release notice or from Update seeing the button up. Both clear
 * `dragging`, so Update does not fire again after a Launch.
 */
#include "shot/PowerSliderBase.hpp"

#include "platform/App.hpp"

namespace shot {

void PowerSliderBase::Drag() {
  if (GetApp().GetInput().GetMouseButton()) dragging = true;
}

// Fires whether or not a drag has armed the slider.
void PowerSliderBase::Launch() {
  LaunchBall();
  dragging = false;
}

void PowerSliderBase::Update() {
  if (GetApp().GetInput().GetMouseButton() || !dragging) return;
  LaunchBall();
  dragging = false;
}

void PowerSliderBase::OnDrag(const platform::PointerEventData&) { Drag(); }

void PowerSliderBase::OnPointerUp(const platform::PointerEventData&) { Launch(); }

}  // namespace shot
