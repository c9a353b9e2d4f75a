/*
 * Places the sphere in world space and intersects rays with it there, so moving or scaling the
 * object needs no update here.
 */
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace platform {

WorldSphere SphereCollider::WorldShape() const {
  const Transform& t = GetTransform();
  const Vec3 scale = glm::abs(t.LossyScale());
  return {t.TransformPoint(Center()), radius * std::max({scale.x, scale.y, scale.z})};
}

// Solves the quadratic with its leading term taken as 1, so ray.direction must be unit length.
// From 5 units away straight at a radius of 1, b = -5, c = 24, disc = 1 and the distance is 4.
std::optional<RaycastHit> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
  const WorldSphere s = WorldShape();
  const Vec3 rel = ray.origin - s.centre;
  const float b = glm::dot(rel, ray.direction);
  const float c = glm::dot(rel, rel) - s.radius * s.radius;
  const float disc = b * b - c;
  if (disc < 0.0f) return std::nullopt;
  const float root = std::sqrt(disc);
  // From inside the sphere the ray starts on it.
  const float distance = c <= 0.0f ? 0.0f : -b - root;
  if (distance < 0.0f || distance > maxDistance) return std::nullopt;
  const Vec3 point = ray.origin + ray.direction * distance;
  return RaycastHit{.point = point, .normal = SafeNormalize(point - s.centre), .distance = distance};
}

}  // namespace platform
