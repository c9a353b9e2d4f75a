#pragma once
// Holds its object's world rotation at what it was when the object was created, whatever its
// parent does (labels and signs on a rolling ball stay upright).
#include "platform/core/Component.hpp"
#include "platform/core/VecMath.hpp"

namespace shot {

class FixRotation : public platform::Component {
 public:
  platform::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace shot
