/*
 * Draws shapes, pictures and text on the CPU into premultiplied pixels, either in the frame or in
 * a cached layer. Canvas units come in and are multiplied by `scale`; a shape then becomes a
 * coverage per pixel, which weakens its colour before that is blended over the row. Circles and
 * rounded boxes get their coverage from a distance formula, polygons and lines from the shared
 * PolygonRaster. Pictures go through a cache of halved copies and, when upright and not too large,
 * of ready resampled ones. `target`, `targetOrigin` and the clip stack steer where drawing lands,
 * so Resize comes first and BeginLayer must be matched by EndLayer.
 */
#include "platform/render/Raster.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Fonts.hpp"
#include "platform/render/TextLayout.hpp"

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) { return PixelBuffer::Clamp01(v); }

// Distance from p to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(Vec2 p, Vec2 halfSize, float radius) {
  // Folds p into one quarter and shrinks the box by the radius, so the distance to the inner box
  // less the radius gives round corners. With halfSize (10, 10), radius 4 and p (10, 0), q is (4,
  // -6) and the result is 4 + 0 - 4 = 0, on the edge.
  const Vec2 q = glm::abs(p) - halfSize + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Blends two premultiplied words. The weights 255 - k and k add up to 255, so no channel's sum can
// pass 255 and carry into its neighbour.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, float t) {
  const auto k = PixelBuffer::Level(Clamp01(t));
  return PixelBuffer::Scale(a, 255u - k) + PixelBuffer::Scale(b, k);
}
}  // namespace

// A picture in premultiplied pixels with its halvings, so shrunk pictures stay smooth.
struct Raster::Texture {
  // The picture resampled to a size on screen, kept so an upright picture drawn again at that
  // size (widgets, icons, shadows) is a plain copy.
  struct Sized {
    // The key of a kept copy: size in 1/64 pixel, and the offset within a pixel in quarters, 0 to
    // 4.
    std::int32_t width = 0, height = 0, offsetX = 0, offsetY = 0;
    PixelBuffer pixels;
  };
  // The limit for copies larger than kSmallArea. Both limits apply to the one `sized` list, by the
  // size of the copy being added.
  static constexpr std::size_t kSizesKept = 6;
  // Small pictures (shadows, icons) are drawn at many quarter-pixel places: keep more of them.
  static constexpr std::size_t kSmallSizesKept = 32;
  static constexpr float kSmallArea = 96.0f * 96.0f;

  // Weak, so the cache does not keep a picture alive, and TextureOf can tell when the address it
  // is filed under belongs to another picture.
  std::weak_ptr<const Bitmap> source;
  // The full size comes first, then halvings until one side is a single texel.
  std::vector<PixelBuffer> levels;
  std::vector<Sized> sized;
  // The copy to overwrite next once the list is full, going round in turn.
  std::size_t nextSized = 0;
};

// The frame is allocated by the first Resize, so a device that never draws holds none.
Raster::Raster(Fonts& fonts) : fonts(fonts) {}

// Defined here, where Texture is a complete type, because destroying the owned textures needs its
// full definition.
Raster::~Raster() = default;

// Sets the scale that turns canvas units into pixels, so it must run before anything is drawn. A
// scale that is zero, negative or NaN becomes 1, and the frame is at least one pixel each way.
void Raster::Resize(Vec2 canvasSize, float pixelScale) {
  size = canvasSize;
  scale = pixelScale > 0.0f ? pixelScale : 1.0f;
  const int width = std::max(1, static_cast<int>(std::lround(size.x * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(size.y * scale)));
  // An unchanged size keeps the pixels already drawn; a new size starts from zeroed ones.
  if (width != frame.width || height != frame.height) frame.Resize(width, height);
  clips.clear();
}

// Stores the colour instead of blending it, so a translucent colour replaces what was there. Any
// clips still on the stack are dropped.
void Raster::Clear(Color color) {
  const std::uint32_t word = PixelBuffer::Premultiplied(color);
  clips.clear();
  if (!redrawing) {
    std::fill(frame.pixels.begin(), frame.pixels.end(), word);
    return;
  }
  const PixelRect area = Writable(ClipRect());
  for (int y = area.y0; y < area.y1; ++y) std::fill(frame.Row(y) + area.x0, frame.Row(y) + area.x1, word);
}

// The area is cut to the frame, so row and column loops over it stay inside the buffer. Until
// EndRedraw, Clear leaves the pixels outside it alone.
void Raster::BeginRedraw(PixelRect area) {
  redrawArea = area.Intersect({0, 0, frame.width, frame.height});
  redrawing = true;
}

void Raster::EndRedraw() { redrawing = false; }

// Sends drawing into the layer's own buffer, which starts transparent. Callers go on using frame
// coordinates, as `targetOrigin` records where the buffer's corner lies. The layer is held by
// pointer and must live until EndLayer.
void Raster::BeginLayer(CachedLayer& layer, PixelRect area) {
  layer.area = area;
  // An inverted area gives an empty buffer instead of a negative size.
  layer.pixels.Resize(std::max(0, area.x1 - area.x0), std::max(0, area.y1 - area.y0));
  layerBeingDrawn = &layer;
  target = &layer.pixels;
  targetOrigin = area;
  // There is one saved stack, so layers cannot nest: a second BeginLayer would overwrite it. The
  // layer starts with its own area as the sole clip, so its content does not depend on the clips
  // in force now.
  savedClips = clips;
  clips.assign(1, area);
}

void Raster::EndLayer() {
  // The runs are indexed once drawing is over, because CompositeLayer walks the runs and not the
  // whole buffer.
  if (layerBeingDrawn) layerBeingDrawn->IndexRuns();
  layerBeingDrawn = nullptr;
  target = &frame;
  targetOrigin = {};
  clips = savedClips;
}

// Puts the layer back at the frame position it was drawn for, cutting each run to the current
// clip.
void Raster::CompositeLayer(const CachedLayer& layer) {
  const PixelRect clip = Writable(ClipRect());
  for (const PixelRun& run : layer.runs) {
    if (run.y < clip.y0 || run.y >= clip.y1) continue;
    const int x0 = std::max(run.x0, clip.x0), x1 = std::min(run.x1, clip.x1);
    if (x1 <= x0) continue;
    // Shifted back by the layer's left edge so that source and row share the same x. With area.x0
    // at 40, x = 45 reads the layer's column 5.
    const std::uint32_t* source = layer.pixels.Row(run.y - layer.area.y0) - layer.area.x0;
    std::uint32_t* row = TargetRow(run.y);
    // Blending an opaque source returns the source itself, so a plain copy gives the same pixels.
    if (run.opaque) {
      std::copy(source + x0, source + x1, row + x0);
      continue;
    }
    for (int x = x0; x < x1; ++x) row[x] = PixelBuffer::Over(row[x], source[x]);
  }
}

// Turns a box in canvas units into the pixels it may touch, rounded outwards with one more on the
// right and bottom, then cut to the clip. At scale 1, x from 1.2 to 3.0 gives columns 1 up to but
// not including 4.
PixelRect Raster::PixelBounds(Vec2 min, Vec2 max) const {
  // A shape at a non-finite place (a bad transform) draws nothing rather than anywhere.
  if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) || !std::isfinite(max.y)) return {};
  // Keeps the conversion to int in range for far-off shapes. For a 1000 by 500 frame at scale 2
  // the limit is 2000 canvas units, or 4000 pixels, well outside the frame.
  const Vec2 limit(4.0f * static_cast<float>(std::max(frame.width, frame.height)) / scale);
  min = glm::clamp(min, -limit, limit);
  max = glm::clamp(max, -limit, limit);
  const PixelRect box{static_cast<int>(std::floor(min.x * scale)), static_cast<int>(std::floor(min.y * scale)),
                      static_cast<int>(std::ceil(max.x * scale)) + 1, static_cast<int>(std::ceil(max.y * scale)) + 1};
  return box.Intersect(ClipRect());
}

// Does no clipping: the caller must already have cut y and the half-open range x0 to x1 to what
// may be written.
void Raster::BlendSpan(int y, int x0, int x1, std::uint32_t word) {
  std::uint32_t* row = TargetRow(y);
  if ((word >> 24) == 255u) {
    std::fill(row + x0, row + x1, word);
    return;
  }
  for (int x = x0; x < x1; ++x) row[x] = PixelBuffer::Over(row[x], word);
}

// Asks `coverage` for the covered fraction at the centre of each pixel and blends the colour by
// it. The cut-offs 0.002 and 0.998 lie about where Level would round to 0 or 255, so they save
// work without a visible step.
template <class Coverage>
void Raster::FillByCoverage(PixelRect area, Color color, Coverage&& coverage) {
  const std::uint32_t full = PixelBuffer::Premultiplied(color);
  // A colour whose alpha rounds to 0 would change nothing, so the area is not walked.
  if ((full >> 24) == 0u) return;
  area = Writable(area);
  for (int y = area.y0; y < area.y1; ++y) {
    std::uint32_t* row = TargetRow(y);
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = area.x0; x < area.x1; ++x) {
      const float c = coverage(static_cast<float>(x) + 0.5f, py);
      if (c <= 0.002f) continue;
      const std::uint32_t word = c >= 0.998f ? full : PixelBuffer::Scale(full, PixelBuffer::Level(c));
      row[x] = PixelBuffer::Over(row[x], word);
    }
  }
}

// A pixel's coverage is its overlap in x times its overlap in y. For x from 2.25 to 5.5, column 2
// gets 0.75, columns 3 and 4 are solid, and column 5 gets 0.5.
void Raster::FillRect(Rect rect, Color color) {
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  const float x0 = rect.x * scale, y0 = rect.y * scale;
  const float x1 = (rect.x + rect.width) * scale, y1 = (rect.y + rect.height) * scale;
  const PixelRect area = Writable(PixelBounds({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}));
  const std::uint32_t full = PixelBuffer::Premultiplied(color);
  if ((full >> 24) == 0u) return;
  const auto cover = [](float from, float to, int pixel) {
    const float p = static_cast<float>(pixel);
    return Clamp01(std::min(p + 1.0f, to) - std::max(p, from));
  };
  for (int y = area.y0; y < area.y1; ++y) {
    const float cy = cover(y0, y1, y);
    if (cy <= 0.0f) continue;
    // The columns covered over their full width. A rectangle inside one pixel, such as 2.25 to
    // 2.75, gives 3 and 2: no solid stretch, and the loop below draws column 2 at 0.5.
    const int solidFrom = std::max(area.x0, static_cast<int>(std::ceil(x0)));
    const int solidTo = std::min(area.x1, static_cast<int>(std::floor(x1)));
    const std::uint32_t rowWord = cy >= 0.998f ? full : PixelBuffer::Scale(full, PixelBuffer::Level(cy));
    if (solidTo > solidFrom) BlendSpan(y, solidFrom, solidTo, rowWord);
    for (int x = area.x0; x < area.x1; ++x) {
      // BlendSpan has drawn these already; blending them again would make a translucent fill too
      // strong.
      if (x >= solidFrom && x < solidTo) continue;
      const float c = cover(x0, x1, x) * cy;
      if (c > 0.002f) Blend(x, y, PixelBuffer::Scale(full, PixelBuffer::Level(c)));
    }
  }
}

void Raster::FillRoundedRect(Rect rect, float radius, Color color) {
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  const Vec2 half = Vec2(rect.width, rect.height) * 0.5f * scale;
  const Vec2 center = rect.Center() * scale;
  // A radius beyond half the shorter side is cut to it, which gives fully round ends.
  const float r = std::clamp(radius * scale, 0.0f, std::min(half.x, half.y));
  const PixelRect area = Writable(PixelBounds({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}));
  const std::uint32_t full = PixelBuffer::Premultiplied(color);
  for (int y = area.y0; y < area.y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f - center.y;
    // Inside rows are solid between their ends: the rounded corners only where rows meet them.
    int solidFrom = area.x1, solidTo = area.x1;
    if (std::fabs(py) < half.y - 0.5f) {
      // With half size (50, 20) and r 8, the row at py 5 is clear of the corners and solid to 49.5
      // either side of the centre; the row at py 15 meets them and is solid to 42. The pixels left
      // over are worked out by distance.
      const float clearOfCorners = std::fabs(py) < half.y - r - 0.5f ? half.x - 0.5f : half.x - r;
      solidFrom = std::max(area.x0, static_cast<int>(std::ceil(center.x - clearOfCorners)));
      solidTo = std::min(area.x1, static_cast<int>(std::floor(center.x + clearOfCorners)));
    }
    for (int x = area.x0; x < area.x1; ++x) {
      if (x == solidFrom && solidTo > solidFrom) {
        BlendSpan(y, solidFrom, solidTo, full);
        // The loop's own increment then lands on solidTo, the first pixel after the span.
        x = solidTo - 1;
        continue;
      }
      const float d = RoundedBoxDistance({static_cast<float>(x) + 0.5f - center.x, py}, half, r);
      // An edge passing through the pixel's centre gives 0.5, and the change from 0 to 1 is one
      // pixel wide.
      const float c = Clamp01(0.5f - d);
      if (c > 0.002f) Blend(x, y, PixelBuffer::Premultiplied(color, c));
    }
  }
}

// The stroke straddles the rectangle's outline, half its width on either side.
void Raster::StrokeRoundedRect(Rect rect, float radius, float width, Color color) {
  if (rect.width <= 0.0f || rect.height <= 0.0f || width <= 0.0f) return;
  const Vec2 half = Vec2(rect.width, rect.height) * 0.5f * scale;
  const Vec2 center = rect.Center() * scale;
  const float r = std::clamp(radius * scale, 0.0f, std::min(half.x, half.y));
  const float halfWidth = width * scale * 0.5f;
  // In canvas units, because PixelBounds does the scaling. The extra unit leaves room for the soft
  // edge.
  const float margin = width * 0.5f + 1.0f;
  const PixelRect area =
      PixelBounds({rect.x - margin, rect.y - margin}, {rect.x + rect.width + margin, rect.y + rect.height + margin});
  FillByCoverage(area, color, [&](float px, float py) {
    const float d = RoundedBoxDistance({px - center.x, py - center.y}, half, r);
    // The sign of d is dropped, so both sides fade alike. A stroke 4 pixels wide is full up to 1.5
    // from the outline, half at 2 and gone at 2.5.
    return Clamp01(halfWidth - std::fabs(d) + 0.5f);
  });
}

void Raster::FillCircle(Vec2 center, float radius, Color color) {
  if (radius <= 0.0f) return;
  const Vec2 c = center * scale;
  const float r = radius * scale;
  const PixelRect area = Writable(PixelBounds(center - Vec2(radius), center + Vec2(radius)));
  const std::uint32_t full = PixelBuffer::Premultiplied(color);
  for (int y = area.y0; y < area.y1; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - c.y;
    // Pixels whose centre is within r - 0.5 have full coverage, so each row's chord of that
    // smaller circle can be drawn as one span. With r 10 and dy 5.7, reach is the root of 90.25 -
    // 32.49, which is 7.6.
    const float inner = r - 0.5f;
    int solidFrom = area.x1, solidTo = area.x1;
    if (inner > std::fabs(dy)) {
      const float reach = std::sqrt(inner * inner - dy * dy);
      solidFrom = std::max(area.x0, static_cast<int>(std::ceil(c.x - reach)));
      solidTo = std::min(area.x1, static_cast<int>(std::floor(c.x + reach)));
    }
    for (int x = area.x0; x < area.x1; ++x) {
      if (x == solidFrom && solidTo > solidFrom) {
        BlendSpan(y, solidFrom, solidTo, full);
        x = solidTo - 1;
        continue;
      }
      const float dx = static_cast<float>(x) + 0.5f - c.x;
      const float coverage = Clamp01(r - std::sqrt(dx * dx + dy * dy) + 0.5f);
      if (coverage > 0.002f) Blend(x, y, PixelBuffer::Scale(full, PixelBuffer::Level(coverage)));
    }
  }
}

// The ring straddles the radius. When half the width exceeds the radius by enough, the hole closes
// and the result is a disc.
void Raster::StrokeCircle(Vec2 center, float radius, float width, Color color) {
  if (radius <= 0.0f || width <= 0.0f) return;
  const Vec2 c = center * scale;
  const float r = radius * scale;
  const float halfWidth = width * scale * 0.5f;
  const float reach = radius + width * 0.5f + 1.0f;
  const PixelRect area = PixelBounds(center - Vec2(reach), center + Vec2(reach));
  FillByCoverage(area, color, [&](float px, float py) {
    const float d = glm::length(Vec2(px, py) - c) - r;
    return Clamp01(halfWidth - std::fabs(d) + 0.5f);
  });
}

void Raster::Line(Vec2 from, Vec2 to, float width, Color color) {
  const Vec2 along = to - from;
  const float length = glm::length(along);
  // A line without length has no direction, and the division below would fail.
  if (length <= 1e-6f || width <= 0.0f) return;
  const Vec2 normal = Vec2(-along.y, along.x) / length * (width * 0.5f);
  // The quad stops exactly at both end points, so the ends are flat.
  const std::vector<std::vector<Vec2>> quad{{from + normal, to + normal, to - normal, from - normal}};
  FillOutlines(quad, color);
}

void Raster::FillPolygon(std::span<const Vec2> points, Color color) {
  if (points.size() < 3) return;
  const std::vector<std::vector<Vec2>> outlines{std::vector<Vec2>(points.begin(), points.end())};
  FillOutlines(outlines, color);
}

void Raster::FillOutlines(std::span<const std::vector<Vec2>> outlines, Color color) {
  BeginOutlines(outlines);
  FillRaster(color);
}

// Collects the outlines into one fill without drawing, so overlaps merge before any colour is
// applied. Bounds are taken in canvas units for PixelBounds, while the raster receives points in
// pixels. With no points, low stays above high and the area comes out empty.
void Raster::BeginOutlines(std::span<const std::vector<Vec2>> outlines) {
  Vec2 low(1e30f), high(-1e30f);
  for (const std::vector<Vec2>& outline : outlines) {
    for (Vec2 p : outline) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  }
  raster.Begin(PixelBounds(low, high));
  std::vector<Vec2> scaled;
  for (const std::vector<Vec2>& outline : outlines) {
    scaled.clear();
    for (Vec2 p : outline) scaled.push_back(p * scale);
    raster.AddOutline(scaled);
  }
}

// Paints what `raster` has gathered since its last Begin. Resolve leaves the sums untouched and
// has already dropped coverage of 0.002 or less.
void Raster::FillRaster(Color color) {
  const std::uint32_t full = PixelBuffer::Premultiplied(color);
  if ((full >> 24) == 0u) return;
  raster.Resolve(Writable(ClipRect()), [&](int x, int y, float coverage) {
    const std::uint32_t word = coverage >= 0.998f ? full : PixelBuffer::Scale(full, PixelBuffer::Level(coverage));
    Blend(x, y, word);
  });
}

// Adds a disc, in pixels, to the fill already begun. It takes two sides per pixel of radius, held
// between 8 and 48: radius 3 gives 8, radius 10 gives 20.
void Raster::AddDisc(Vec2 centerPixels, float radiusPixels) {
  const int segments = std::clamp(static_cast<int>(radiusPixels * 2.0f), 8, 48);
  std::vector<Vec2> disc;
  for (int i = 0; i < segments; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    disc.push_back(centerPixels + radiusPixels * Vec2(std::cos(angle), std::sin(angle)));
  }
  raster.AddOutline(disc);
}

// Draws stretches and round joints as one fill, so a translucent line does not darken where they
// overlap. The width changes evenly with the distance travelled.
void Raster::Polyline(std::span<const Vec2> points, bool closed, float startWidth, float endWidth, Color startColor,
                      Color endColor) {
  if (points.size() < 2) return;
  float total = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
  if (closed) total += glm::length(points.front() - points.back());
  // The width formula divides by the total, so points that all coincide draw nothing.
  if (total <= 1e-6f) return;
  const float reach = std::max(startWidth, endWidth) * 0.5f + 1.0f;
  Vec2 low(1e30f), high(-1e30f);
  for (Vec2 p : points) {
    low = glm::min(low, p - Vec2(reach));
    high = glm::max(high, p + Vec2(reach));
  }
  raster.Begin(PixelBounds(low, high));
  // Four points make three stretches when open and four when closed, the last one wrapping round
  // to the first point.
  const std::size_t segments = closed ? points.size() : points.size() - 1;
  float travelled = 0.0f;
  for (std::size_t i = 0; i < segments; ++i) {
    const Vec2 a = points[i] * scale;
    const Vec2 b = points[(i + 1) % points.size()] * scale;
    const float length = glm::length(b - a);
    // Going from width 10 to 2 over a total of 100, the width after 25 units is 10 - 8 * 0.25 = 8.
    const float widthA = startWidth + (endWidth - startWidth) * (travelled / total);
    // `length` is in pixels, so it is divided by the scale to match `total`.
    travelled += length / scale;
    const float widthB = startWidth + (endWidth - startWidth) * (travelled / total);
    // Repeated points have no direction to take a normal from.
    if (length <= 1e-6f) continue;
    // Half a canvas unit in pixels, so multiplying by a width gives half that width on each side.
    const Vec2 normal = Vec2(-(b - a).y, (b - a).x) / length * 0.5f * scale;
    // Wound as AddDisc winds the joints, so a joint adds to the stretches instead of cutting them.
    const std::vector<Vec2> quad{a - normal * widthA, b - normal * widthB, b + normal * widthB, a + normal * widthA};
    raster.AddOutline(quad);
    // An open line gets no disc at its two ends, which stay flat.
    const bool joint = closed || i + 1 < segments;
    if (joint) AddDisc(b, widthB * 0.5f * scale);
  }
  const std::uint32_t first = PixelBuffer::Premultiplied(startColor);
  const std::uint32_t last = PixelBuffer::Premultiplied(endColor);
  // A closed line has no end to fade towards, so it takes startColor throughout.
  if (first == last || closed) {
    FillRaster(startColor);
    return;
  }
  // The fade follows the straight line from the first point to the last, not the path. From (0, 0)
  // to (100, 0), a pixel at (25, 40) gets 2500 / 10000 = 0.25 of the way. Lerp clamps positions
  // beyond either end.
  const Vec2 origin = points.front() * scale;
  const Vec2 span = points.back() * scale - origin;
  // If the first and last points coincide, this avoids dividing by zero and the start colour is
  // used.
  const float spanSquared = std::max(glm::dot(span, span), 1e-6f);
  raster.Resolve(Writable(ClipRect()), [&](int x, int y, float coverage) {
    const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    const std::uint32_t word = Lerp(first, last, glm::dot(p - origin, span) / spanSquared);
    Blend(x, y, PixelBuffer::Scale(word, PixelBuffer::Level(coverage)));
  });
}

// Finds or builds the cached form of a picture. The key is an address, which a new picture may
// reuse after an old one is freed, so a match counts only if the weak pointer still leads to this
// very picture.
Raster::Texture& Raster::TextureOf(const Picture& picture) {
  auto found = textures.find(picture.get());
  if (found != textures.end() && !found->second->source.expired() && found->second->source.lock() == picture) {
    return *found->second;
  }
  // Drops entries whose picture is gone. Those still in use stay, so the map may grow past 512.
  if (textures.size() > 512) std::erase_if(textures, [](const auto& entry) { return entry.second->source.expired(); });
  auto texture = std::make_unique<Texture>();
  texture->source = picture;
  PixelBuffer base;
  base.Resize(picture->width, picture->height);
  const std::size_t count = base.pixels.size();
  // Pixel data shorter than width times height leaves the remaining texels transparent instead of
  // reading past the end.
  for (std::size_t i = 0; i < count && i * 4 + 3 < picture->rgba.size(); ++i) {
    const std::uint8_t* p = &picture->rgba[i * 4];
    const std::uint32_t a = p[3];
    const std::uint32_t word = p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16) | (a << 24);
    // Scale would multiply the alpha by itself, so alpha is masked out first and put back after. A
    // channel of 200 at alpha 128 becomes 100.
    base.pixels[i] = PixelBuffer::Scale(word & 0x00FFFFFFu, a) | (a << 24);
  }
  texture->levels.push_back(std::move(base));
  // A 64 by 16 picture gives 32 by 8, 16 by 4, 8 by 2 and 4 by 1, then stops.
  while (texture->levels.back().width > 1 && texture->levels.back().height > 1) {
    const PixelBuffer& above = texture->levels.back();
    PixelBuffer half;
    // An odd last row or column is left out: a width of 5 becomes 2, made from columns 0 to 3.
    half.Resize(above.width / 2, above.height / 2);
    for (int y = 0; y < half.height; ++y) {
      for (int x = 0; x < half.width; ++x) {
        std::uint32_t sum[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
          // k walks the block of four texels: k / 2 is the row, k % 2 the column.
          const std::uint32_t w = above.Row(y * 2 + k / 2)[x * 2 + k % 2];
          for (int c = 0; c < 4; ++c) sum[c] += (w >> (8 * c)) & 0xFFu;
        }
        // Adding 2 before dividing rounds to the nearest. Averaging premultiplied values keeps the
        // colour of transparent texels from bleeding in.
        half.Row(y)[x] =
            ((sum[0] + 2) / 4) | (((sum[1] + 2) / 4) << 8) | (((sum[2] + 2) / 4) << 16) | (((sum[3] + 2) / 4) << 24);
      }
    }
    // This may move the list's storage, so `above` must not be used after it.
    texture->levels.push_back(std::move(half));
  }
  // A stale entry under the same address is replaced here.
  auto& slot = textures[picture.get()];
  slot = std::move(texture);
  return *slot;
}

namespace {
// Bilinear sample at texel coordinates in 16.16 fixed point (texel centres at whole numbers);
// past the border the edge texels repeat, the soft edge comes from the coverage in screen space.
std::uint32_t SampleBilinear(const PixelBuffer& level, std::int32_t fx, std::int32_t fy) {
  const std::int32_t maxX = (level.width - 1) << 16, maxY = (level.height - 1) << 16;
  fx = std::clamp(fx, 0, maxX);
  fy = std::clamp(fy, 0, maxY);
  const int x0 = fx >> 16, y0 = fy >> 16;
  // The top eight bits of the fraction serve as the weight. For 2.5, fx is 163840, which gives x0
  // = 2 and k = 128.
  const auto k = static_cast<std::uint32_t>((fx >> 8) & 0xFF);
  const auto m = static_cast<std::uint32_t>((fy >> 8) & 0xFF);
  // At the last row or column the neighbour is the texel itself, so nothing beyond the picture is
  // read.
  const int x1 = std::min(x0 + 1, level.width - 1), y1 = std::min(y0 + 1, level.height - 1);
  const std::uint32_t* top = level.Row(y0);
  const std::uint32_t* below = level.Row(y1);
  const std::uint32_t a = top[x0], b = top[x1], c = below[x0], d = below[x1];
  if (a == b && c == d && a == c) return a;
  const std::uint32_t upper = PixelBuffer::Scale(a, 255u - k) + PixelBuffer::Scale(b, k);
  const std::uint32_t lower = PixelBuffer::Scale(c, 255u - k) + PixelBuffer::Scale(d, k);
  return PixelBuffer::Scale(upper, 255u - m) + PixelBuffer::Scale(lower, m);
}

// The whole part must fit in 16 signed bits, so v has to lie between -32768 and just under 32768.
std::int32_t Fixed(float v) { return static_cast<std::int32_t>(std::lround(v * 65536.0f)); }

// Multiplies channel by channel, since Scale has one factor for the whole word. Both words are
// premultiplied, and so is the product.
std::uint32_t Tinted(std::uint32_t word, std::uint32_t tint) {
  const std::uint32_t r = PixelBuffer::Scale(word & 0xFFu, tint & 0xFFu) & 0xFFu;
  const std::uint32_t g = PixelBuffer::Scale((word >> 8) & 0xFFu, (tint >> 8) & 0xFFu) & 0xFFu;
  const std::uint32_t b = PixelBuffer::Scale((word >> 16) & 0xFFu, (tint >> 16) & 0xFFu) & 0xFFu;
  const std::uint32_t a = PixelBuffer::Scale(word >> 24, tint >> 24) & 0xFFu;
  return r | (g << 8) | (b << 16) | (a << 24);
}

// The steps t >= 0 along a row for which start + step * t stays within [low, high].
bool RowSpan(float start, float step, float low, float high, float& from, float& to) {
  // The value does not change along the row, so either the whole row qualifies, with from and to
  // left as they were, or none of it.
  if (std::fabs(step) < 1e-12f) return start >= low && start <= high;
  float a = (low - start) / step, b = (high - start) / step;
  if (a > b) std::swap(a, b);
  // Narrows the range passed in, so one call for u and another for v leave the steps that satisfy
  // both. A start of -0.5 and a step of 0.01 within 0 to 1 give steps 50 to 150.
  from = std::max(from, a);
  to = std::min(to, b);
  return from <= to;
}

// How much of a picture point (u, v in 0..1, v down) the fill shows, with a soft edge `soft` wide.
float FillCoverage(const ImageFill& fill, float u, float v, Vec2 pixelsPerUnit) {
  if (!fill.filled) return 1.0f;
  const float amount = Clamp01(fill.amount);
  switch (fill.method) {
    case FillMethod::Horizontal: {
      // At amount 0.25 on a picture 100 pixels wide, u = 0.2 is 5 pixels inside and fully shown,
      // while u = 0.25 lies on the edge and gets 0.5.
      const float shown = fill.origin == 0 ? amount - u : u - (1.0f - amount);
      return Clamp01(shown * pixelsPerUnit.x + 0.5f);
    }
    case FillMethod::Vertical: {
      // v grows downwards, so a fill from the bottom shows the points below 1 - amount.
      const float shown = fill.origin == 0 ? v - (1.0f - amount) : amount - v;
      return Clamp01(shown * pixelsPerUnit.y + 0.5f);
    }
    case FillMethod::Radial360: {
      // A full circle is handled apart, because the formula below would leave a soft seam at the
      // starting angle.
      if (amount >= 1.0f) return 1.0f;
      if (amount <= 0.0f) return 0.0f;
      // Measured in pixels, so the angle is true to the picture as shown even when it is not
      // square.
      const float dx = (u - 0.5f) * pixelsPerUnit.x, dy = (v - 0.5f) * pixelsPerUnit.y;
      // Clockwise angle from the origin side: 0 top, 1 right, 2 bottom, 3 left.
      float angle = std::atan2(dx, -dy) - static_cast<float>(fill.origin % 4) * (kPi * 0.5f);
      if (!fill.clockwise) angle = -angle;
      // The added turns make the angle positive before fmod. With origin 1 (right), a point at the
      // top starts at minus a quarter turn and ends at three quarters, its clockwise distance from
      // the right.
      angle = std::fmod(angle + 4.0f * kPi, 2.0f * kPi);
      const float radius = std::sqrt(dx * dx + dy * dy);
      const float limit = amount * 2.0f * kPi;
      // Angle times radius is the arc length in pixels to the nearer edge of the wedge, so the
      // soft edge is equally wide near the centre and far out.
      const float inside = std::min(limit - angle, angle) * radius;
      return Clamp01(inside + 0.5f);
    }
  }
  return 1.0f;
}
}  // namespace

// `origin` is where the picture's top left corner lands; axisU and axisV run along its whole width
// and height. Together they allow turning, mirroring and slanting.
void Raster::DrawPictureAffine(const Picture& picture, Vec2 origin, Vec2 axisU, Vec2 axisV, Color tint,
                               const ImageFill& fill) {
  if (!picture || picture->width <= 0 || picture->height <= 0) return;
  if (fill.filled && fill.amount <= 0.0f) return;
  const Vec2 o = origin * scale, u = axisU * scale, v = axisV * scale;
  // The picture's signed area on screen in pixels. Near zero it has collapsed to a line, and
  // Sample could not divide by it. Adding it to the origin lets one test catch any infinite or NaN
  // part.
  const float determinant = u.x * v.y - u.y * v.x;
  if (!std::isfinite(o.x + o.y + determinant) || std::fabs(determinant) < 1e-6f) return;
  Texture& texture = TextureOf(picture);
  // Below a million, a float still tells quarter pixels apart and the place fits an int, both of
  // which DrawUpright needs.
  const bool nearby = std::fabs(o.x) < 1e6f && std::fabs(o.y) < 1e6f;
  const bool upright = u.y == 0.0f && v.x == 0.0f && u.x > 0.0f && v.y > 0.0f && !fill.filled && nearby;
  // Limits a kept copy to about a megabyte of pixels; larger pictures are sampled afresh on each
  // draw.
  if (upright && u.x * v.y <= 512.0f * 512.0f) {
    DrawUpright(texture, o, u, v, PixelBuffer::Premultiplied(tint));
    return;
  }
  Sample(texture, o, u, v, PixelBuffer::Premultiplied(tint), fill);
}

// Looks for a copy with the same rounded size and offset, samples one if there is none, then
// blends it in. Copies are kept untinted, so one serves every tint.
void Raster::DrawUpright(Texture& texture, Vec2 o, Vec2 u, Vec2 v, std::uint32_t tintWord) {
  // Sizes to 1/64 pixel and places to a quarter pixel: closer than the eye can tell.
  const Vec2 whole = glm::floor(o);
  // A width of 20.3 pixels becomes 1299, so sizes that differ by less than the rounding share a
  // copy.
  const std::int32_t width = static_cast<std::int32_t>(std::lround(u.x * 64.0f));
  const std::int32_t height = static_cast<std::int32_t>(std::lround(v.y * 64.0f));
  const std::int32_t offsetX = static_cast<std::int32_t>(std::lround((o.x - whole.x) * 4.0f));
  const std::int32_t offsetY = static_cast<std::int32_t>(std::lround((o.y - whole.y) * 4.0f));
  Texture::Sized* sized = nullptr;
  for (Texture::Sized& candidate : texture.sized) {
    if (candidate.width == width && candidate.height == height && candidate.offsetX == offsetX &&
        candidate.offsetY == offsetY) {
      sized = &candidate;
    }
  }
  if (!sized) {
    const std::size_t kept = u.x * v.y <= Texture::kSmallArea ? Texture::kSmallSizesKept : Texture::kSizesKept;
    if (texture.sized.size() < kept) {
      sized = &texture.sized.emplace_back();
    } else {
      sized = &texture.sized[texture.nextSized % texture.sized.size()];
      texture.nextSized = (texture.nextSized + 1) % texture.sized.size();
    }
    *sized = {width, height, offsetX, offsetY, {}};
    // The four spare pixels hold the margin before the picture, an offset of up to one pixel and
    // the soft edge at the far side.
    sized->pixels.Resize(static_cast<int>(std::ceil(u.x)) + 4, static_cast<int>(std::ceil(v.y)) + 4);
    // Drawn once into its own buffer, one pixel in from the corner for the soft edge.
    PixelBuffer* savedTarget = target;
    // Sample writes through the target, its origin and the clips, so the three are saved together
    // and restored afterwards; the caller may be in the middle of a layer.
    const PixelRect savedOrigin = targetOrigin;
    std::vector<PixelRect> savedClipStack = clips;
    target = &sized->pixels;
    targetOrigin = {};
    clips.assign(1, {0, 0, sized->pixels.width, sized->pixels.height});
    const Vec2 inside(1.0f + static_cast<float>(offsetX) * 0.25f, 1.0f + static_cast<float>(offsetY) * 0.25f);
    Sample(texture, inside, u, v, 0xFFFFFFFFu, {});
    target = savedTarget;
    targetOrigin = savedOrigin;
    clips = std::move(savedClipStack);
  }
  // Takes back the one-pixel margin inside the copy. A place of 10.6 has whole part 10 and offset
  // 2, so the copy starts at 9, the picture sits 1.5 inside it, and it shows at 10.5.
  const int left = static_cast<int>(whole.x) - 1, top = static_cast<int>(whole.y) - 1;
  const PixelRect clip = Writable(ClipRect());
  const bool plainTint = tintWord == 0xFFFFFFFFu;
  // Four equal channels mean white at some alpha, so a single Scale can replace the tint per
  // channel.
  const bool alphaOnly = (tintWord & 0xFFu) == (tintWord >> 24) && ((tintWord >> 8) & 0xFFu) == (tintWord >> 24) &&
                         ((tintWord >> 16) & 0xFFu) == (tintWord >> 24);
  const int y0 = std::max(top, clip.y0), y1 = std::min(top + sized->pixels.height, clip.y1);
  const int x0 = std::max(left, clip.x0), x1 = std::min(left + sized->pixels.width, clip.x1);
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* source = sized->pixels.Row(y - top) - left;
    std::uint32_t* row = TargetRow(y);
    for (int x = x0; x < x1; ++x) {
      std::uint32_t word = source[x];
      if (word == 0u) continue;
      if (!plainTint) word = alphaOnly ? PixelBuffer::Scale(word, tintWord >> 24) : Tinted(word, tintWord);
      row[x] = PixelBuffer::Over(row[x], word);
    }
  }
}

// Walks the screen pixels and maps each back into the picture, so no gaps open when it is enlarged
// or turned.
void Raster::Sample(const Texture& texture, Vec2 o, Vec2 u, Vec2 v, std::uint32_t tintWord, const ImageFill& fill) {
  const PixelBuffer& picture = texture.levels.front();
  const float determinant = u.x * v.y - u.y * v.x;
  const float lengthU = glm::length(u), lengthV = glm::length(v);
  // Texels per screen pixel, along whichever axis shrinks more.
  const float shrink = std::max(static_cast<float>(picture.width) / std::max(lengthU, 1e-3f),
                                static_cast<float>(picture.height) / std::max(lengthV, 1e-3f));
  std::size_t level = 0;
  // Picks the halving that leaves less than two texels per pixel, if there is one. 256 texels over
  // 60 pixels is 4.27, then 2.13, then 1.07: level 2, which is 64 texels wide.
  for (float s = shrink; s >= 2.0f && level + 1 < texture.levels.size(); s *= 0.5f) ++level;
  const PixelBuffer& source = texture.levels[level];
  const Vec2 corners[4] = {o, o + u, o + v, o + u + v};
  Vec2 low(1e30f), high(-1e30f);
  for (Vec2 c : corners) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  // The corners are in pixels, while PixelBounds expects canvas units, hence the division.
  const PixelRect area = PixelBounds(low / scale - Vec2(1.0f), high / scale + Vec2(1.0f));
  const float inverse = 1.0f / determinant;
  // The inverse of the picture's axes: how u and v change for one pixel to the right, and below
  // for one pixel down.
  const Vec2 du(v.y * inverse, -u.y * inverse);  // d(u,v)/dx
  const Vec2 dv(-v.x * inverse, u.x * inverse);  // d(u,v)/dy
  const bool plainTint = tintWord == 0xFFFFFFFFu;
  const float width = static_cast<float>(source.width), height = static_cast<float>(source.height);
  const Vec2 pixelsPerUnit(lengthU, lengthV);
  // One screen pixel in units of u and v. The row ranges are widened by it so that the soft border
  // is visited too.
  const float edgeU = 1.0f / std::max(lengthU, 1.0f), edgeV = 1.0f / std::max(lengthV, 1.0f);
  // Rows and their steps start at the picture's whole area, so a redraw samples as a full draw.
  const PixelRect written = Writable(area);
  for (int y = written.y0; y < written.y1; ++y) {
    const Vec2 start = Vec2(static_cast<float>(area.x0) + 0.5f, static_cast<float>(y) + 0.5f) - o;
    const Vec2 uvStart(start.x * du.x + start.y * dv.x, start.x * du.y + start.y * dv.y);
    // Only the stretch of the row that crosses the picture is visited.
    float from = 0.0f, to = static_cast<float>(area.x1 - area.x0 - 1);
    if (!RowSpan(uvStart.x, du.x, -edgeU, 1.0f + edgeU, from, to)) continue;
    if (!RowSpan(uvStart.y, du.y, -edgeV, 1.0f + edgeV, from, to)) continue;
    const int first = area.x0 + static_cast<int>(std::ceil(from));
    const int last = std::min(area.x0 + static_cast<int>(std::floor(to)), written.x1 - 1);
    Vec2 uv = uvStart + du * static_cast<float>(first - area.x0);
    // Texel centres lie at whole numbers for SampleBilinear, so the middle of the first texel,
    // half a texel in, must map to 0.
    std::int32_t tx = Fixed(uv.x * width - 0.5f), ty = Fixed(uv.y * height - 0.5f);
    const std::int32_t stepX = Fixed(du.x * width), stepY = Fixed(du.y * height);
    std::uint32_t* row = TargetRow(y);
    int x = first;
    // Steps up to the written area instead of jumping there: repeated addition rounds differently
    // from one multiplication, and the pixels would no longer match a full draw.
    for (; x < written.x0 && x <= last; ++x, uv += du, tx += stepX, ty += stepY) {
    }
    for (; x <= last; ++x, uv += du, tx += stepX, ty += stepY) {
      std::uint32_t word = SampleBilinear(source, tx, ty);
      if ((word >> 24) == 0u) continue;
      // Within a pixel of the picture's border the pixel is only partly covered.
      const float inU = std::min(uv.x, 1.0f - uv.x) * lengthU, inV = std::min(uv.y, 1.0f - uv.y) * lengthV;
      if (inU < 0.5f || inV < 0.5f) {
        // Distances to the nearer border, in pixels: 0 on the border gives half coverage, half a
        // pixel inside gives full.
        const float edge = Clamp01(inU + 0.5f) * Clamp01(inV + 0.5f);
        if (edge <= 0.0f) continue;
        word = PixelBuffer::Scale(word, PixelBuffer::Level(edge));
      }
      if (!plainTint) word = Tinted(word, tintWord);
      if (fill.filled) {
        const float c = FillCoverage(fill, uv.x, uv.y, pixelsPerUnit);
        if (c <= 0.0f) continue;
        if (c < 1.0f) word = PixelBuffer::Scale(word, PixelBuffer::Level(c));
      }
      row[x] = PixelBuffer::Over(row[x], word);
    }
  }
}

// Here `target` is the box in canvas units and hides the member buffer of the same name.
void Raster::DrawPicture(const Picture& picture, Rect target, Color tint, const ImageFill& fill, float degrees) {
  const float radians = degrees * (kPi / 180.0f);
  // At 0 degrees the sine is exactly 0, so DrawPictureAffine's exact test for an upright picture
  // holds. At 360 it is not quite 0, and the picture is sampled anew.
  const float c = std::cos(radians), s = std::sin(radians);
  // Clockwise on screen, y being down.
  const Vec2 axisU = Vec2(c, s) * target.width;
  const Vec2 axisV = Vec2(-s, c) * target.height;
  // Going back half of each axis from the centre keeps the centre fixed while the picture turns.
  const Vec2 origin = target.Center() - 0.5f * axisU - 0.5f * axisV;
  DrawPictureAffine(picture, origin, axisU, axisV, tint, fill);
}

// `pen` is the start of the baseline in pixels. It is a copy, so DrawText can pass the same place
// for several passes.
void Raster::DrawGlyphs(const TextLine& line, Vec2 pen, int pixelSize, bool bold, std::uint32_t word) {
  const PixelRect clip = Writable(ClipRect());
  char32_t previous = 0;
  for (char32_t c : line.text) {
    pen.x += fonts.Kerning(pixelSize, bold, previous, c);
    previous = c;
    const Glyph& glyph = fonts.GetGlyph(pixelSize, bold, c);
    // Each glyph is set on a whole pixel, but the pen keeps its fraction, so rounding errors do
    // not add up along the line.
    const int left = static_cast<int>(std::lround(pen.x)) + glyph.left;
    const int top = static_cast<int>(std::lround(pen.y)) + glyph.top;
    for (int gy = 0; gy < glyph.height; ++gy) {
      const int y = top + gy;
      if (y < clip.y0 || y >= clip.y1) continue;
      std::uint32_t* row = TargetRow(y);
      const std::uint8_t* alpha = glyph.alpha.data() + static_cast<std::size_t>(gy * glyph.width);
      for (int gx = 0; gx < glyph.width; ++gx) {
        const int x = left + gx;
        if (alpha[gx] == 0 || x < clip.x0 || x >= clip.x1) continue;
        // The glyph's alpha, 0 to 255, is the coverage and scales the whole premultiplied word.
        row[x] = PixelBuffer::Over(row[x], PixelBuffer::Scale(word, alpha[gx]));
      }
    }
    pen.x += glyph.advance;
  }
}

// Lays the text out in pixels and takes the pixel size from the result, since fitting may have
// made it smaller than the style asks.
void Raster::DrawText(std::string_view utf8, Rect box, const TextStyle& style) {
  if (utf8.empty() || style.color.a <= 0.0f) return;
  const TextBlock block = TextLayout::Set(fonts, utf8, Vec2(box.width, box.height) * scale, style, scale);
  const int pixelSize = block.pixelSize;
  const std::vector<TextLine>& lines = block.lines;
  const float lineHeight = fonts.LineHeight(pixelSize, style.bold);
  const float ascent = fonts.Ascent(pixelSize, style.bold);
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  float top = box.y * scale;
  // A block of 60 in a box of 100 starts 20 down. A block taller than the box gives a negative
  // shift and spills equally above and below.
  if (style.verticalAlign == VerticalAlign::Middle) top += (box.height * scale - blockHeight) * 0.5f;
  if (style.verticalAlign == VerticalAlign::Bottom) top += box.height * scale - blockHeight;
  const std::uint32_t word = PixelBuffer::Premultiplied(style.color);
  // The dark colour follows the text's alpha, so the outline and shadow fade along with it.
  const std::uint32_t dark = PixelBuffer::Premultiplied({0.0f, 0.0f, 0.0f, style.color.a * 0.85f});
  // One pixel at least; a pixel size of 42 gives 3.
  const float outline = std::max(1.0f, static_cast<float>(pixelSize) / 14.0f);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float x = box.x * scale;
    if (style.align == HorizontalAlign::Center) x += (box.width * scale - lines[i].width) * 0.5f;
    if (style.align == HorizontalAlign::Right) x += box.width * scale - lines[i].width;
    const Vec2 pen(x, top + ascent + lineHeight * static_cast<float>(i));
    // Order matters within a line: shadow first, outline over it, the letters last.
    if (style.shadow)
      DrawGlyphs(lines[i], pen + Vec2(outline * 1.2f), pixelSize, style.bold, PixelBuffer::Scale(dark, 170));
    if (style.outline) {
      // Eight copies shifted in steps of 45 degrees form the outline.
      for (int k = 0; k < 8; ++k) {
        const float angle = static_cast<float>(k) * kPi * 0.25f;
        DrawGlyphs(lines[i], pen + outline * Vec2(std::cos(angle), std::sin(angle)), pixelSize, style.bold, dark);
      }
    }
    DrawGlyphs(lines[i], pen, pixelSize, style.bold, word);
  }
}

// Gives an area large enough for what DrawText would paint, cut to the current clip, so the answer
// changes with the clip stack.
PixelRect Raster::TextBounds(std::string_view utf8, Rect box, const TextStyle& style) {
  if (utf8.empty() || style.color.a <= 0.0f) return {};
  const TextBlock block = TextLayout::Set(fonts, utf8, Vec2(box.width, box.height) * scale, style, scale);
  const int pixelSize = block.pixelSize;
  const float blockHeight = block.height;
  const float widest = block.width;
  // Lines are placed as DrawText places them; glyphs may overhang their advance and line, and the
  // outline and shadow reach further still.
  const Vec2 origin = Vec2(box.x, box.y) * scale;
  const Vec2 extent = Vec2(box.width, box.height) * scale;
  // Takes the outermost position of left and right alignment, and centred text lies between them.
  // The vertical bounds work the same way.
  const float left = std::min(origin.x, origin.x + extent.x - widest);
  const float right = std::max(origin.x + extent.x, origin.x + widest);
  const float top = std::min(origin.y, origin.y + extent.y - blockHeight);
  const float bottom = std::max(origin.y + extent.y, origin.y + blockHeight);
  const float margin = static_cast<float>(pixelSize) * 0.5f + 4.0f;
  return PixelBounds(Vec2(left - margin, top - margin) / scale, Vec2(right + margin, bottom + margin) / scale);
}

// Measures at the style's own size with a practically unlimited width, so `wrap` and `fit` have no
// effect. Outline and shadow are not counted, and the result is in canvas units.
Vec2 Raster::MeasureText(std::string_view utf8, const TextStyle& style) {
  const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size * scale)));
  const std::u32string text = Fonts::DecodeUtf8(utf8);
  const std::vector<TextLine> lines = TextLayout::Lines(fonts, text, pixelSize, style.bold, 1e9f, false);
  float width = 0.0f;
  for (const TextLine& line : lines) width = std::max(width, line.width);
  return Vec2(width, fonts.LineHeight(pixelSize, style.bold) * static_cast<float>(lines.size())) / scale;
}

// Rounds outwards, so pixels the edge merely touches stay drawable: x 10.4 with width 5 gives
// columns 10 up to but not including 16. Cutting with the current clip means a nested clip can
// narrow the area but not widen it.
void Raster::PushClip(Rect rect) {
  const PixelRect box{static_cast<int>(std::floor(rect.x * scale)), static_cast<int>(std::floor(rect.y * scale)),
                      static_cast<int>(std::ceil((rect.x + rect.width) * scale)),
                      static_cast<int>(std::ceil((rect.y + rect.height) * scale))};
  clips.push_back(box.Intersect(ClipRect()));
}

void Raster::PopClip() {
  // A pop with nothing pushed is ignored.
  if (!clips.empty()) clips.pop_back();
}

}  // namespace platform
