#pragma once
// A scroll view: the content moves inside the viewport (this widget's rectangle unless set) by
// dragging, coasts on with inertia after the release and, when elastic, springs back inside.
// Velocity is in canvas units per second and readable at any time; a press inside stops it.
#include "platform/core/Component.hpp"
#include "platform/ui/PointerHandler.hpp"
#include "platform/ui/UiEvent.hpp"

namespace platform {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds the spring takes to bring elastic content back.
  float elasticity = 0.1f;
  bool inertia = true;
  // Fraction of the velocity kept after one second of coasting.
  float decelerationRate = 0.135f;
  // Content outside the viewport is neither drawn nor hit.
  bool clipContent = true;
  UiEvent<Vec2> onValueChanged;

  Vec2 Velocity() const { return velocity; }
  void SetVelocity(Vec2 value);
  void StopMovement() { velocity = Vec2(0.0f); }
  bool Dragging() const { return dragging; }
  // 0..1 on each axis: (0, 0) shows the content's bottom-left end.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  RectTransform* ViewRect() const;

  void LateUpdate() override;
  bool TakesDrags() const override { return true; }
  void OnPotentialDrag(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

 private:
  struct Bounds {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
  };
  Bounds ContentBounds() const;
  Bounds ViewBounds() const;
  // How far the content must move to lie back inside the view (zero when inside).
  Vec2 OutOfBounds(Vec2 contentDelta) const;
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 position);
  Vec2 PointerInView(Vec2 screen) const;
  Vec2 AllowedAxes() const;
  void Coast(float dt);
  void TrackDragVelocity(float dt);

  Vec2 velocity{0.0f};
  bool dragging = false;
  Vec2 pointerStart{0.0f};
  Vec2 contentStart{0.0f};
  Vec2 previousPosition{0.0f};
  bool havePrevious = false;
};

}  // namespace platform
