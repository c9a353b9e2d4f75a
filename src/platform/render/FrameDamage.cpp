/*
 * Compares two frames' drawing lists and returns the pixel rectangles that have to be redrawn.
 * Between trims the equal start and end of both lists, gathers the areas of what is left through
 * Add, and hands them to Merge. Merge joins rectangles in place until none meet and at most
 * kMaxAreas remain. Nothing is kept between calls, and two equal lists give an empty result.
 */
#include "platform/render/FrameDamage.hpp"

#include <algorithm>
#include <limits>

namespace platform {

namespace {
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

long long AreaOf(const PixelRect& r) {
  return r.Empty() ? 0 : static_cast<long long>(r.x1 - r.x0) * static_cast<long long>(r.y1 - r.y0);
}
}  // namespace

std::vector<PixelRect> FrameDamage::Between(std::span<const DrawnPiece> before, std::span<const DrawnPiece> after) {
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  // The tail may not reach back into the head, or one piece would count twice. With before A B C
  // and after A C, head and tail are both 1, which leaves only B's area.
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  const std::span<const DrawnPiece> old = before.subspan(head, before.size() - head - tail);
  const std::span<const DrawnPiece> now = after.subspan(head, after.size() - head - tail);
  std::vector<PixelRect> areas;
  if (old.size() == now.size()) {
    for (std::size_t i = 0; i < old.size(); ++i) {
      if (old[i] == now[i]) continue;
      Add(areas, old[i].area);
      Add(areas, now[i].area);
    }
  } else {
    for (const DrawnPiece& piece : old) Add(areas, piece.area);
    for (const DrawnPiece& piece : now) Add(areas, piece.area);
  }
  Merge(areas);
  return areas;
}

void FrameDamage::Add(std::vector<PixelRect>& areas, PixelRect area) {
  if (!area.Empty()) areas.push_back(area);
}

void FrameDamage::Merge(std::vector<PixelRect>& areas) {
  // Overlapping areas become one, so no pixel is drawn twice; then the pair that costs least to
  // join is joined until few are left. A great many become their bounding box at once.
  constexpr std::size_t kMany = 64;
  if (areas.size() > kMany) {
    PixelRect all = areas.front();
    for (const PixelRect& area : areas) all = Union(all, area);
    areas.assign(1, all);
  }
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < areas.size() && !merged; ++j) {
        if (!areas[i].Meets(areas[j])) continue;
        areas[i] = Union(areas[i], areas[j]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
    }
    // After a join this starts a new pass, since the grown box may now meet others. With nothing
    // joined and few enough areas left, it ends the loop.
    if (merged || areas.size() <= kMaxAreas) continue;
    std::size_t bestI = 0, bestJ = 1;
    long long bestCost = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < areas.size(); ++i) {
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        // The cost is the number of extra pixels the joint box covers. Two 10×10 squares 5 pixels
        // apart in a row cost 25×10 − 200 = 50.
        const long long cost = AreaOf(Union(areas[i], areas[j])) - AreaOf(areas[i]) - AreaOf(areas[j]);
        if (cost < bestCost) {
          bestCost = cost;
          bestI = i;
          bestJ = j;
        }
      }
    }
    areas[bestI] = Union(areas[bestI], areas[bestJ]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
    merged = true;
  }
}

}  // namespace platform
