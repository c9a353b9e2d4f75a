#pragma once
// A slider 0..1 along its rectangle. A press moves it to the pointer, a drag follows it; the
// fill rectangle and the handle follow the value. onDrag fires on every drag notice and
// onRelease when the pointer is let go after a press on the slider.
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  SliderDirection direction = SliderDirection::LeftToRight;
  // Children of the slider: the fill spans 0..value of it, the handle sits at the value.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;
  UiEvent<> onDrag;
  UiEvent<> onRelease;

  float Value() const { return value; }
  // Clamped to 0..1; a non-finite value is refused with a log line.
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  bool Dragging() const { return dragging; }

  void Start() override;
  bool TakesDrags() const override { return true; }
  bool DragsAtOnce() const override { return true; }
  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

 private:
  bool Accept(float newValue);
  void FollowPointer(Vec2 screen);
  void UpdateVisuals();
  bool Vertical() const;
  bool Reversed() const;

  float value = 0.0f;
  bool dragging = false;
};

}  // namespace platform
