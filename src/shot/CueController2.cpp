/*
 * Turns pointer events on the joystick into a direction and a knob position, and a release into a
 * shot. JoystickMath does the arithmetic; this component only converts the coordinates and moves
 * the knob.
 */
#include "shot/CueController2.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "shot/JoystickMath.hpp"
#include "shot/PowerSliderBase.hpp"

namespace shot {

namespace {

// Gives null both for an unset image and for an object without a RectTransform, so callers need
// one check.
platform::RectTransform* RectOf(const platform::Ref<platform::Image>& image) {
  return image ? image->GetObject().GetComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

// A press counts as a drag, so the knob jumps to the pointer before it has moved.
void CueController2::OnPointerDown(const platform::PointerEventData& event) { OnDrag(event); }

void CueController2::OnDrag(const platform::PointerEventData& event) {
  platform::RectTransform* base = RectOf(jsContainer);
  if (!base) return;
  const platform::Vec2 size = base->Size();
  InputDirection = JoystickMath::Direction(base->ScreenToLocal(event.position), size, base->Pivot());
  if (platform::RectTransform* knob = RectOf(joystick)) {
    knob->SetAnchoredPosition(JoystickMath::KnobPosition(InputDirection, size));
  }
}

void CueController2::OnPointerUp(const platform::PointerEventData&) {
  // The shot does not depend on the knob: a scene without a slider still gets the knob recentred.
  if (PowerSliderBase* slider = GetScene().FindObjectOfType<PowerSliderBase>()) slider->LaunchBall();
  if (platform::RectTransform* knob = RectOf(joystick)) knob->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace shot
