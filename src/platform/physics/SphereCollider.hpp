#pragma once
// A sphere: radius in the object's local units, scaled by the largest axis of its world scale.
// With a Rigidbody on the same object it is a ball of the billiards solver.
#include "platform/physics/Collider.hpp"

namespace platform {

class SphereCollider : public Collider {
 public:
  float Radius() const { return radius; }
  void SetRadius(float localRadius) { radius = localRadius; }
  WorldSphere WorldShape() const;

  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
  WorldSphere Bounds() const override { return WorldShape(); }

 private:
  float radius = 0.5f;
};

}  // namespace platform
