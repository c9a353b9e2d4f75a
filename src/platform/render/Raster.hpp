#pragma once
// The software rasteriser behind both back ends: every Painter call, anti-aliased, into a
// premultiplied RGBA frame. Callers speak canvas units (1280×720 by default); the frame holds
// `scale` pixels per unit, so a high-DPI window gets sharper pictures, not bigger ones.
// Positive picture angles turn clockwise on screen (y down), as the widgets' boxes do.
#include <cmath>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/CachedLayer.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/PixelBuffer.hpp"
#include "platform/render/PolygonRaster.hpp"

namespace platform {

class Fonts;

struct TextLine;

class Raster : public Painter {
 public:
  explicit Raster(Fonts& fonts);
  ~Raster() override;

  void Resize(Vec2 canvasSize, float scale);
  float PixelScale() const { return scale; }
  Fonts& GetFonts() { return fonts; }
  const PixelBuffer& Frame() const { return frame; }
  // Every pixel to the colour; the frame behind a world is opaque, a picture being made is clear.
  void Clear(Color color);
  // Draws into `layer` (transparent, covering `area` of the frame) instead of the frame, until
  // EndLayer, which indexes what was drawn.
  void BeginLayer(CachedLayer& layer, PixelRect area);
  void EndLayer();
  // Puts a layer back over the frame at the area it covers.
  void CompositeLayer(const CachedLayer& layer);
  // The frame pixels that a canvas-space box touches, clipped to the frame.
  PixelRect PixelBounds(Vec2 min, Vec2 max) const;
  // Only the frame pixels inside `area` change until EndRedraw: a part of the last frame is
  // drawn again. Every pixel inside comes out as a drawing of the whole frame would make it, so
  // shapes are still laid out over their whole extent and only their writes are cut.
  void BeginRedraw(PixelRect area);
  void EndRedraw();
  // Where a text drawn in `box` can leave pixels (frame pixels).
  PixelRect TextBounds(std::string_view utf8, Rect box, const TextStyle& style);

  // Painter.
  Vec2 Size() const override { return size; }
  void FillRect(Rect rect, Color color) override;
  void FillRoundedRect(Rect rect, float radius, Color color) override;
  void StrokeRoundedRect(Rect rect, float radius, float width, Color color) override;
  void FillCircle(Vec2 center, float radius, Color color) override;
  void StrokeCircle(Vec2 center, float radius, float width, Color color) override;
  void Line(Vec2 from, Vec2 to, float width, Color color) override;
  void FillPolygon(std::span<const Vec2> points, Color color) override;
  void DrawPicture(const Picture& picture, Rect target, Color tint, const ImageFill& fill = {},
                   float degrees = 0.0f) override;
  void DrawText(std::string_view utf8, Rect box, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;
  void PushClip(Rect rect) override;
  void PopClip() override;

  // Extras for the world drawables.
  // Several outlines (canvas units) in one fill, merged without double blending.
  void FillOutlines(std::span<const std::vector<Vec2>> outlines, Color color);
  // The same, with a colour per pixel: shade(canvas point) returns a straight-alpha colour.
  template <class Shade>
  void FillOutlinesShaded(std::span<const std::vector<Vec2>> outlines, Shade&& shade);
  // A polyline with round joins; width and colour run from the first to the last point.
  void Polyline(std::span<const Vec2> points, bool closed, float startWidth, float endWidth, Color startColor,
                Color endColor);
  // The picture with its top-left corner at `origin` and its edges along axisU (its width) and
  // axisV (its height), all in canvas units.
  void DrawPictureAffine(const Picture& picture, Vec2 origin, Vec2 axisU, Vec2 axisV, Color tint,
                         const ImageFill& fill = {});
  // A disc whose pixels come from shade(nx, ny): the offset from the centre over the radius
  // (y down), returning a premultiplied opaque word; the rim is anti-aliased.
  template <class Shade>
  void ShadeDisc(Vec2 center, float radius, Shade&& shade);

 private:
  struct Texture;
  PixelRect ClipRect() const { return clips.empty() ? PixelRect{0, 0, frame.width, frame.height} : clips.back(); }
  // The part of `area` that may be written: all of it, or inside the redraw while it lasts.
  PixelRect Writable(PixelRect area) const { return redrawing && target == &frame ? area.Intersect(redrawArea) : area; }
  std::uint32_t* TargetRow(int y) { return target->Row(y - targetOrigin.y0) - targetOrigin.x0; }
  void BlendSpan(int y, int x0, int x1, std::uint32_t word);
  void Blend(int x, int y, std::uint32_t word) {
    std::uint32_t* p = TargetRow(y) + x;
    *p = PixelBuffer::Over(*p, word);
  }
  template <class Coverage>
  void FillByCoverage(PixelRect area, Color color, Coverage&& coverage);
  // Starts the polygon raster on the outlines (canvas units), covering just their bounds.
  void BeginOutlines(std::span<const std::vector<Vec2>> outlines);
  void FillRaster(Color color);
  void AddDisc(Vec2 centerPixels, float radiusPixels);
  Texture& TextureOf(const Picture& picture);
  // Frame pixel coordinates for o, u, v.
  void DrawUpright(Texture& texture, Vec2 o, Vec2 u, Vec2 v, std::uint32_t tintWord);
  void Sample(const Texture& texture, Vec2 o, Vec2 u, Vec2 v, std::uint32_t tintWord, const ImageFill& fill);
  void DrawGlyphs(const TextLine& line, Vec2 pen, int pixelSize, bool bold, std::uint32_t word);

  Fonts& fonts;
  Vec2 size{1280.0f, 720.0f};
  float scale = 1.0f;
  PixelBuffer frame;
  PixelBuffer* target = &frame;
  CachedLayer* layerBeingDrawn = nullptr;
  PixelRect targetOrigin{};
  std::vector<PixelRect> clips;
  std::vector<PixelRect> savedClips;
  PixelRect redrawArea{};
  bool redrawing = false;
  PolygonRaster raster;
  std::unordered_map<const Bitmap*, std::unique_ptr<Texture>> textures;
};

template <class Shade>
void Raster::FillOutlinesShaded(std::span<const std::vector<Vec2>> outlines, Shade&& shade) {
  BeginOutlines(outlines);
  const float inverse = 1.0f / scale;
  raster.Resolve(Writable(ClipRect()), [&](int x, int y, float coverage) {
    const Vec2 point((static_cast<float>(x) + 0.5f) * inverse, (static_cast<float>(y) + 0.5f) * inverse);
    Blend(x, y, PixelBuffer::Premultiplied(shade(point), coverage));
  });
}

template <class Shade>
void Raster::ShadeDisc(Vec2 center, float radius, Shade&& shade) {
  const Vec2 c = center * scale;
  const float r = radius * scale;
  if (r <= 0.0f) return;
  const PixelRect area = Writable(PixelBounds(center - Vec2(radius + 1.0f), center + Vec2(radius + 1.0f)));
  const float inverse = 1.0f / r;
  for (int y = area.y0; y < area.y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - c.y;
    std::uint32_t* row = TargetRow(y);
    for (int x = area.x0; x < area.x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - c.x;
      const float distance = std::sqrt(dx * dx + dy * dy);
      const float coverage = r - distance + 0.5f;
      if (coverage <= 0.0f) continue;
      const float nx = dx * inverse, ny = dy * inverse;
      std::uint32_t word = shade(nx, ny);
      if (coverage < 1.0f) word = PixelBuffer::Scale(word, PixelBuffer::Level(coverage));
      row[x] = PixelBuffer::Over(row[x], word);
    }
  }
}

}  // namespace platform
