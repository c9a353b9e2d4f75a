#pragma once
// The wheel of fortune: starts at a random angle, turns by rotationSpeed degrees a frame while
// the speed runs down, then pays the value of the segment under the pointer where it stopped
// (found by angle, see WheelPointer), shows it for 2 s, records the day (see RewardDay) and goes
// back to "Main" 2 s later.
#include <cstdint>

#include "economy/Bank.hpp"
#include "economy/WheelPointer.hpp"
#include "flow/SceneNames.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace economy {

class Wheel : public platform::Component {
 public:
  static constexpr const char* kReturnScene = flow::SceneNames::kMain;

  platform::Ref<platform::GameObject> wheel;     // scene: turns about its own z axis
  platform::Ref<platform::GameObject> rewardGO;  // scene
  platform::Ref<platform::Text> rewardText;      // scene
  // The scene's bank and pointer; found when the scene starts if the scene did not set them.
  platform::Ref<Bank> bank;
  platform::Ref<WheelPointer> pointer;
  float rotationSpeed = 1.0f;
  float rotationDecreasePerSecond = 0.05f;
  // The value of the segment under the pointer, read when the wheel stops.
  std::int32_t reward = 0;
  bool gaveReward = false;

  void Start() override;
  void Update() override;

 private:
  std::int32_t ValueUnderThePointer();
  platform::Routine Pay();
};

}  // namespace economy
