#pragma once
// Base of the 3D colliders. A collider registers with the device's physics world when its object
// first becomes active; it takes part while it is active and enabled (Component::SetEnabled).
// A trigger collider is a volume: it reports enter/stay/exit of solid sphere colliders (the balls)
// to the components of both objects and never pushes anything. Contacts and volumes need a
// Rigidbody on at least one side; a collider never meets another on its own object or body.
#include <cstdint>
#include <optional>

#include "platform/core/Component.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {

class Rigidbody;
struct RaycastHit;

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, -1.0f, 0.0f};  // unit
};

// A collider's shape in world space, as the world tests overlaps with it.
struct WorldSphere {
  Vec3 centre{0.0f};
  float radius = 0.0f;
};

struct WorldBox {
  Vec3 centre{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 halfExtents{0.0f};
};

class Collider : public Component {
 public:
  bool IsTrigger() const { return trigger; }
  void SetTrigger(bool on) { trigger = on; }
  // Offset of the shape's centre in the object's local space.
  Vec3 Center() const { return center; }
  void SetCenter(Vec3 local) { center = local; }

  // The body on this object or the nearest parent, if any.
  Rigidbody* AttachedRigidbody() const;
  bool Participates() const { return IsActiveAndEnabled(); }
  std::uint64_t Serial() const { return serial; }

  // Distance along the ray to the first hit within maxDistance, if any.
  virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;
  // The bounding sphere of the shape in world space, for a quick reject.
  virtual WorldSphere Bounds() const = 0;

  void Awake() override;

 private:
  friend class PhysicsWorld;
  bool trigger = false;
  Vec3 center{0.0f};
  std::uint64_t serial = 0;
};

}  // namespace platform
