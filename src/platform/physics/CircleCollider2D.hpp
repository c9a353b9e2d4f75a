#pragma once
// A 2D circle area (UI space), radius in the object's local units.
#include "platform/physics/Collider2D.hpp"

namespace platform {

class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return radius; }
  void SetRadius(float localRadius) { radius = localRadius; }
  WorldArea WorldShape() const override;

 private:
  float radius = 0.5f;
};

}  // namespace platform
