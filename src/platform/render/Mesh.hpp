#pragma once
// A flat shape in its object's local x–z plane (x, z as the points' x, y): one or more closed
// outlines filled together; an outline wound the other way cuts a hole (the rail frame).
#include <memory>
#include <vector>

#include "platform/core/VecMath.hpp"

namespace platform {

struct Mesh {
  std::vector<std::vector<Vec2>> outlines;

  static Mesh Rectangle(Vec2 size, float cornerRadius = 0.0f);
  static Mesh Circle(float radius, int segments = 48);
  // A rounded rectangle with a rectangular hole in the middle.
  static Mesh Frame(Vec2 outerSize, float outerCornerRadius, Vec2 innerSize);
};
using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace platform
