/*
 * Converts between canvas pixels and the table plane through one scale, PixelsPerUnit(), and picks
 * the scene's main camera.
 */
#include "platform/render/Camera.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace platform {

float Camera::PixelsPerUnit() const {
  if (orthographicSize <= 0.0f) return 1.0f;
  // The tighter direction sets the scale. At size 5 and aspect 16:9, 1280x720 gives 720 / 10 = 72;
  // 1024x768 is limited by its width, 576 / 10 = 57.6.
  return std::min(screenSize.y, screenSize.x / minAspect) / (2.0f * orthographicSize);
}

Vec3 Camera::ScreenToWorld(Vec2 screenPixels) const {
  const Vec3 eye = GetTransform().Position();
  const float unitsPerPixel = 1.0f / PixelsPerUnit();
  const float x = eye.x + (screenPixels.x - screenSize.x * 0.5f) * unitsPerPixel;
  const float z = eye.z + (screenSize.y * 0.5f - screenPixels.y) * unitsPerPixel;
  return {x, 0.0f, z};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  const Vec3 eye = GetTransform().Position();
  const float ppu = PixelsPerUnit();
  return {screenSize.x * 0.5f + (world.x - eye.x) * ppu, screenSize.y * 0.5f - (world.z - eye.z) * ppu};
}

Camera* Camera::Main(const Scene& scene) {
  Camera* first = nullptr;
  for (Camera* camera : scene.FindObjectsOfType<Camera>()) {
    if (!camera->Enabled()) continue;
    // A tagged camera wins wherever it stands in the list, but not while disabled.
    if (camera->GetObject().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

}  // namespace platform
