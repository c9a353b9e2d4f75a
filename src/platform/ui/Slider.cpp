/*
 * Turns a pointer position along the widget's rectangle into a value from 0 to 1 and shows it
 * through the anchors of the fill and the handle. Pointer events and SetValue pass through Accept,
 * which clamps the value, stores it and redraws; listeners are told afterwards, and only of a real
 * change.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

bool Slider::Vertical() const {
  return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::SetValue(float newValue) {
  if (Accept(newValue)) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float newValue) { Accept(newValue); }

bool Slider::Accept(float newValue) {
  if (!std::isfinite(newValue)) {
    GetLog().Warning("Slider: non-finite value refused");
    return false;
  }
  newValue = std::clamp(newValue, 0.0f, 1.0f);
  if (newValue == value) return false;
  value = newValue;
  UpdateVisuals();
  return true;
}

void Slider::Start() {
  // Accept redraws only on a change, so the starting value has to be drawn here.
  Selectable::Start();
  UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!Interactable()) return;
  dragging = true;
  FollowPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (!Interactable() || !dragging) return;
  FollowPointer(data.position);
  onDrag.Invoke();
}

void Slider::OnPointerUp(const PointerEventData& data) {
  Selectable::OnPointerUp(data);
  // Read before it is cleared, so that onRelease follows only a press this slider took, and
  // listeners already find the drag over.
  const bool wasHeld = dragging;
  dragging = false;
  if (wasHeld && Interactable()) onRelease.Invoke();
}

void Slider::FollowPointer(Vec2 screen) {
  const RectTransform* rect = GetRect();
  if (!rect) return;
  const Rect local = rect->LocalRect();
  const Vec2 point = rect->ScreenToLocal(screen);
  const float length = Vertical() ? local.height : local.width;
  if (!(length > 0.0f)) return;
  // Measured from the rectangle's lower or left edge: 50 along a length of 200 gives 0.25, or 0.75
  // when reversed. Accept clamps points beyond the ends.
  const float along = Vertical() ? (point.y - local.y) / length : (point.x - local.x) / length;
  SetValue(Reversed() ? 1.0f - along : along);
}

void Slider::UpdateVisuals() {
  const int axis = Vertical() ? 1 : 0;
  const float at = Reversed() ? 1.0f - value : value;
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 low{0.0f, 0.0f};
    Vec2 high{1.0f, 1.0f};
    if (Reversed()) {
      // A reversed fill grows from the far end: value 0.25 spans 0.75 to 1.
      low[axis] = at;
    } else {
      high[axis] = at;
    }
    fill->SetAnchors(low, high);
  }
  if (RectTransform* handle = handleRect.Get()) {
    // Starts from the handle's own anchors, so those across the slider are kept.
    Vec2 low = handle->AnchorMin();
    Vec2 high = handle->AnchorMax();
    low[axis] = at;
    high[axis] = at;
    handle->SetAnchors(low, high);
  }
}

}  // namespace platform
