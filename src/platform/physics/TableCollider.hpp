#pragma once
// The table's static geometry as one collider: the cloth with its six holes, the cushions and the
// circular jaws of TableGeometry. The balls of the solver bounce off it; a ball touching a cushion
// reports a contact with this collider's object; a ray cast hits the table's plane (cloth,
// cushions and frame) at y = 0.
// Sits on an object at the world origin, unrotated: the geometry is in world units.
#include "platform/physics/Collider.hpp"

namespace platform {

class TableCollider : public Collider {
 public:
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
  WorldSphere Bounds() const override;
};

}  // namespace platform
