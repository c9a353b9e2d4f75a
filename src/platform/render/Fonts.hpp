#pragma once
// DejaVu Sans (regular and bold) through SDL2_ttf, with Noto Sans CJK (Debian's fonts-noto-cjk)
// for the characters DejaVu lacks, so names in Chinese, Japanese or Korean show as written. Every
// glyph is rasterised once per pixel size and kept. Sizes are whole buffer pixels.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for its font

namespace platform {

class Log;

struct Glyph {
  int width = 0;
  int height = 0;
  // From the pen position on the baseline to the bitmap's top-left corner (y down).
  int left = 0;
  int top = 0;
  float advance = 0.0f;
  std::vector<std::uint8_t> alpha;
};

class Fonts {
 public:
  explicit Fonts(Log& log);
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  ~Fonts();

  bool Available() const { return available; }
  const Glyph& GetGlyph(int pixelSize, bool bold, char32_t codepoint);
  float Kerning(int pixelSize, bool bold, char32_t previous, char32_t next);
  float Ascent(int pixelSize, bool bold);
  float LineHeight(int pixelSize, bool bold);
  float LineWidth(std::u32string_view text, int pixelSize, bool bold);

  // Bad sequences read as U+FFFD, never as a crash.
  static std::u32string DecodeUtf8(std::string_view utf8);

 private:
  _TTF_Font* Font(int pixelSize, bool bold);
  _TTF_Font* Fallback(int pixelSize, bool bold);
  // The font that draws the character: the main one, else the fallback, else null.
  _TTF_Font* FontFor(int pixelSize, bool bold, char32_t codepoint);
  static _TTF_Font* Open(const char* path, int pixelSize, Log& log);
  static Glyph Rasterise(_TTF_Font* font, char32_t codepoint);

  Log& log;
  bool available = false;
  std::map<std::pair<int, bool>, _TTF_Font*> fonts;
  std::map<std::pair<int, bool>, _TTF_Font*> fallbacks;
  // Set once the fallback font is found missing, so it is looked for (and logged) only once.
  bool fallbackMissing = false;
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  Glyph missing;
};

}  // namespace platform
