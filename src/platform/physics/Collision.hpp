#pragma once
// What a component hears when its object's solid collider starts or stops touching another.
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {

class Collider;
class Rigidbody;

struct Collision {
  // The other side. In an exit the other object may already be gone (destroyed): check the Ref.
  Ref<GameObject> gameObject;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;     // the other body; empty for static geometry
  Vec3 point{0.0f};             // world contact point
  Vec3 normal{0.0f};            // unit, from the other side towards this object
  Vec3 relativeVelocity{0.0f};  // this object's velocity minus the other's, just before impact
  float impulse = 0.0f;         // normal impulse of the impact; 0 for a touch without an impact

  float RelativeSpeed() const { return glm::length(relativeVelocity); }
};

}  // namespace platform
