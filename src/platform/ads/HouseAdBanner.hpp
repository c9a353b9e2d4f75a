#pragma once
// The house banner: a strip of the requested banner size (one unit is 1.5 canvas units, as on a
// 720-pixel-high phone) centred at the top or bottom of the screen, with the game's line on it.
#include "platform/ads/AdService.hpp"

namespace platform {

class GameObject;
class Scene;
struct HouseBannerLook;

class HouseAdBanner {
 public:
  static constexpr int kSortOrder = 999'000;
  static constexpr float kCanvasUnitsPerUnit = 1.5f;

  // The banner's canvas tree, named HouseAdStage::kBannerName.
  static GameObject& Build(Scene& scene, AdSize size, AdPosition position, const HouseBannerLook& look);
};

}  // namespace platform
