#include "platform/ads/HouseAdBanner.hpp"

namespace platform {

Rect HouseAdBanner::Place(Vec2 screen, AdSize size, AdPosition position) {
  // A standard banner is given in device-independent units; a 720-pixel-high phone shows 1.5 a unit.
  const float scale = 1.5f * screen.y / 720.0f;
  const float width = static_cast<float>(size.width) * scale;
  const float height = static_cast<float>(size.height) * scale;
  const float y = position == AdPosition::Top ? 0.0f : screen.y - height;
  return {(screen.x - width) * 0.5f, y, width, height};
}

void HouseAdBanner::DrawScreen(Painter& painter) {
  const Vec2 screen = painter.Size();
  const Rect strip = Place(screen, settings.size, settings.position);
  const float unit = strip.height / 75.0f;
  painter.FillRect(strip, {0.61f, 0.19f, 1.0f, 1});
  painter.DrawText("New cues in the Cue Shop!", {strip.x + 12 * unit, strip.y, strip.width - 70 * unit, strip.height},
                   {.size = 26 * unit, .align = HorizontalAlign::Center, .bold = true, .shadow = true});
  painter.DrawText("Ad", {strip.x + strip.width - 52 * unit, strip.y + 4 * unit, 46 * unit, 24 * unit},
                   {.size = 16 * unit, .color = {1, 1, 1, 0.8f}, .align = HorizontalAlign::Right});
}

}  // namespace platform
