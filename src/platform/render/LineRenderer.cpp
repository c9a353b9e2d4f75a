/*
 * Turns a list of points into a stroke on the screen. StrokeIn does the shared work for DrawWorld
 * and Describe: it brings points to world space, then to the screen, and scales widths and
 * opacity. Because both start from the same Stroke, the described key and bounds match what is
 * drawn.
 */
#include "platform/render/LineRenderer.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/DrawKey.hpp"
#include "platform/render/WorldView.hpp"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
  // A negative count would turn into a huge size in the cast below.
  if (count < 0) count = 0;
  const Vec3 fill = points.empty() ? Vec3(0.0f) : points.back();
  points.resize(static_cast<std::size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vec3 point) {
  if (index < 0 || index >= PositionCount()) return;
  points[static_cast<std::size_t>(index)] = point;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return Vec3(0.0f);
  return points[static_cast<std::size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return points;
  std::vector<Vec3> world;
  world.reserve(points.size());
  for (Vec3 p : points) world.push_back(GetTransform().TransformPoint(p));
  return world;
}

LineRenderer::Stroke LineRenderer::StrokeIn(const WorldView& view) const {
  Stroke stroke{{}, view.ToScreenLength(startWidth), view.ToScreenLength(endWidth), startColor, endColor};
  for (Vec3 p : WorldPositions()) stroke.screen.push_back(view.ToScreen(p));
  const float alpha = Animator::AlphaFor(GetObject());
  stroke.first.a *= alpha;
  stroke.last.a *= alpha;
  return stroke;
}

void LineRenderer::DrawWorld(WorldView& view) {
  const Stroke stroke = StrokeIn(view);
  view.GetCanvas().Polyline(stroke.screen, loop, stroke.startWidth, stroke.endWidth, stroke.first, stroke.last);
}

std::optional<WorldPiece> LineRenderer::Describe(const WorldView& view) {
  const Stroke stroke = StrokeIn(view);
  // An empty line has no first point to start the bounds from, so it leaves before front() is
  // called.
  if (stroke.screen.empty()) return WorldPiece{};
  DrawKey key;
  key.Add(loop).Add(stroke.startWidth).Add(stroke.endWidth).Add(stroke.first).Add(stroke.last);
  Vec2 low = stroke.screen.front(), high = stroke.screen.front();
  for (Vec2 p : stroke.screen) {
    key.Add(p);
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The points mark the middle of the stroke, so the bounds grow by half the wider end plus one.
  // Widths 6 and 4 give a reach of 4 on each side.
  const Vec2 reach(std::max(stroke.startWidth, stroke.endWidth) * 0.5f + 1.0f);
  return WorldPiece{low - reach, high + reach, key.Value(), nullptr};
}

}  // namespace platform
