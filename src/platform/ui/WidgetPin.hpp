#pragma once
// Keeps a widget on this world object, the reverse of WorldPin: the widget's centre goes where the
// camera shows the object's position moved by `offset`, pushed back inside the widget's parent
// rectangle (the canvas keeps that inside the safe area) so the widget stays whole on screen. A
// control that belongs to a spot of the table, such as a pocket's call button, so stays by that
// spot on every screen shape and safe area, though the canvas and the camera scale differently.
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"
#include "platform/ui/ScreenFollower.hpp"

namespace platform {

class WidgetPin : public ScreenFollower {
 public:
  Ref<RectTransform> widget;  // scene
  Vec3 offset{0.0f};          // scene: world units from the object's position to the widget's centre

 protected:
  RectTransform* Layout() const override;
  void Follow(const Camera& camera, RectTransform& layout) override;
};

}  // namespace platform
