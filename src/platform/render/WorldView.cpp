/*
 * Projects a transform's local x and z axes onto the canvas for world drawables, scaled by the
 * transform's lossy scale and the camera's pixels per unit.
 */
#include "platform/render/WorldView.hpp"

namespace platform {

namespace {
// The height y is dropped and world +z becomes canvas -y: (0, 3, 1) at 50 ppu gives (0, -50).
Vec2 Flatten(Vec3 worldDirection, float ppu) { return Vec2(worldDirection.x, -worldDirection.z) * ppu; }
}  // namespace

Vec2 WorldView::ScreenAxisX(const Transform& transform) const {
  return Flatten(transform.Right() * transform.LossyScale().x, camera.PixelsPerUnit());
}

Vec2 WorldView::ScreenAxisZ(const Transform& transform) const {
  return Flatten(transform.Forward() * transform.LossyScale().z, camera.PixelsPerUnit());
}

}  // namespace platform
