#pragma once
// Keeps a world object (a sprite the camera draws, with its colliders) on a rectangle of the
// interface: centred on it and scaled so that `worldSize` world units span its width. A control
// drawn in the world, such as the spin pad, so sits where the layout puts it on every screen
// shape and safe area, beside the widgets and clear of the table, and the layout checks see it
// as the rectangle it fills. Its height above the table is kept.
#include "platform/core/Ref.hpp"
#include "platform/ui/ScreenFollower.hpp"

namespace platform {

class WorldPin : public ScreenFollower {
 public:
  Ref<RectTransform> place;  // scene: an empty rectangle of the canvas
  float worldSize = 1.0f;    // scene: the object's width at scale 1

 protected:
  RectTransform* Layout() const override;
  void Follow(const Camera& camera, RectTransform& layout) override;
};

}  // namespace platform
