#include "platform/render/LineRenderer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/WorldView.hpp"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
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

void LineRenderer::DrawWorld(WorldView& view) {
  std::vector<Vec2> screen;
  for (Vec3 p : WorldPositions()) screen.push_back(view.ToScreen(p));
  const float alpha = Animator::AlphaFor(GetObject());
  Color first = startColor, last = endColor;
  first.a *= alpha;
  last.a *= alpha;
  view.GetCanvas().Polyline(screen, loop, view.ToScreenLength(startWidth), view.ToScreenLength(endWidth), first, last);
}

}  // namespace platform
