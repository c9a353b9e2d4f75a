#pragma once
// Lays the active children of its object out in a grid of equal cells from the top-left corner
// of its rectangle: each child is anchored at the top left and sized to the cell. Runs when the
// scene starts, after every frame's late step and before the canvas is drawn or hit.
#include "platform/core/Component.hpp"
#include "platform/core/VecMath.hpp"

namespace platform {

enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridPadding {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class GridLayoutGroup : public Component {
 public:
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{0.0f, 0.0f};
  // Horizontal fills a row before the next; Vertical fills a column first.
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  GridPadding padding;

  void Start() override { LayoutNow(); }
  void LateUpdate() override { LayoutNow(); }
  void LayoutNow();

 private:
  struct Shape {
    int columns = 1;
    int rows = 1;
  };
  Shape GridShape(int childCount) const;
};

}  // namespace platform
