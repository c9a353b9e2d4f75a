#pragma once
// A line through two or more points with a width (world units) and colour, drawn in the table
// plane. Points are world positions unless useWorldSpace is off; then they are local to the
// object's transform.
#include <vector>

#include "platform/core/VecMath.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/WorldDrawable.hpp"

namespace platform {

class LineRenderer : public WorldDrawable {
 public:
  float startWidth = 0.03f;
  float endWidth = 0.03f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;
  // Joins the last point back to the first.
  bool loop = false;

  int PositionCount() const { return static_cast<int>(points.size()); }
  // Grows with copies of the last point (or the origin), or drops points from the end.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (set) or read as the origin (get), like an empty line.
  void SetPosition(int index, Vec3 point);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> newPoints) { points = std::move(newPoints); }
  const std::vector<Vec3>& Positions() const { return points; }
  // The points in world space, whatever useWorldSpace says.
  std::vector<Vec3> WorldPositions() const;

  void DrawWorld(WorldView& view) override;
  std::optional<WorldPiece> Describe(const WorldView& view) override;

 private:
  struct Stroke {
    std::vector<Vec2> screen;
    float startWidth, endWidth;
    Color first, last;
  };
  Stroke StrokeIn(const WorldView& view) const;

  std::vector<Vec3> points{Vec3(0.0f), Vec3(0.0f)};
};

}  // namespace platform
