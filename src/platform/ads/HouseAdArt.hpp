#pragma once
// The picture of a house card, drawn in code: a cue stick and ball, or a wheel of fortune.
#include "platform/ads/HouseAdStage.hpp"
#include "platform/ui/Graphic.hpp"

namespace platform {

class HouseAdArt : public Graphic {
 public:
  HousePromotion promotion = HousePromotion::CueShop;

  HouseAdArt() { raycastTarget = false; }
  void Draw(Painter& painter, float canvasScale) override;

 private:
  static void DrawCue(Painter& painter, Rect area, float scale);
  static void DrawWheel(Painter& painter, Rect area, float scale);
};

}  // namespace platform
