#include "platform/physics/TableCollider.hpp"

#include <cmath>

#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/TableGeometry.hpp"

namespace platform {

namespace {
// The wooden frame around the cushions, as far as a pointer can press on the table.
constexpr float kFrameWidth = 0.8f;
constexpr float kHalfX = static_cast<float>(TableGeometry::kHalfLength) + kFrameWidth;
constexpr float kHalfZ = static_cast<float>(TableGeometry::kHalfWidth) + kFrameWidth;
}  // namespace

std::optional<RaycastHit> TableCollider::Raycast(const Ray& ray, float maxDistance) const {
  // The cloth's plane, y = 0.
  if (std::fabs(ray.direction.y) < 1e-12f) return std::nullopt;
  const float distance = -ray.origin.y / ray.direction.y;
  if (distance < 0.0f || distance > maxDistance) return std::nullopt;
  const Vec3 point = ray.origin + ray.direction * distance;
  if (std::fabs(point.x) > kHalfX || std::fabs(point.z) > kHalfZ) return std::nullopt;
  return RaycastHit{.point = point, .normal = Vec3(0.0f, 1.0f, 0.0f), .distance = distance};
}

WorldSphere TableCollider::Bounds() const { return {Vec3(0.0f), std::sqrt(kHalfX * kHalfX + kHalfZ * kHalfZ)}; }

}  // namespace platform
