#pragma once
// The top-down orthographic camera. It looks straight down the world y axis at the table (the
// x–z plane); +x runs right on screen and +z runs up, so angles atan2(dz, dx) turn
// counter-clockwise on screen. Screen points are canvas pixels (origin top left, y down).
#include "platform/core/Component.hpp"
#include "platform/core/VecMath.hpp"
#include "platform/render/Painter.hpp"

namespace platform {

class Scene;

class Camera : public Component {
 public:
  // World units from the centre of the view to its top edge, on a screen at least minAspect
  // wide; a narrower screen (a tablet) shows that much width instead, and more height.
  float orthographicSize = 5.0f;
  float minAspect = 16.0f / 9.0f;
  // The screen the camera maps onto; the device keeps it equal to its screen size.
  Vec2 screenSize{1280.0f, 720.0f};
  Color backgroundColor{0.06f, 0.07f, 0.09f, 1.0f};

  // The table-plane point under a screen point at depth 0: x and z from the screen, y = 0.
  Vec3 ScreenToWorld(Vec2 screenPixels) const;
  // Where a world point appears on screen (its height is ignored: the view is parallel).
  Vec2 WorldToScreen(Vec3 world) const;
  // Canvas pixels per world unit.
  float PixelsPerUnit() const;

  // The camera of the object tagged "MainCamera", else the first active camera; nullptr if none.
  static Camera* Main(const Scene& scene);
};

}  // namespace platform
