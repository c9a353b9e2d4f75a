#pragma once
// Drawing a picture in code: a transparent canvas of w × h with the shapes pictures are made of,
// and the colour arithmetic they use. The engine's own widget pictures and the game's art both
// draw with it.
#include <functional>
#include <vector>

#include "platform/render/Mesh.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/Raster.hpp"

namespace platform {

class Fonts;

inline Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color Shade(Color c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}
inline Color Rgb(int r, int g, int b, float a = 1.0f) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

class Sketch {
 public:
  Sketch(Fonts& fonts, int width, int height) : canvas(fonts), width(width), height(height) {
    canvas.Resize({static_cast<float>(width), static_cast<float>(height)}, 1.0f);
    canvas.Clear(Color::Clear());
  }
  Raster& operator*() { return canvas; }
  Raster* operator->() { return &canvas; }
  Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  Vec2 Center() const { return Size() * 0.5f; }

  // A rounded rectangle filled by shade(t) from top (0) to bottom (1).
  void Gradient(Rect box, float radius, const std::function<Color(float)>& shade) {
    const Mesh mesh = Mesh::Rectangle({box.width, box.height}, radius);
    std::vector<std::vector<Vec2>> outlines = mesh.outlines;
    for (Vec2& p : outlines[0]) p += box.Center();
    canvas.FillOutlinesShaded(outlines, [&](Vec2 p) { return shade((p.y - box.y) / box.height); });
  }
  // A disc filled by shade(distance from the centre over the radius, point).
  void RadialDisc(Vec2 center, float radius, const std::function<Color(float, Vec2)>& shade) {
    const Mesh mesh = Mesh::Circle(radius, 96);
    std::vector<std::vector<Vec2>> outlines = mesh.outlines;
    for (Vec2& p : outlines[0]) p += center;
    canvas.FillOutlinesShaded(outlines, [&](Vec2 p) { return shade(glm::length(p - center) / radius, p - center); });
  }

  // A star of `points` tips between the radii, the first tip straight up (turned by `turn`).
  static std::vector<Vec2> Star(Vec2 center, float outer, float inner, int points, float turn = 0.0f);

  Picture Done() const {
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->rgba.resize(static_cast<std::size_t>(width * height) * 4);
    const PixelBuffer& frame = canvas.Frame();
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
      const std::uint32_t w = frame.pixels[i];
      const std::uint32_t a = w >> 24;
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t v = (w >> (8 * c)) & 0xFFu;
        bitmap->rgba[i * 4 + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255u, (v * 255u + a / 2) / a));
      }
      bitmap->rgba[i * 4 + 3] = static_cast<std::uint8_t>(a);
    }
    return bitmap;
  }

 private:
  Raster canvas;
  int width;
  int height;
};

}  // namespace platform
