// Names show as written in any script: characters the main font lacks come from the CJK fallback
// instead of turning into "?".
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.hpp"
#include "platform/render/Fonts.hpp"

namespace {

using platform::Fonts;
using platform::Glyph;

// Compares the drawn shapes of glyphs to tell a real character from the question mark that stands
// in for a missing one. SameInk looks at size and coverage but not at the advance, so both glyphs
// must be asked for at the same size and weight. One test expects different ink for several
// scripts, the other expects equal ink for a character without a font.
bool SameInk(const Glyph& a, const Glyph& b) {
  return a.width == b.width && a.height == b.height && a.alpha == b.alpha;
}

TEST(FontsTest, EveryScriptOfANameIsDrawnAndNotReplacedByAQuestionMark) {
  if (!std::filesystem::exists("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")) {
    GTEST_SKIP() << "fonts-noto-cjk is not installed (scripts/setup installs it)";
  }
  platform::Log log;
  log.SetEcho(false);
  Fonts fonts(log);
  ASSERT_TRUE(fonts.Available());
  for (const bool bold : {false, true}) {
    // Held as a copy, so the reference ink does not depend on what later GetGlyph calls do to
    // stored glyphs.
    const Glyph question = fonts.GetGlyph(32, bold, U'?');
    for (const char32_t c : {U'é', U'Ж', U'Ω', U'名', U'前', U'か', U'カ', U'한', U'글'}) {
      const Glyph& glyph = fonts.GetGlyph(32, bold, c);
      EXPECT_GT(glyph.width, 0) << static_cast<unsigned>(c);
      EXPECT_FALSE(SameInk(glyph, question)) << static_cast<unsigned>(c) << (bold ? " bold" : "");
      EXPECT_GT(glyph.advance, 16.0f) << "a whole character's width";
    }
  }
  EXPECT_FALSE(log.Contains("No font"));
}

TEST(FontsTest, ACharacterNoFontHasStillShowsAsAQuestionMark) {
  platform::Log log;
  log.SetEcho(false);
  Fonts fonts(log);
  ASSERT_TRUE(fonts.Available());
  const Glyph question = fonts.GetGlyph(24, false, U'?');
  EXPECT_TRUE(SameInk(fonts.GetGlyph(24, false, U'\U000E0100'), question));
}

}  // namespace
