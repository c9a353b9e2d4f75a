/*
 * Draws a pool ball as a shaded disc seen from above, computing each pixel's colour instead of
 * reading a texture. BallLook turns a number or a colour index into colour, stripe and digits.
 * Describe gives the screen box and a key of what the picture depends on; DrawWorld paints it,
 * first remaking the number mask if the number has changed. The stripe is found in the ball's own
 * space and so rolls with it, while the number disc is fixed to the screen and stays upright.
 */
#include "art/BallRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/DrawKey.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/render/WorldView.hpp"

namespace art {

using namespace platform;

namespace {
constexpr int kMaskSize = 48;
// The number disc's radius, a share of the ball's on screen, and its dark rim's width.
constexpr float kDiscRadius = 0.56f;
// Added outside the disc, so the rim runs from 0.56 to 0.63 of the radius.
constexpr float kDiscRim = 0.07f;
// Stripes colour the band where the local |x| stays below this; its edges are drawn this wide.
constexpr float kBandHalfWidth = 0.5f;
// Applied to both sides of the boundary: the dark line covers |x| from 0.43 to 0.57.
constexpr float kBandEdge = 0.07f;

// Solid numbers by colour index blue, brown, green, orange, purple, red, yellow; stripes add 8.
constexpr int kSolidNumbers[7] = {2, 7, 6, 5, 4, 3, 1};

// A cell of a row-major square of the given width.
std::size_t Cell(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}
}  // namespace

Color BallLook::StandardColor(int colorIndex) {
  switch (colorIndex) {
    case 0:
      return {0.07f, 0.27f, 0.78f, 1.0f};
    case 1:
      return {0.50f, 0.16f, 0.10f, 1.0f};
    case 2:
      return {0.04f, 0.50f, 0.26f, 1.0f};
    case 3:
      return {1.00f, 0.47f, 0.06f, 1.0f};
    case 4:
      return {0.40f, 0.15f, 0.60f, 1.0f};
    case 5:
      return {0.86f, 0.10f, 0.10f, 1.0f};
    case 6:
      return {0.99f, 0.79f, 0.06f, 1.0f};
    case 8:
      return {0.07f, 0.07f, 0.08f, 1.0f};
    default:
      return {0.97f, 0.96f, 0.91f, 1.0f};
  }
}

Color BallLook::HighContrastColor(int colorIndex) {
  switch (colorIndex) {
    case 0:
      return {0.0f, 0.45f, 0.70f, 1.0f};
    case 1:
      return {0.40f, 0.22f, 0.05f, 1.0f};
    case 2:
      return {0.0f, 0.62f, 0.45f, 1.0f};
    case 3:
      return {0.90f, 0.62f, 0.0f, 1.0f};
    case 4:
      return {0.80f, 0.47f, 0.65f, 1.0f};
    case 5:
      return {0.84f, 0.37f, 0.0f, 1.0f};
    case 6:
      return {0.94f, 0.89f, 0.26f, 1.0f};
    default:
      return StandardColor(colorIndex);
  }
}

BallLook BallLook::ForNumber(int number, bool highContrast) {
  // Number 10 matches 2 + 8 at index 0, so it becomes a blue stripe; a number with no match, such
  // as 0, stays at 7 and gets the white.
  int colorIndex = number == 8 ? 8 : 7;
  for (int i = 0; i < 7; ++i) {
    if (kSolidNumbers[i] == number || kSolidNumbers[i] + 8 == number) colorIndex = i;
  }
  BallLook look = Standard(colorIndex, number > 8 ? 1 : 0);
  if (highContrast) look.color = HighContrastColor(colorIndex);
  return look;
}

// Only indexes 0 to 6 can be striped; kind 1 has no effect on the black or the white.
BallLook BallLook::Standard(int colorIndex, int kind) {
  BallLook look;
  look.color = StandardColor(colorIndex);
  if (colorIndex == 8) look.number = 8;
  if (colorIndex >= 0 && colorIndex < 7) {
    look.striped = kind == 1;
    look.number = kSolidNumbers[colorIndex] + (look.striped ? 8 : 0);
  }
  return look;
}

void BallRenderer::MakeNumberMask(WorldView& view) {
  // Set even when there is no number, so that the blank mask is not remade on every draw.
  maskNumber = look.number;
  numberMask.assign(Cell(0, kMaskSize, kMaskSize), 0);
  if (look.number <= 0) return;
  Fonts& fonts = view.GetCanvas().GetFonts();
  const std::u32string text = Fonts::DecodeUtf8(std::to_string(look.number));
  const int pixelSize = text.size() > 1 ? 29 : 34;
  const float width = fonts.LineWidth(text, pixelSize, true);
  // Digits sit on the middle of the square: their cap height is about 0.72 of the size.
  float penX = (kMaskSize - width) * 0.5f;
  // At size 34 the digits are about 24.5 cells high, which puts the baseline at (48 + 24.5) / 2,
  // about 36.
  const float baseline = (kMaskSize + static_cast<float>(pixelSize) * 0.72f) * 0.5f;
  for (char32_t c : text) {
    const Glyph& glyph = fonts.GetGlyph(pixelSize, true, c);
    const int left = static_cast<int>(std::lround(penX)) + glyph.left;
    const int top = static_cast<int>(std::lround(baseline)) + glyph.top;
    for (int y = 0; y < glyph.height; ++y) {
      for (int x = 0; x < glyph.width; ++x) {
        const int mx = left + x, my = top + y;
        if (mx < 0 || my < 0 || mx >= kMaskSize || my >= kMaskSize) continue;
        std::uint8_t& cell = numberMask[Cell(mx, my, kMaskSize)];
        // The larger alpha wins, so where glyph boxes overlap the later digit does not erase the
        // earlier one.
        cell = std::max(cell, glyph.alpha[Cell(x, y, glyph.width)]);
      }
    }
    penX += glyph.advance;
  }
}

std::optional<WorldPiece> BallRenderer::Describe(const WorldView& view) {
  const Transform& transform = GetTransform();
  const Vec2 center = view.ToScreen(transform.Position());
  const float radius = view.ToScreenLength(transform.LossyScale().x * 0.5f);
  const Quat turn = transform.Rotation();
  DrawKey key;
  // The key must cover what DrawWorld reads from the ball; an input added there but not here could
  // change without changing the key.
  key.Add(center).Add(radius).Add(turn.w).Add(turn.x).Add(turn.y).Add(turn.z);
  key.Add(look.color).Add(look.striped).Add(look.number);
  const Vec2 reach(radius + 1.0f);
  return WorldPiece{center - reach, center + reach, key.Value(), nullptr};
}

void BallRenderer::DrawWorld(WorldView& view) {
  if (maskNumber != look.number) MakeNumberMask(view);
  const Transform& transform = GetTransform();
  const Vec2 center = view.ToScreen(transform.Position());
  const float radius = view.ToScreenLength(transform.LossyScale().x * 0.5f);
  // For a unit quaternion the conjugate is the inverse, so this takes a world direction into the
  // ball's own space.
  const glm::mat3 toLocal = glm::mat3_cast(glm::conjugate(glm::normalize(transform.Rotation())));
  const Vec3 light = glm::normalize(Vec3(-0.35f, 1.0f, 0.4f));
  const Vec3 halfway = glm::normalize(light + Vec3(0.0f, 1.0f, 0.0f));
  const Color white = BallLook::StandardColor(7);
  const Color ink{0.08f, 0.08f, 0.1f, 1.0f};
  const BallLook ball = look;
  const Color edgeInk{0.1f, 0.1f, 0.12f, 1.0f};
  const std::vector<std::uint8_t>& mask = numberMask;
  view.GetCanvas().ShadeDisc(center, radius, [&](float nx, float ny) {
    // Held at 1 because a sample just outside the disc would give the square root below a negative
    // number.
    const float rim = std::min(1.0f, nx * nx + ny * ny);
    const float height = std::sqrt(1.0f - rim);
    // Screen right is world +x, screen down is world -z, the camera looks down -y.
    const Vec3 normal = glm::normalize(Vec3(nx, height + 1e-4f, -ny));
    const Vec3 local = toLocal * normal;
    Color paint = ball.color;
    if (ball.striped && std::fabs(local.x) > kBandHalfWidth) paint = white;
    if (ball.striped && std::fabs(std::fabs(local.x) - kBandHalfWidth) < kBandEdge) paint = edgeInk;
    const float fromCentre = std::sqrt(nx * nx + ny * ny);
    // Tested after the stripe, so the disc and its rim cover the band.
    if (ball.number > 0 && fromCentre < kDiscRadius + kDiscRim) paint = edgeInk;
    if (ball.number > 0 && fromCentre < kDiscRadius) {
      paint = white;
      // Maps -0.56..0.56 across the disc to 0..48 in the mask: nx = 0.28 gives 0.75 * 48 = 36.
      const float u = (nx / kDiscRadius * 0.5f + 0.5f) * kMaskSize;
      const float v = (ny / kDiscRadius * 0.5f + 0.5f) * kMaskSize;
      const int mx = std::clamp(static_cast<int>(u), 0, kMaskSize - 1);
      const int my = std::clamp(static_cast<int>(v), 0, kMaskSize - 1);
      const float a = static_cast<float>(mask[Cell(mx, my, kMaskSize)]) / 255.0f;
      paint = {paint.r + (ink.r - paint.r) * a, paint.g + (ink.g - paint.g) * a, paint.b + (ink.b - paint.b) * a, 1.0f};
    }
    // The diffuse term stays at 0.38 or more, so the side turned from the light keeps some colour.
    const float diffuse = 0.38f + 0.62f * std::max(0.0f, glm::dot(normal, light));
    const float shine = std::pow(std::max(0.0f, glm::dot(normal, halfway)), 48.0f) * 0.85f;
    const float edge = 0.82f + 0.18f * height;
    const auto channel = [&](float c) {
      // The highlight is added after the paint is multiplied, so it shows white even on the black;
      // the sum can pass 1 and is clamped.
      const float v = c * diffuse * edge + shine;
      return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return channel(paint.r) | (channel(paint.g) << 8) | (channel(paint.b) << 16) | 0xFF000000u;
  });
}

}  // namespace art
