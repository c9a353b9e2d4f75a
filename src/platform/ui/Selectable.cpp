/*
 * Keeps the pressed and interactable flags and turns them into a tint on the target graphic. Each
 * change of a flag ends in ApplyLook, so the tint follows at once.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

void Selectable::SetInteractable(bool on) {
  interactable = on;
  // Otherwise a widget enabled again would still look pressed.
  if (!on) pressed = false;
  ApplyLook();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pressed = interactable;
  ApplyLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed = false;
  ApplyLook();
}

void Selectable::CancelPress() {
  pressed = false;
  ApplyLook();
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* target = targetGraphic.Get()) return target;
  return GetObject().GetComponent<Graphic>();
}

RectTransform* Selectable::GetRect() const { return GetObject().GetComponent<RectTransform>(); }

void Selectable::ApplyLook() {
  Graphic* target = TargetGraphic();
  if (!target) return;
  // Disabled outranks pressed, and pressed outranks normal.
  target->SetTint(!interactable ? colors.disabled : pressed ? colors.pressed : colors.normal);
}

}  // namespace platform
