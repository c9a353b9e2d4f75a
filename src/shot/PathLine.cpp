/*
 * Builds the drawn path in two passes. The first sweeps the ball along each stretch with SweptAim
 * and ends the path at the first contact; the second thins out points that lie nearly on a line.
 * Cutting comes first, so the contact point is the last one, which thinning keeps.
 */
#include "shot/PathLine.hpp"

#include <cstddef>

#include "shot/SweptAim.hpp"

namespace shot {

using platform::Vec2;

namespace {

float OffChord(Vec2 point, Vec2 from, Vec2 to) {
  const Vec2 chord = to - from;
  const float length = glm::length(chord);
  if (length <= 0.0f) return glm::length(point - from);
  const Vec2 off = point - from;
  // The cross product over the chord's length is the perpendicular distance: chord (4, 0) and
  // offset (1, 2) give 8 / 4 = 2.
  return std::abs(chord.x * off.y - chord.y * off.x) / length;
}

}  // namespace

std::vector<Vec2> PathLine::Drawn(std::span<const Vec2> path, float radius, std::span<const Vec2> balls,
                                  const TableBounds& bounds) {
  return Straightened(CutAtFirstHit(path, radius, balls, bounds));
}

std::vector<Vec2> PathLine::CutAtFirstHit(std::span<const Vec2> path, float radius, std::span<const Vec2> balls,
                                          const TableBounds& bounds) {
  std::vector<Vec2> cut;
  if (path.empty()) return cut;
  cut.push_back(path.front());
  for (std::size_t i = 1; i < path.size(); ++i) {
    const Vec2 stretch = path[i] - cut.back();
    const float length = glm::length(stretch);
    const SweptHit hit = SweptAim::FirstHit(cut.back(), stretch, radius, balls, bounds);
    // The sweep looks past the stretch's end, so only a contact short of that end cuts the path.
    if (hit.kind != SweptHit::Kind::Nothing && hit.distance < length) {
      cut.push_back(hit.ghost);
      break;
    }
    cut.push_back(path[i]);
  }
  return cut;
}

// Each stretch runs on while every point it skips lies within kStraight of it.
std::vector<Vec2> PathLine::Straightened(const std::vector<Vec2>& path) {
  if (path.size() < 3) return path;
  std::vector<Vec2> kept{path.front()};
  std::size_t anchor = 0;
  for (std::size_t end = 2; end < path.size(); ++end) {
    for (std::size_t skipped = anchor + 1; skipped < end; ++skipped) {
      if (OffChord(path[skipped], path[anchor], path[end]) > kStraight) {
        // The chord to `end` misses a skipped point, so the point before `end` becomes the next
        // corner.
        anchor = end - 1;
        kept.push_back(path[anchor]);
        break;
      }
    }
  }
  kept.push_back(path.back());
  return kept;
}

}  // namespace shot
