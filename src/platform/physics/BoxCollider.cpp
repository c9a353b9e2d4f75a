/*
 * Places the box in world space and casts rays against it. Raycast turns the ray into the box's
 * own axes and narrows the stretch between near and far by one pair of faces at a time; what is
 * left lies inside the box.
 */
#include "platform/physics/BoxCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace platform {

WorldBox BoxCollider::WorldShape() const {
  const Transform& t = GetTransform();
  return {t.TransformPoint(Center()), t.Rotation(), 0.5f * size * glm::abs(t.LossyScale())};
}

WorldSphere BoxCollider::Bounds() const {
  const WorldBox box = WorldShape();
  return {box.centre, glm::length(box.halfExtents)};
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
  const WorldBox box = WorldShape();
  const Quat toLocal = glm::inverse(box.rotation);
  const Vec3 origin = toLocal * (ray.origin - box.centre);
  const Vec3 direction = toLocal * ray.direction;
  float near = 0.0f;
  float far = maxDistance;
  int hitAxis = -1;
  float hitSign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float h = box.halfExtents[axis];
    if (std::fabs(direction[axis]) < 1e-12f) {
      // Parallel to these faces: the ray misses unless it already runs between them.
      if (std::fabs(origin[axis]) > h) return std::nullopt;
      continue;
    }
    float t0 = (-h - origin[axis]) / direction[axis];
    float t1 = (h - origin[axis]) / direction[axis];
    float sign = -1.0f;
    if (t0 > t1) {
      // With h 1, origin 3 and direction -1 the pair is 4 and 2; swapped, the ray enters at 2
      // through the + face.
      std::swap(t0, t1);
      sign = 1.0f;
    }
    if (t0 > near) {
      near = t0;
      hitAxis = axis;
      hitSign = sign;
    }
    far = std::min(far, t1);
    if (near > far) return std::nullopt;
  }
  Vec3 localNormal(0.0f);
  // A ray starting inside has no entry face: distance 0 and a zero normal.
  if (hitAxis >= 0) localNormal[hitAxis] = hitSign;
  return RaycastHit{.point = ray.origin + ray.direction * near, .normal = box.rotation * localNormal, .distance = near};
}

}  // namespace platform
