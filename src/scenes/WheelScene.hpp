#pragma once
// "Wheel": the wheel of fortune, which spins by itself, pays the segment under the pointer and
// goes back to "Main".
#include <array>

#include "flow/SceneNames.hpp"
#include "platform/core/Scene.hpp"

namespace scenes {

class WheelScene {
 public:
  static constexpr const char* kName = flow::SceneNames::kWheel;
  // Segment values clockwise from the top at rest; the labels carry them.
  static constexpr std::array<int, 8> kSegments{500, 5000, 1000, 10000, 750, 2500, 1500, 25000};
  static constexpr float kRadius = 250.0f;
  static constexpr float kLabelRadius = 175.0f;
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
