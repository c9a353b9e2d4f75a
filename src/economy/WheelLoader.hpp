#pragma once
// The wheel button: opens "Wheel" unless the wheel (or the bonus reel) already paid today.
#include <cstdint>

#include "flow/SceneNames.hpp"
#include "platform/core/Component.hpp"
#include "platform/ui/Text.hpp"

namespace economy {

class WheelLoader : public platform::Component {
 public:
  static constexpr const char* kRefusal = "You used wheel for today.";
  static constexpr const char* kWheelScene = flow::SceneNames::kWheel;

  platform::Ref<platform::Text> errorUI;  // scene
  std::int32_t lastDay = 0;

  void LoadWheel();
};

}  // namespace economy
