/*
 * Draws a text widget through the painter, first the string and then, when a caret is set, a
 * vertical line whose place is worked out here from measured widths and the style's alignment, so
 * it has to agree with how the painter lines up the same text.
 */
#include "platform/ui/Text.hpp"

#include <algorithm>

#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {
float LineLeft(const Rect& box, float lineWidth, HorizontalAlign align) {
  switch (align) {
    case HorizontalAlign::Left:
      return box.x;
    case HorizontalAlign::Center:
      return box.x + (box.width - lineWidth) * 0.5f;
    case HorizontalAlign::Right:
      return box.x + box.width - lineWidth;
  }
  return box.x;
}

float LineTop(const Rect& box, float lineHeight, VerticalAlign align) {
  switch (align) {
    case VerticalAlign::Top:
      return box.y;
    case VerticalAlign::Middle:
      return box.y + (box.height - lineHeight) * 0.5f;
    case VerticalAlign::Bottom:
      return box.y + box.height - lineHeight;
  }
  return box.y;
}
}  // namespace

void Text::Draw(Painter& painter, float canvasScale) {
  const RectTransform* rect = GetRect();
  if (!rect) return;
  const Rect box = rect->ScreenPlacement().rect;
  TextStyle drawn = style;
  drawn.size = style.size * canvasScale;
  drawn.color = DrawnColor();
  if (drawn.color.a <= 0.0f || drawn.size <= 0.0f) return;
  if (!text.empty()) painter.DrawText(text, box, drawn);
  if (caret < 0) return;
  // Negative carets have returned by now, so the cast cannot wrap. A caret of 9 in a 3-byte text
  // is drawn after the last byte.
  const std::size_t end = std::min(static_cast<std::size_t>(caret), text.size());
  const float before = text.empty() ? 0.0f : painter.MeasureText(std::string_view(text).substr(0, end), drawn).x;
  const float whole = text.empty() ? 0.0f : painter.MeasureText(text, drawn).x;
  // In a box at x 100 and 200 wide, centred text 80 wide starts at 160; with 30 before the caret,
  // the line stands at 190.
  const float x = LineLeft(box, whole, style.align) + before;
  const float top = LineTop(box, drawn.size, style.verticalAlign);
  painter.Line({x, top}, {x, top + drawn.size}, std::max(1.5f, 2.0f * canvasScale), drawn.color);
}

}  // namespace platform
