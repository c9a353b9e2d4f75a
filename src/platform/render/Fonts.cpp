/*
 * Turns UTF-8 text into code points and gives each character a coverage bitmap and the measures
 * needed to place it on a line. Glyph requests go through a cache first; on a miss FontFor picks a
 * font, Rasterise renders the character and TrimToInk cuts away its empty border. Fonts are opened
 * on first use per size and weight and stay open until the object is destroyed. When SDL_ttf did
 * not start, no font is opened: glyphs come back empty and line measures are estimated from the
 * pixel size.
 */
#include "platform/render/Fonts.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.hpp"

namespace platform {

namespace {
// The distribution's font folder; the Android build ships the same files as assets under
// "fonts/", which SDL reads out of the package.
#ifndef BS_FONT_DIR
#define BS_FONT_DIR "/usr/share/fonts/"
#endif
// The folder is joined to the rest by literal concatenation, so BS_FONT_DIR must be a string
// literal ending in a slash.
constexpr const char* kRegularPath = BS_FONT_DIR "truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = BS_FONT_DIR "truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFallbackRegularPath = BS_FONT_DIR "opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kFallbackBoldPath = BS_FONT_DIR "opentype/noto/NotoSansCJK-Bold.ttc";
constexpr int kLargestSize = 400;

// Packs the request into one number without overlap: the code point fills the low 32 bits, bold is
// bit 32 and the size starts at bit 33.
std::uint64_t GlyphKey(int pixelSize, bool bold, char32_t codepoint) {
  return (static_cast<std::uint64_t>(pixelSize) << 33) | (static_cast<std::uint64_t>(bold) << 32) |
         static_cast<std::uint64_t>(codepoint);
}

// The index of pixel (x, y) in rows of `width` pixels, computed in the index's own width.
std::size_t Cell(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// Cuts the clear rows and columns around the ink, so drawing visits only inked pixels.
void TrimToInk(Glyph& glyph) {
  // The box starts inside out, so a glyph without ink leaves x1 at 0 and is caught below. x1 and
  // y1 are one past the last inked pixel: ink in columns 3 to 6 gives x0 = 3, x1 = 7 and a width
  // of 4.
  int x0 = glyph.width, y0 = glyph.height, x1 = 0, y1 = 0;
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (glyph.alpha[Cell(x, y, glyph.width)] == 0) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
    }
  }
  // Without ink, as for a space, the bitmap goes but the advance stays, so the pen still moves on.
  if (x1 <= x0) {
    glyph.width = glyph.height = 0;
    glyph.alpha.clear();
    return;
  }
  std::vector<std::uint8_t> ink;
  ink.reserve(Cell(0, y1 - y0, x1 - x0));
  for (int y = y0; y < y1; ++y) {
    const auto row = glyph.alpha.begin() + static_cast<std::ptrdiff_t>(Cell(0, y, glyph.width));
    ink.insert(ink.end(), row + x0, row + x1);
  }
  glyph.alpha = std::move(ink);
  // The offsets move by what was cut, which keeps the ink in the same place relative to the pen.
  glyph.left += x0;
  glyph.top += y0;
  glyph.width = x1 - x0;
  glyph.height = y1 - y0;
}

// How many bytes must follow a lead byte, or -1 if it cannot start a multi-byte sequence. 0xC0 and
// 0xC1 are refused because they could only spell ASCII in two bytes, and anything above 0xF4 would
// pass U+10FFFF.
int ContinuationCount(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  if (lead >= 0xE0) return lead <= 0xEF ? 2 : -1;
  if (lead >= 0xC2) return 1;
  return -1;
}
}  // namespace

Fonts::Fonts(Log& log) : log(log) {
  // SDL_ttf counts its users: every device takes its own share and gives it back on the way out,
  // so one device closing does not pull the fonts from under another.
  if (TTF_Init() != 0) {
    log.Error(std::string("Text cannot be drawn: ") + TTF_GetError());
    return;
  }
  available = true;
}

Fonts::~Fonts() {
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit. Entries may be
  // null, since failed opens are kept too.
  for (auto* opened : {&fonts, &fallbacks}) {
    for (auto& [key, font] : *opened) {
      if (font) TTF_CloseFont(font);
    }
  }
  if (available) TTF_Quit();
}

TTF_Font* Fonts::Open(const char* path, int pixelSize, Log& log) {
  TTF_Font* font = TTF_OpenFont(path, pixelSize);
  if (!font)
    log.Error(std::string("Font cannot be opened: ") + TTF_GetError());
  else
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return font;
}

_TTF_Font* Fonts::Font(int pixelSize, bool bold) {
  if (!available) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kLargestSize);
  const auto key = std::make_pair(pixelSize, bold);
  if (auto found = fonts.find(key); found != fonts.end()) return found->second;
  // A failed open is stored as null, so the same size and weight is neither tried nor logged
  // again.
  return fonts[key] = Open(bold ? kBoldPath : kRegularPath, pixelSize, log);
}

_TTF_Font* Fonts::Fallback(int pixelSize, bool bold) {
  if (!available || fallbackMissing) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kLargestSize);
  const auto key = std::make_pair(pixelSize, bold);
  if (auto found = fallbacks.find(key); found != fallbacks.end()) return found->second;
  const char* path = bold ? kFallbackBoldPath : kFallbackRegularPath;
  if (!std::filesystem::exists(path)) {
    log.Warning(std::string("No font for Chinese, Japanese or Korean text (") + path +
                "; Debian's fonts-noto-cjk): such characters show as \"?\"");
    fallbackMissing = true;
    return nullptr;
  }
  return fallbacks[key] = Open(path, pixelSize, log);
}

// Null means either that there is no main font or that neither font has the character; GetGlyph
// tells the two apart by asking for the main font again.
_TTF_Font* Fonts::FontFor(int pixelSize, bool bold, char32_t codepoint) {
  TTF_Font* main = Font(pixelSize, bold);
  if (!main || TTF_GlyphIsProvided32(main, codepoint)) return main;
  TTF_Font* fallback = Fallback(pixelSize, bold);
  return fallback && TTF_GlyphIsProvided32(fallback, codepoint) ? fallback : nullptr;
}

// The reference stays good while other glyphs are added, because an unordered_map does not move
// its elements when it grows.
const Glyph& Fonts::GetGlyph(int pixelSize, bool bold, char32_t codepoint) {
  const std::uint64_t key = GlyphKey(pixelSize, bold, codepoint);
  if (auto found = glyphs.find(key); found != glyphs.end()) return found->second;
  TTF_Font* font = FontFor(pixelSize, bold, codepoint);
  if (!font) {
    font = Font(pixelSize, bold);
    // The key was built from the requested character, so the question mark is cached under that
    // character and the font search is not repeated.
    codepoint = U'?';
  }
  if (!font) return missing;
  return glyphs.emplace(key, Rasterise(font, codepoint)).first->second;
}

Glyph Fonts::Rasterise(TTF_Font* font, char32_t codepoint) {
  Glyph glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
  // Set before anything can fail, so a character that does not render still takes up its width.
  glyph.advance = static_cast<float>(advance);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return glyph;
  // In this format alpha is the top byte of each 32-bit pixel, which the shift by 24 below relies
  // on. The text is drawn in white, so alpha alone holds the coverage.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return glyph;
  glyph.width = surface->w;
  glyph.height = surface->h;
  glyph.left = std::min(0, minX);
  glyph.top = -TTF_FontAscent(font);
  glyph.alpha.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // Pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels rather
    // than by the width.
    const auto* row = static_cast<const Uint32*>(surface->pixels) + Cell(0, y, surface->pitch / 4);
    for (int x = 0; x < surface->w; ++x) {
      glyph.alpha[Cell(x, y, surface->w)] = static_cast<std::uint8_t>(row[x] >> 24);
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  TrimToInk(glyph);
  return glyph;
}

float Fonts::Kerning(int pixelSize, bool bold, char32_t previous, char32_t next) {
  TTF_Font* font = Font(pixelSize, bold);
  // A previous character of 0 marks the start of a line, where there is no pair to kern.
  if (!font || previous == 0) return 0.0f;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, next));
}

float Fonts::Ascent(int pixelSize, bool bold) {
  TTF_Font* font = Font(pixelSize, bold);
  // Without a font, 20 pixels gives an ascent of 16 here and a line height of 24 in LineHeight, so
  // layout still has usable numbers.
  return font ? static_cast<float>(TTF_FontAscent(font)) : static_cast<float>(pixelSize) * 0.8f;
}

float Fonts::LineHeight(int pixelSize, bool bold) {
  TTF_Font* font = Font(pixelSize, bold);
  return font ? static_cast<float>(TTF_FontHeight(font)) : static_cast<float>(pixelSize) * 1.2f;
}

float Fonts::LineWidth(std::u32string_view text, int pixelSize, bool bold) {
  float width = 0.0f;
  char32_t previous = 0;
  for (char32_t c : text) {
    width += Kerning(pixelSize, bold, previous, c) + GetGlyph(pixelSize, bold, c).advance;
    previous = c;
  }
  return width;
}

std::u32string Fonts::DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    const int extra = ContinuationCount(lead);
    // The last continuation byte would sit at i + extra, so a sequence cut short by the end of the
    // text stops here before anything past it is read.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3 A9,
    // 0xC3 & 0x1F is 3, and adding the low six bits of A9 gives 0xE9.
    char32_t code = lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      code = (code << 6) | (next & 0x3F);
    }
    // Surrogates and values past U+10FFFF are not characters; F4 90 80 80, for example, would give
    // 0x110000. Only the lead byte is skipped, so a good character right after a broken one is
    // still read.
    if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace platform
