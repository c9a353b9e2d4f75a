#pragma once
// What a world drawable draws with: the canvas and the camera's mapping from the table plane to
// canvas units. Yaw angles follow the table frame (counter-clockwise on screen).
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Raster.hpp"

namespace platform {

class WorldView {
 public:
  WorldView(Raster& canvas, const Camera& camera) : canvas(canvas), camera(camera) {}

  Raster& GetCanvas() const { return canvas; }
  Vec2 ToScreen(Vec3 world) const { return camera.WorldToScreen(world); }
  float ToScreenLength(float worldLength) const { return worldLength * camera.PixelsPerUnit(); }
  // The screen directions of a transform's local x and z axes, each one world unit long
  // (times the world scale), as they lie in the table plane.
  Vec2 ScreenAxisX(const Transform& transform) const;
  Vec2 ScreenAxisZ(const Transform& transform) const;

 private:
  Raster& canvas;
  const Camera& camera;
};

}  // namespace platform
