#pragma once
// "Bonus Scene": the bonus reel. Seven slots of ball pictures scroll when the handle is pulled;
// the ball that stops in the middle slot pays its value (the legend below the reel lists them).
#include "flow/SceneNames.hpp"
#include "platform/core/Scene.hpp"

namespace scenes {

class BonusScene {
 public:
  static constexpr const char* kName = flow::SceneNames::kBonus;
  static constexpr int kSlots = 7;
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
