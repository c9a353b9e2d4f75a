#pragma once
// Keeps a world object (a sprite the camera draws, with its colliders) on a rectangle of the
// interface: centred on it and scaled so that `worldSize` world units span its width. A control
// drawn in the world, such as the spin pad, so sits where the layout puts it on every screen
// shape and safe area, beside the widgets and clear of the table, and the layout checks see it
// as the rectangle it fills. Its height above the table is kept.
#include <array>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

class RectTransform;

class WorldPin : public Component {
 public:
  Ref<RectTransform> place;  // scene: an empty rectangle of the canvas
  float worldSize = 1.0f;    // scene: the object's width at scale 1

  void Start() override;
  void LateUpdate() override;

 private:
  void Follow();

  // The screen's size and safe area it last followed for.
  bool followed = false;
  std::array<float, 6> followedShape{};
};

}  // namespace platform
