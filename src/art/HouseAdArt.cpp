/*
 * Registers two advertisement pictures and hands the stage the cards that refer to them by name,
 * along with the banner line. Drawn gives each painter function a canvas of the card's shape, and
 * the functions place their shapes by fractions of that area, with line widths multiplied by the
 * scale. A card's `art` must equal a registered picture name, so both use the same constants.
 */
#include "art/HouseAdArt.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ads/HouseAdStage.hpp"
#include "platform/render/PictureLibrary.hpp"
#include "platform/render/Sketch.hpp"

namespace art {

using namespace platform;

namespace {
// The card shows its picture in a 460 × 250 box; drawn for a 1080-pixel-high screen.
constexpr float kPictureScale = 1.5f;
// Multiplied by the scale this gives a canvas of 690 × 375 pixels, both whole numbers, so the
// casts to int in Drawn lose nothing.
constexpr Vec2 kPictureBox{460.0f, 250.0f};

Picture Drawn(Fonts& fonts, void (*draw)(Painter&, Rect, float)) {
  const Vec2 size = kPictureBox * kPictureScale;
  Sketch sketch(fonts, static_cast<int>(size.x), static_cast<int>(size.y));
  draw(*sketch, {0.0f, 0.0f, size.x, size.y}, kPictureScale);
  return sketch.Done();
}
}  // namespace

void HouseAdArt::Install(HouseAdStage& stage, PictureLibrary& pictures) {
  pictures.Register(kCuePicture, [](Fonts& fonts) { return Drawn(fonts, &HouseAdArt::DrawCue); });
  pictures.Register(kWheelPicture, [](Fonts& fonts) { return Drawn(fonts, &HouseAdArt::DrawWheel); });
  std::vector<HousePromotion> cards{
      {.name = kCueShop,
       .title = "CUE SHOP",
       .body = "New cues are waiting. Buy one with the coins you win at the table!",
       .panel = {0.33f, 0.11f, 0.58f, 1},
       .edge = {0.61f, 0.19f, 1.0f, 1},
       .art = kCuePicture},
      {.name = kWheel,
       .title = "WHEEL OF FORTUNE",
       .body = "Spin the wheel once a day and win free coins!",
       .panel = {0.72f, 0.3f, 0.06f, 1},
       .edge = {1.0f, 0.84f, 0.3f, 1},
       .art = kWheelPicture},
  };
  stage.SetPromotions(std::move(cards), {.text = "New cues in the Cue Shop!", .color = {0.61f, 0.19f, 1.0f, 1}});
}

void HouseAdArt::DrawCue(Painter& painter, Rect area, float scale) {
  const Vec2 butt{area.x + area.width * 0.05f, area.y + area.height * 0.8f};
  const Vec2 tip{area.x + area.width * 0.78f, area.y + area.height * 0.35f};
  const Vec2 along = tip - butt;
  // The full shaft goes down first, then the butt, collar and tip cover parts of it. The butt
  // takes the first 32% of the length and the collar the next 3%.
  painter.Line(butt, tip, 16.0f * scale, {0.86f, 0.66f, 0.4f, 1});
  painter.Line(butt, butt + along * 0.32f, 20.0f * scale, {0.16f, 0.09f, 0.05f, 1});
  painter.Line(butt + along * 0.32f, butt + along * 0.35f, 20.0f * scale, {0.85f, 0.85f, 0.9f, 1});
  painter.Line(tip - along * 0.03f, tip, 14.0f * scale, {0.3f, 0.55f, 0.95f, 1});
  const float ball = area.height * 0.16f;
  // Sets the ball on the cue's own line beyond the tip. On the 375-high canvas the radius is 60
  // and the gap 14 × 1.5 = 21, so the centre lies 81 from the tip.
  const Vec2 centre = tip + SafeNormalize(along) * (ball + 14.0f * scale);
  painter.FillCircle(centre + Vec2{4, 6} * scale, ball, {0, 0, 0, 0.35f});
  painter.FillCircle(centre, ball, Color::White());
  painter.FillCircle(centre - Vec2{ball, ball} * 0.35f, ball * 0.25f, {1, 1, 1, 0.9f});
}

void HouseAdArt::DrawWheel(Painter& painter, Rect area, float scale) {
  constexpr int kSegments = 8;
  constexpr int kArcSteps = 8;
  const std::array<Color, 2> colours{Color{0.93f, 0.24f, 0.2f, 1}, Color{1.0f, 0.84f, 0.3f, 1}};
  const Vec2 centre = area.Center();
  const float radius = std::min(area.width, area.height) * 0.48f;
  for (int segment = 0; segment < kSegments; ++segment) {
    std::vector<Vec2> slice{centre};
    // Runs to kArcSteps inclusive, so a slice ends on the angle where the next begins and no gap
    // opens: segment 1 at step 8 gives (1 + 1) / 8, a quarter turn.
    for (int step = 0; step <= kArcSteps; ++step) {
      const float turn = (static_cast<float>(segment) + static_cast<float>(step) / kArcSteps) / kSegments;
      const float angle = turn * 2.0f * std::numbers::pi_v<float>;
      slice.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
    // Two colours alternate around the circle, so kSegments must stay even or the last slice would
    // match the first.
    painter.FillPolygon(slice, colours[static_cast<std::size_t>(segment % 2)]);
  }
  painter.StrokeCircle(centre, radius, 6.0f * scale, Color::White());
  painter.FillCircle(centre, radius * 0.16f, Color::White());
  const float half = 16.0f * scale;
  const std::array<Vec2, 3> pointer{centre + Vec2{-half, -radius - half}, centre + Vec2{half, -radius - half},
                                    centre + Vec2{0.0f, -radius + half}};
  painter.FillPolygon(pointer, {0.15f, 0.15f, 0.18f, 1});
}

}  // namespace art
