#pragma once
// A box: size in the object's local units, turned and scaled with the object's world transform.
// Used as a volume (pocket mouths, the catcher, the guide line's box, the grab area) and as a
// target for ray casts; balls bounce only off the table's own geometry.
#include "platform/physics/Collider.hpp"

namespace platform {

class BoxCollider : public Collider {
 public:
  Vec3 Size() const { return size; }
  void SetSize(Vec3 localSize) { size = localSize; }
  WorldBox WorldShape() const;

  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
  WorldSphere Bounds() const override;

 private:
  Vec3 size{1.0f};
};

}  // namespace platform
