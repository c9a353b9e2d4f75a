#pragma once
// How a text is set in a box, free of any drawing: its lines (broken at spaces when the style
// wraps, and inside a word too long for a line) and, for a style that fits, the largest pixel size up to the style's
// own at which the whole block fits the box, down to a floor. The raster draws with it; tests use it to measure whether
// a message fits its box.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Painter.hpp"

namespace platform {

class Fonts;

struct TextLine {
  std::u32string text;
  float width = 0.0f;
};

struct TextBlock {
  int pixelSize = 0;
  std::vector<TextLine> lines;
  float width = 0.0f;   // the widest line
  float height = 0.0f;  // all lines
};

class TextLayout {
 public:
  TextLayout() = delete;

  // A fitting text never shrinks below this share of its style's size.
  static constexpr float kSmallestShare = 0.55f;

  static std::vector<TextLine> Lines(Fonts& fonts, std::u32string_view text, int pixelSize, bool bold, float maxWidth,
                                     bool wrap);
  // The text as drawn in a box of `boxPixels` (frame pixels) with `style` at `pixelScale`.
  static TextBlock Set(Fonts& fonts, std::string_view utf8, Vec2 boxPixels, const TextStyle& style, float pixelScale);
  static bool FitsIn(const TextBlock& block, Vec2 boxPixels);
};

}  // namespace platform
