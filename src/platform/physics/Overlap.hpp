#pragma once
// Overlap tests between the world-space shapes of colliders and 2D areas.
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collider2D.hpp"

namespace platform {

class Overlap {
 public:
  static bool Spheres(const WorldSphere& a, const WorldSphere& b, float slack = 0.0f);
  static bool SphereBox(const WorldSphere& s, const WorldBox& box, float slack = 0.0f);
  // The point of the box nearest to the sphere's centre.
  static Vec3 ClosestOnBox(const WorldBox& box, Vec3 point);
  static bool Areas(const WorldArea& a, const WorldArea& b);
};

}  // namespace platform
