/*
 * Turns outlines into signed changes of coverage in a grid of floats. Begin sets the area and
 * clears the grid, AddOutline and AddEdge add to it, and Resolve then sums each row; a fill needs
 * that order. An empty area makes the later steps do nothing.
 */
#include "platform/render/PolygonRaster.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void PolygonRaster::Begin(PixelRect newArea) {
  area = newArea;
  if (area.Empty()) return;
  width = area.x1 - area.x0;
  // Two spare cells per row: an edge clamped to x = width still writes cells width and width + 1.
  const std::size_t size = static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(area.y1 - area.y0);
  cells.assign(size, 0.0f);
}

void PolygonRaster::AddOutline(std::span<const Vec2> points) {
  if (points.size() < 3) return;
  for (std::size_t i = 0; i < points.size(); ++i) AddEdge(points[i], points[(i + 1) % points.size()]);
}

void PolygonRaster::AddEdge(Vec2 from, Vec2 to) {
  if (area.Empty()) return;
  Vec2 p0 = from - Vec2(static_cast<float>(area.x0), static_cast<float>(area.y0));
  Vec2 p1 = to - Vec2(static_cast<float>(area.x0), static_cast<float>(area.y0));
  if (p0.y == p1.y || !std::isfinite(p0.x + p0.y + p1.x + p1.y)) return;
  float direction = 1.0f;
  if (p0.y > p1.y) {
    std::swap(p0, p1);
    direction = -1.0f;
  }
  const int height = area.y1 - area.y0;
  const int stride = width + 2;
  const float limit = static_cast<float>(width);
  const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
  float x = p0.x;
  // Slides x down the edge to y = 0: from (2, -4) with slope 0.5 the first row starts at x = 4.
  if (p0.y < 0.0f) x -= p0.y * dxdy;
  const int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
  const int yEnd = std::min(height, static_cast<int>(std::ceil(p1.y)));
  for (int y = yStart; y < yEnd; ++y) {
    float* cell = cells.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
    const float fy = static_cast<float>(y);
    const float dy = std::min(fy + 1.0f, p1.y) - std::max(fy, p0.y);
    const float xNext = x + dxdy * dy;
    const float d = dy * direction;
    // Left of the area counts as its left edge; right of it lands in the spare column.
    const float xa = std::clamp(std::min(x, xNext), 0.0f, limit);
    const float xb = std::clamp(std::max(x, xNext), 0.0f, limit);
    const float xaFloor = std::floor(xa);
    const int xai = static_cast<int>(xaFloor);
    const float xbCeil = std::ceil(xb);
    const int xbi = static_cast<int>(xbCeil);
    if (xbi <= xai + 1) {
      // Within one column the mean x splits the change: a full-height edge at 2.25 adds 0.75 to
      // cell 2 and 0.25 to cell 3.
      const float xmf = 0.5f * (xa + xb) - xaFloor;
      cell[xai] += d - d * xmf;
      cell[xai + 1] += d * xmf;
    } else {
      const float s = 1.0f / (xb - xa);
      const float xaf = xa - xaFloor;
      // Over several columns the shares still add up to d: from 0.5 to 2.5 they are 0.0625,
      // 0.4375, 0.4375 and 0.0625.
      const float a0 = 0.5f * s * (1.0f - xaf) * (1.0f - xaf);
      const float xbf = xb - xbCeil + 1.0f;
      const float am = 0.5f * s * xbf * xbf;
      cell[xai] += d * a0;
      if (xbi == xai + 2) {
        cell[xai + 1] += d * (1.0f - a0 - am);
      } else {
        const float a1 = s * (1.5f - xaf);
        cell[xai + 1] += d * (a1 - a0);
        for (int xi = xai + 2; xi < xbi - 1; ++xi) cell[xi] += d * s;
        const float a2 = a1 + static_cast<float>(xbi - xai - 3) * s;
        cell[xbi - 1] += d * (1.0f - a2 - am);
      }
      cell[xbi] += d * am;
    }
    x = xNext;
  }
}

}  // namespace platform
