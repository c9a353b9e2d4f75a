#pragma once
// Base of the 2D trigger areas for objects in UI space. The shape lies in the x-y plane of the
// object's world transform (turned about z with it). When two enabled areas begin to overlap, the
// components of both objects hear OnTriggerEnter2D with the other area.
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {

// A 2D shape in world x-y: a circle (radius > 0) or a turned box (halfExtents).
struct WorldArea {
  Vec2 centre{0.0f};
  float angleRadians = 0.0f;
  Vec2 halfExtents{0.0f};
  float radius = 0.0f;
  bool circle = false;
};

class Collider2D : public Component {
 public:
  Vec2 Offset() const { return offset; }
  void SetOffset(Vec2 local) { offset = local; }
  std::uint64_t Serial() const { return serial; }
  virtual WorldArea WorldShape() const = 0;

  void Awake() override;

 protected:
  Vec2 WorldCentre() const;
  float WorldAngle() const;
  Vec2 WorldScale() const;

 private:
  friend class PhysicsWorld;
  Vec2 offset{0.0f};
  std::uint64_t serial = 0;
};

}  // namespace platform
