#pragma once
// The first collider a ray meets.
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {

class Collider;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<GameObject> object;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace platform
