#pragma once
// Which parts of the frame must be drawn again: the renderer lists every drawing of a frame in
// drawing order (where it may touch the frame, and a fingerprint of its parameters) and compares
// the list with the last frame's. A pixel no changed drawing touches comes out as it did, since
// the same drawings in the same order land on it.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/PolygonRaster.hpp"

namespace platform {

struct DrawnPiece {
  PixelRect area;
  std::uint64_t key = 0;
  bool operator==(const DrawnPiece&) const = default;
};

class FrameDamage {
 public:
  // At most this many rectangles come back; more are merged into their neighbours.
  static constexpr std::size_t kMaxAreas = 8;

  // The areas where `before` and `after` differ: the common start and end of both lists are
  // alike; in between, a drawing changed in place damages its old and new areas, and lists of
  // different length damage everything in between.
  static std::vector<PixelRect> Between(std::span<const DrawnPiece> before, std::span<const DrawnPiece> after);

 private:
  static void Add(std::vector<PixelRect>& areas, PixelRect area);
  static void Merge(std::vector<PixelRect>& areas);
};

}  // namespace platform
