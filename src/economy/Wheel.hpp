#pragma once
// The wheel of fortune: starts at a random angle, turns by rotationSpeed degrees a frame while
// the speed runs down, then pays the value of the segment that last entered the pointer, shows it
// for 2 s, records the day (see RewardDay) and goes back to "Main" 2 s later.
#include <cstdint>

#include "economy/Bank.hpp"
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
  // The scene's bank; found when the scene starts if the scene did not set it.
  platform::Ref<Bank> bank;
  float rotationSpeed = 1.0f;
  float rotationDecreasePerSecond = 0.05f;
  std::int32_t reward = 0;
  bool gaveReward = false;

  void Start() override;
  void Update() override;

 private:
  platform::Routine Pay();
};

}  // namespace economy
