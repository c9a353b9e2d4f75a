#pragma once
// A 2D box area (UI space), size in the object's local units.
#include "platform/physics/Collider2D.hpp"

namespace platform {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 Size() const { return size; }
  void SetSize(Vec2 localSize) { size = localSize; }
  WorldArea WorldShape() const override;

 private:
  Vec2 size{1.0f};
};

}  // namespace platform
