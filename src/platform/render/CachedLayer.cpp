/*
 * Splits each row into the longest stretches of one kind of alpha and lists those that are not
 * clear, top to bottom and left to right.
 */
#include "platform/render/CachedLayer.hpp"

namespace platform {

namespace {
enum class Kind { Clear, Partial, Opaque };
Kind KindOf(std::uint32_t word) {
  const std::uint32_t alpha = word >> 24;
  return alpha == 0u ? Kind::Clear : (alpha == 255u ? Kind::Opaque : Kind::Partial);
}
}  // namespace

void CachedLayer::IndexRuns() {
  runs.clear();
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint32_t* row = pixels.Row(y);
    int x = 0;
    while (x < pixels.width) {
      const Kind kind = KindOf(row[x]);
      int end = x + 1;
      while (end < pixels.width && KindOf(row[end]) == kind) ++end;
      // Runs are in frame coordinates with x1 exclusive, so they must be indexed again if `area`
      // moves.
      if (kind != Kind::Clear) runs.push_back({area.y0 + y, area.x0 + x, area.x0 + end, kind == Kind::Opaque});
      x = end;
    }
  }
}

}  // namespace platform
