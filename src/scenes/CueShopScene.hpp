#pragma once
// "Cue Shop Scene": the three cues with their prices; each button buys, chooses or shows the cue
// in use.
#include <array>

#include "flow/SceneNames.hpp"
#include "platform/core/Scene.hpp"

namespace scenes {

class CueShopScene {
 public:
  static constexpr const char* kName = flow::SceneNames::kCueShop;
  static constexpr std::array<int, 3> kPrices{500, 10000, 25000};
  static void Build(platform::Scene& scene);
};

}  // namespace scenes
