#pragma once
// Anti-aliased coverage of filled outlines by signed-area accumulation: every edge adds the area
// it sweeps to the cells it crosses, and a running sum along each row gives the exact covered
// fraction of every pixel. Outlines accumulate, so overlapping shapes of one fill merge
// without double blending, and an outline wound the other way cuts a hole.
#include <span>
#include <vector>

#include "platform/core/VecMath.hpp"

namespace platform {

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const PixelRect&) const = default;
  bool Meets(const PixelRect& o) const { return !Empty() && !o.Empty() && !Intersect(o).Empty(); }
  PixelRect Intersect(const PixelRect& o) const {
    PixelRect r{x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
    return r;
  }
};

class PolygonRaster {
 public:
  // Starts a fill limited to `area` (buffer pixels).
  void Begin(PixelRect area);
  // One closed outline in buffer pixels.
  void AddOutline(std::span<const Vec2> points);
  void AddEdge(Vec2 from, Vec2 to);
  // Calls visit(x, y, coverage) for every pixel inside `emit` with coverage > 0, row by row.
  // The sums still run from the area's left edge, so a pixel's coverage does not depend on `emit`.
  template <class Visit>
  void Resolve(PixelRect emit, Visit&& visit);

 private:
  PixelRect area;
  int width = 0;
  std::vector<float> cells;
};

template <class Visit>
void PolygonRaster::Resolve(PixelRect emit, Visit&& visit) {
  emit = emit.Intersect(area);
  if (emit.Empty()) return;
  const int stride = width + 2;
  const int firstColumn = emit.x0 - area.x0, endColumn = emit.x1 - area.x0;
  for (int row = emit.y0 - area.y0; row < emit.y1 - area.y0; ++row) {
    float* cell = cells.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(stride);
    float sum = 0.0f;
    for (int column = 0; column < firstColumn; ++column) sum += cell[column];
    for (int column = firstColumn; column < endColumn; ++column) {
      sum += cell[column];
      const float coverage = sum < 0.0f ? (sum < -1.0f ? 1.0f : -sum) : (sum > 1.0f ? 1.0f : sum);
      if (coverage > 0.002f) visit(area.x0 + column, area.y0 + row, coverage);
    }
  }
}

}  // namespace platform
