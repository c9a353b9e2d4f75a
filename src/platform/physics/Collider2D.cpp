/*
 * Registers a 2D area with the physics world and gives subclasses its world angle, scale and
 * centre.
 */
#include "platform/physics/Collider2D.hpp"

#include <cmath>

#include "platform/core/DeviceServices.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace platform {

void Collider2D::Awake() { Services().physics.Register(*this); }

float Collider2D::WorldAngle() const {
  // UI objects turn about z only.
  const Quat q = GetTransform().Rotation();
  // A turn by a about z has q.z = sin(a/2) and q.w = cos(a/2): 90 degrees gives 2 * atan2(0.707,
  // 0.707) = pi/2.
  return 2.0f * std::atan2(q.z, q.w);
}

Vec2 Collider2D::WorldScale() const {
  // Mirrored objects have negative scale; the absolute value keeps sizes from turning negative.
  const Vec3 s = glm::abs(GetTransform().LossyScale());
  return {s.x, s.y};
}

Vec2 Collider2D::WorldCentre() const {
  const Vec3 p = GetTransform().TransformPoint(Vec3(offset, 0.0f));
  return {p.x, p.y};
}

}  // namespace platform
