#pragma once
// The house banner: a strip of the standard banner size at the top (or bottom) of the screen,
// promoting the cue shop.
#include "platform/ads/AdService.hpp"
#include "platform/core/Component.hpp"
#include "platform/render/Painter.hpp"

namespace platform {

class HouseAdBanner : public Component, public ScreenLayer {
 public:
  static constexpr int kLayerOrder = 999'000;

  struct Settings {
    AdSize size = AdSize::Banner();
    AdPosition position = AdPosition::Top;
  };

  explicit HouseAdBanner(Settings settings) : settings(settings) {}

  int LayerOrder() const override { return kLayerOrder; }
  void DrawScreen(Painter& painter) override;
  // The banner's place: centred across the screen, standard size scaled to a 1280x720 screen.
  static Rect Place(Vec2 screen, AdSize size, AdPosition position);

 private:
  Settings settings;
};

}  // namespace platform
