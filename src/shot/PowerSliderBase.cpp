/*
 * Turns a drag and release of the slider into one shot. Launch fires on the release notice and
 * disarms, so Update fires only if the pointer came up without that notice. Both go through Fire,
 * which must read the slider before LateUpdate zeroes it.
 */
#include "shot/PowerSliderBase.hpp"

#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Slider.hpp"

namespace shot {

void PowerSliderBase::Drag() {
  if (GetApp().GetInput().GetMouseButton()) dragging = true;
}

void PowerSliderBase::Launch() {
  Fire();
  dragging = false;
}

// With the slider at 0 this falls back to the last pulled value, so the aid keeps a path to show
// between shots.
float PowerSliderBase::AidSpeed() const {
  const float value = Value();
  return SpeedFor(value > 0.0f ? value : lastValue);
}

float PowerSliderBase::Value() const {
  const auto* slider = GetObject().GetComponent<platform::Slider>();
  return slider ? slider->Value() : 0.0f;
}

// A release at the slider's foot shoots nothing worth showing again.
void PowerSliderBase::Fire() {
  if (Value() > 0.0f) lastValue = Value();
  LaunchBall();
}

void PowerSliderBase::Update() {
  if (GetApp().GetInput().GetMouseButton() || !dragging) return;
  Fire();
  dragging = false;
}

void PowerSliderBase::LateUpdate() {
  if (!GetApp().GetInput().GetMouseButtonUp()) return;
  if (auto* slider = GetObject().GetComponent<platform::Slider>()) slider->SetValue(0.0f);
}

void PowerSliderBase::OnDrag(const platform::PointerEventData&) { Drag(); }

void PowerSliderBase::OnPointerUp(const platform::PointerEventData&) { Launch(); }

}  // namespace shot
