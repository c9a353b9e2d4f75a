/*
 * Places children in equal cells: GridShape settles the columns and rows from the child count,
 * then LayoutNow turns each child's index into a cell and an anchored position.
 */
#include "platform/ui/GridLayoutGroup.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {
int CellsThatFit(float room, float cell, float gap) {
  if (cell + gap <= 0.0f) return 1;
  // n cells need n * cell + (n - 1) * gap, so the gap is added to the room once: 320 with cells of
  // 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from losing a cell to
  // rounding, and the minimum of 1 keeps later divisions off zero.
  return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
}

int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

GridLayoutGroup::Shape GridLayoutGroup::GridShape(int childCount) const {
  const int count = std::max(1, childCount);
  const int fixed = std::max(1, constraintCount);
  Shape shape;
  if (constraint == GridConstraint::FixedColumnCount) {
    shape.columns = fixed;
    shape.rows = CeilDiv(count, fixed);
  } else if (constraint == GridConstraint::FixedRowCount) {
    shape.rows = fixed;
    shape.columns = CeilDiv(count, fixed);
  } else {
    // Needs a RectTransform on the object; LayoutNow returns early when there is none.
    const Vec2 size = GetObject().GetComponent<RectTransform>()->Size();
    if (startAxis == GridAxis::Horizontal) {
      shape.columns = CellsThatFit(size.x - padding.left - padding.right, cellSize.x, spacing.x);
      shape.rows = CeilDiv(count, shape.columns);
    } else {
      shape.rows = CellsThatFit(size.y - padding.top - padding.bottom, cellSize.y, spacing.y);
      shape.columns = CeilDiv(count, shape.rows);
    }
  }
  return shape;
}

void GridLayoutGroup::LayoutNow() {
  if (!GetObject().GetComponent<RectTransform>()) return;
  std::vector<RectTransform*> cells;
  for (const auto& child : GetObject().Children()) {
    // Hidden children are skipped before indexes are given out, so they leave no empty cell.
    if (!child->ActiveSelf() || child->IsDestroyed()) continue;
    if (RectTransform* rect = child->GetComponent<RectTransform>()) cells.push_back(rect);
  }
  const Shape shape = GridShape(static_cast<int>(cells.size()));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int index = static_cast<int>(i);
    const int column = startAxis == GridAxis::Horizontal ? index % shape.columns : index / shape.rows;
    const int row = startAxis == GridAxis::Horizontal ? index / shape.columns : index % shape.rows;
    const float left = padding.left + static_cast<float>(column) * (cellSize.x + spacing.x);
    const float top = padding.top + static_cast<float>(row) * (cellSize.y + spacing.y);
    RectTransform& cell = *cells[i];
    const Vec2 pivot = cell.Pivot();
    if (cell.AnchorMin() != Vec2(0.0f, 1.0f) || cell.AnchorMax() != Vec2(0.0f, 1.0f)) {
      cell.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    }
    if (cell.SizeDelta() != cellSize) cell.SetSizeDelta(cellSize);
    // Finds the pivot's place inside the cell, with y negative because it runs up from the
    // top-left anchor. Column 1, row 0 with cells of 100, a gap of 10, no padding and a centred
    // pivot gives (160, -50).
    const Vec2 position{left + pivot.x * cellSize.x, -(top + (1.0f - pivot.y) * cellSize.y)};
    if (cell.AnchoredPosition() != position) cell.SetAnchoredPosition(position);
  }
}

}  // namespace platform
