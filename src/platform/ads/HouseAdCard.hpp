#pragma once
// A full-screen house advertisement: a promotion of the cue shop or the wheel of fortune over a
// dimmed screen, closed with the button in its corner. It sits above every other screen layer.
#include "platform/ads/HouseAdStage.hpp"
#include "platform/core/Component.hpp"
#include "platform/render/Painter.hpp"

namespace platform {

class HouseAdCard : public Component, public ScreenLayer {
 public:
  static constexpr int kLayerOrder = 1'000'000;

  struct Settings {
    HousePromotion promotion = HousePromotion::CueShop;
    // The stage outlives every card it puts up.
    HouseAdStage* stage = nullptr;
  };

  explicit HouseAdCard(Settings settings) : settings(settings) {}

  int LayerOrder() const override { return kLayerOrder; }
  void DrawScreen(Painter& painter) override;

  HousePromotion Promotion() const { return settings.promotion; }
  // Where the close button is on a screen of the given size.
  static Rect CloseButtonRect(Vec2 screen);
  static Rect PanelRect(Vec2 screen);
  void Close();

 private:
  Settings settings;
};

}  // namespace platform
