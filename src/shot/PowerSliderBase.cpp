#include "shot/PowerSliderBase.hpp"

#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Slider.hpp"

namespace shot {

void PowerSliderBase::Drag() {
  if (GetApp().GetInput().GetMouseButton()) dragging = true;
}

void PowerSliderBase::Launch() {
  LaunchBall();
  dragging = false;
}

void PowerSliderBase::Update() {
  if (GetApp().GetInput().GetMouseButton() || !dragging) return;
  LaunchBall();
  dragging = false;
}

void PowerSliderBase::LateUpdate() {
  if (!GetApp().GetInput().GetMouseButtonUp()) return;
  if (auto* slider = GetObject().GetComponent<platform::Slider>()) slider->SetValue(0.0f);
}

void PowerSliderBase::OnDrag(const platform::PointerEventData&) { Drag(); }

void PowerSliderBase::OnPointerUp(const platform::PointerEventData&) { Launch(); }

}  // namespace shot
