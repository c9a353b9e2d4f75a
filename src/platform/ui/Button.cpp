#include "platform/ui/Button.hpp"

#include "platform/ui/RectTransform.hpp"

namespace platform {

void Button::Click() {
  if (Interactable() && IsActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerUp(const PointerEventData& data) {
  const bool wasPressed = IsPressed();
  Selectable::OnPointerUp(data);
  const RectTransform* rect = GetRect();
  // A press that slid off the button before the release is no click.
  if (wasPressed && Interactable() && rect && rect->ContainsScreenPoint(data.position)) onClick.Invoke();
}

}  // namespace platform
