#pragma once
// A drawing kept between frames (a shaded mesh): its pixels, where they go in the frame, and
// the runs of each row that are not clear, so putting it back touches only what it covers and
// copies its opaque runs outright.
#include <vector>

#include "platform/render/PixelBuffer.hpp"
#include "platform/render/PolygonRaster.hpp"

namespace platform {

struct PixelRun {
  int y = 0;
  int x0 = 0;
  int x1 = 0;
  bool opaque = false;
};

struct CachedLayer {
  PixelBuffer pixels;
  PixelRect area;
  std::vector<PixelRun> runs;

  bool Empty() const { return pixels.pixels.empty(); }
  // Finds the runs once the pixels are drawn.
  void IndexRuns();
};

}  // namespace platform
