#pragma once
// The wheel's fixed pointer (a 2D area): each segment that slides under it becomes the reward.
#include "economy/Wheel.hpp"
#include "platform/core/Component.hpp"

namespace economy {

class WheelPointer : public platform::Component {
 public:
  // The scene's wheel; found when the scene starts if the scene did not set it.
  platform::Ref<Wheel> wheel;

  void Start() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace economy
