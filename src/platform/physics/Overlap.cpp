/*
 * Answers whether two world shapes overlap, with touching exactly counted as overlapping. Sphere
 * and circle tests compare squared distances, which saves the root. Against a box the centre is
 * first moved into the box's own axes, while two boxes are searched for a separating axis.
 */
#include "platform/physics/Overlap.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

Vec2 Rotate(Vec2 v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool CircleBox(const WorldArea& circle, const WorldArea& box) {
  const Vec2 local = Rotate(circle.centre - box.centre, -box.angleRadians);
  // Clamping gives the box's nearest point; a centre inside the box is its own nearest point, so d
  // is 0.
  const Vec2 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
  const Vec2 d = local - nearest;
  return glm::dot(d, d) <= circle.radius * circle.radius;
}

// Half of the box's extent along a unit axis.
float Projection(const WorldArea& box, Vec2 axis) {
  const Vec2 ux = Rotate({1.0f, 0.0f}, box.angleRadians);
  const Vec2 uy = Rotate({0.0f, 1.0f}, box.angleRadians);
  return box.halfExtents.x * std::fabs(glm::dot(ux, axis)) + box.halfExtents.y * std::fabs(glm::dot(uy, axis));
}

// Two boxes are apart only if their shadows separate along one of their own axes. Two aligned
// boxes with half extents 1 and centres 2 apart give 2 > 1 + 1, which is false, so they overlap.
bool Boxes(const WorldArea& a, const WorldArea& b) {
  const Vec2 d = b.centre - a.centre;
  for (const WorldArea* box : {&a, &b}) {
    for (Vec2 axis : {Rotate({1.0f, 0.0f}, box->angleRadians), Rotate({0.0f, 1.0f}, box->angleRadians)}) {
      if (std::fabs(glm::dot(d, axis)) > Projection(a, axis) + Projection(b, axis)) return false;
    }
  }
  return true;
}

}  // namespace

bool Overlap::Spheres(const WorldSphere& a, const WorldSphere& b, float slack) {
  const Vec3 d = b.centre - a.centre;
  const float reach = a.radius + b.radius + slack;
  return glm::dot(d, d) <= reach * reach;
}

Vec3 Overlap::ClosestOnBox(const WorldBox& box, Vec3 point) {
  const Vec3 local = glm::inverse(box.rotation) * (point - box.centre);
  return box.centre + box.rotation * glm::clamp(local, -box.halfExtents, box.halfExtents);
}

bool Overlap::SphereBox(const WorldSphere& s, const WorldBox& box, float slack) {
  const Vec3 d = s.centre - ClosestOnBox(box, s.centre);
  // slack widens the reach, so a small gap still counts as contact.
  const float reach = s.radius + slack;
  return glm::dot(d, d) <= reach * reach;
}

bool Overlap::Areas(const WorldArea& a, const WorldArea& b) {
  if (a.circle && b.circle) {
    const Vec2 d = b.centre - a.centre;
    const float reach = a.radius + b.radius;
    return glm::dot(d, d) <= reach * reach;
  }
  if (a.circle) return CircleBox(a, b);
  if (b.circle) return CircleBox(b, a);
  return Boxes(a, b);
}

}  // namespace platform
