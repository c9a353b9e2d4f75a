/*
 * Turns a text into measured lines and, where the style asks for it, searches for a pixel size at
 * which they fit a box. Set decodes the text once, then SetAt lays it out through Lines at one
 * size after another until FitsIn accepts the block. Lines cuts at newlines and hands each
 * paragraph to the word wrapper, which passes overlong words on to be split. Nothing is kept
 * between calls.
 */
#include "platform/render/TextLayout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Fonts.hpp"

namespace platform {

namespace {
// A word wider than the whole line (a long name with no space) is broken between characters.
void BreakLongWord(Fonts& fonts, std::u32string& current, int pixelSize, bool bold, float maxWidth,
                   std::vector<TextLine>& lines) {
  while (current.size() > 1 && fonts.LineWidth(current, pixelSize, bold) > maxWidth) {
    // One character is taken even when it is wider than the line, so each pass shortens current
    // and the loop ends.
    std::size_t fits = 1;
    while (fits + 1 < current.size() &&
           fonts.LineWidth(std::u32string_view(current).substr(0, fits + 1), pixelSize, bold) <= maxWidth) {
      ++fits;
    }
    const std::u32string head = current.substr(0, fits);
    lines.push_back({head, fonts.LineWidth(head, pixelSize, bold)});
    current.erase(0, fits);
  }
}

void WrapParagraph(Fonts& fonts, std::u32string_view paragraph, int pixelSize, bool bold, float maxWidth,
                   std::vector<TextLine>& lines) {
  std::u32string current;
  std::size_t word = 0;
  // The test is <= so that an empty paragraph still runs once and yields its one empty line.
  while (word <= paragraph.size()) {
    std::size_t space = paragraph.find(U' ', word);
    if (space == std::u32string_view::npos) space = paragraph.size();
    const std::u32string_view piece = paragraph.substr(word, space - word);
    std::u32string candidate = current.empty() ? std::u32string(piece) : current + U' ' + std::u32string(piece);
    // An empty current never pushes a line, so an overlong first word leaves no blank line above
    // it.
    if (!current.empty() && fonts.LineWidth(candidate, pixelSize, bold) > maxWidth) {
      lines.push_back({current, fonts.LineWidth(current, pixelSize, bold)});
      current = std::u32string(piece);
    } else {
      current = std::move(candidate);
    }
    // The tail of a broken word stays in current, and the next word may join it on the same line.
    BreakLongWord(fonts, current, pixelSize, bold, maxWidth, lines);
    word = space + 1;
  }
  lines.push_back({current, fonts.LineWidth(current, pixelSize, bold)});
}
}  // namespace

std::vector<TextLine> TextLayout::Lines(Fonts& fonts, std::u32string_view text, int pixelSize, bool bold,
                                        float maxWidth, bool wrap) {
  std::vector<TextLine> lines;
  std::size_t start = 0;
  // Empty text gives one empty line, and "a\n" gives two, the second empty.
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string_view::npos) end = text.size();
    const std::u32string_view paragraph = text.substr(start, end - start);
    if (wrap) {
      WrapParagraph(fonts, paragraph, pixelSize, bold, maxWidth, lines);
    } else {
      lines.push_back({std::u32string(paragraph), fonts.LineWidth(paragraph, pixelSize, bold)});
    }
    start = end + 1;
  }
  return lines;
}

namespace {
TextBlock SetAt(Fonts& fonts, const std::u32string& text, int pixelSize, Vec2 boxPixels, const TextStyle& style) {
  TextBlock block{.pixelSize = pixelSize,
                  .lines = TextLayout::Lines(fonts, text, pixelSize, style.bold, boxPixels.x, style.wrap)};
  for (const TextLine& line : block.lines) block.width = std::max(block.width, line.width);
  block.height = fonts.LineHeight(pixelSize, style.bold) * static_cast<float>(block.lines.size());
  return block;
}
}  // namespace

TextBlock TextLayout::Set(Fonts& fonts, std::string_view utf8, Vec2 boxPixels, const TextStyle& style,
                          float pixelScale) {
  const int full = std::max(1, static_cast<int>(std::lround(style.size * pixelScale)));
  const std::u32string text = Fonts::DecodeUtf8(utf8);
  TextBlock block = SetAt(fonts, text, full, boxPixels, style);
  if (!style.fit) return block;
  // A full size of 30 gives 30 * 0.55 = 16.5, so 16 is the last size tried.
  const int smallest = std::max(1, static_cast<int>(std::floor(static_cast<float>(full) * kSmallestShare)));
  // Each size is wrapped afresh, as smaller glyphs can change the line breaks. If none fits, the
  // block at the smallest size is returned and overflows the box.
  for (int size = full - 1; size >= smallest && !FitsIn(block, boxPixels); --size) {
    block = SetAt(fonts, text, size, boxPixels, style);
  }
  return block;
}

bool TextLayout::FitsIn(const TextBlock& block, Vec2 boxPixels) {
  // Half a pixel of slack: a width of 100.4 still fits a box of 100.
  return block.width <= boxPixels.x + 0.5f && block.height <= boxPixels.y + 0.5f;
}

}  // namespace platform
