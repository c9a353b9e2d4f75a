#include "platform/ads/HouseAdCard.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

namespace {

struct CardLook {
  const char* title;
  const char* body;
  Color panel;
  Color accent;
};

CardLook LookOf(HousePromotion promotion) {
  if (promotion == HousePromotion::Wheel) {
    return {"WHEEL OF FORTUNE", "Spin the wheel once a day and win free coins!", {0.80f, 0.35f, 0.05f, 1},
            {1.0f, 0.82f, 0.25f, 1}};
  }
  return {"CUE SHOP", "New cues are waiting. Buy one with the coins you win at the table!",
          {0.36f, 0.12f, 0.62f, 1}, {0.61f, 0.19f, 1.0f, 1}};
}

void DrawCue(Painter& painter, Rect area) {
  const Vec2 butt{area.x + area.width * 0.08f, area.y + area.height * 0.75f};
  const Vec2 tip{area.x + area.width * 0.92f, area.y + area.height * 0.25f};
  const Vec2 wrapEnd = butt + (tip - butt) * 0.3f;
  painter.Line(butt, tip, 14.0f, {0.85f, 0.65f, 0.38f, 1});
  painter.Line(butt, wrapEnd, 18.0f, {0.15f, 0.08f, 0.05f, 1});
  painter.Line(tip - (tip - butt) * 0.03f, tip, 12.0f, {0.3f, 0.55f, 0.95f, 1});
  painter.FillCircle({area.x + area.width * 0.2f, area.y + area.height * 0.3f}, 26.0f, Color::White());
}

void DrawWheel(Painter& painter, Rect area) {
  const Vec2 centre = area.Center();
  const float radius = std::min(area.width, area.height) * 0.48f;
  constexpr int kSegments = 8;
  const std::array<Color, 2> colours{Color{0.95f, 0.25f, 0.2f, 1}, Color{1.0f, 0.85f, 0.3f, 1}};
  for (int i = 0; i < kSegments; ++i) {
    std::vector<Vec2> slice{centre};
    for (int step = 0; step <= 8; ++step) {
      const float angle = (static_cast<float>(i) + static_cast<float>(step) / 8.0f) * 2.0f *
                          std::numbers::pi_v<float> / kSegments;
      slice.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
    painter.FillPolygon(slice, colours[static_cast<std::size_t>(i % 2)]);
  }
  painter.StrokeCircle(centre, radius, 5.0f, Color::White());
  painter.FillCircle(centre, radius * 0.15f, Color::White());
}

}  // namespace

Rect HouseAdCard::PanelRect(Vec2 screen) {
  const float width = screen.x * 0.62f;
  const float height = screen.y * 0.74f;
  return {(screen.x - width) * 0.5f, (screen.y - height) * 0.5f, width, height};
}

Rect HouseAdCard::CloseButtonRect(Vec2 screen) {
  const Rect panel = PanelRect(screen);
  const float size = screen.y * 0.09f;
  return {panel.x + panel.width - size * 1.2f, panel.y + size * 0.2f, size, size};
}

void HouseAdCard::DrawScreen(Painter& painter) {
  const Vec2 screen = painter.Size();
  const CardLook look = LookOf(settings.promotion);
  const Rect panel = PanelRect(screen);
  const float unit = screen.y / 720.0f;
  painter.FillRect({0, 0, screen.x, screen.y}, {0, 0, 0, 0.75f});
  painter.FillRoundedRect(panel, 24.0f * unit, look.panel);
  painter.StrokeRoundedRect(panel, 24.0f * unit, 4.0f * unit, look.accent);
  painter.DrawText(look.title, {panel.x, panel.y + 30 * unit, panel.width, 70 * unit},
                   {.size = 52 * unit, .align = HorizontalAlign::Center, .bold = true, .outline = true});
  const Rect art{panel.x + panel.width * 0.2f, panel.y + 115 * unit, panel.width * 0.6f, panel.height * 0.45f};
  if (settings.promotion == HousePromotion::Wheel) {
    DrawWheel(painter, art);
  } else {
    DrawCue(painter, art);
  }
  painter.DrawText(look.body, {panel.x + 40 * unit, panel.y + panel.height - 130 * unit, panel.width - 80 * unit,
                               90 * unit},
                   {.size = 28 * unit, .align = HorizontalAlign::Center, .wrap = true, .shadow = true});
  painter.DrawText("Ad", {panel.x + 18 * unit, panel.y + 14 * unit, 60 * unit, 30 * unit},
                   {.size = 20 * unit, .color = {1, 1, 1, 0.8f}});
  const Rect close = CloseButtonRect(screen);
  painter.FillCircle(close.Center(), close.width * 0.5f, {0.1f, 0.1f, 0.1f, 0.9f});
  painter.StrokeCircle(close.Center(), close.width * 0.5f, 3.0f * unit, Color::White());
  const float arm = close.width * 0.22f;
  painter.Line(close.Center() - Vec2{arm, arm}, close.Center() + Vec2{arm, arm}, 4.0f * unit, Color::White());
  painter.Line(close.Center() + Vec2{-arm, arm}, close.Center() + Vec2{arm, -arm}, 4.0f * unit, Color::White());
}

void HouseAdCard::Close() {
  if (settings.stage) settings.stage->CloseCard();
}

}  // namespace platform
