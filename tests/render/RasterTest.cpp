// The rasteriser on its own: shapes land where asked, fills show the asked part, text stays in
// its box, clips hold, and pictures turn the agreed way.
#include <gtest/gtest.h>

#include <array>

#include "platform/core/Log.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/render/Raster.hpp"

namespace {
using namespace platform;

// Opaque black, so a red, green or blue value read back from a pixel comes from what was drawn
// over it.
constexpr Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};

struct RasterFixture : ::testing::Test {
  // The declaration order matters: the fonts take the log and the raster takes the fonts, and
  // members are built from top to bottom and destroyed in reverse.
  Log log;
  Fonts fonts{log};
  Raster raster{fonts};

  void SetUp() override {
    log.SetEcho(false);
    // At a density of 1, one canvas unit is one pixel, so tests can use the same numbers for
    // drawing and for reading back.
    raster.Resize({200.0f, 100.0f}, 1.0f);
    raster.Clear(kBackground);
  }
  // Takes frame pixels, not canvas units, and unpacks red from the lowest byte up to alpha in the
  // highest.
  std::array<int, 4> At(int x, int y) const {
    const std::uint32_t w = raster.Frame().Row(y)[x];
    return {static_cast<int>(w & 0xFF), static_cast<int>((w >> 8) & 0xFF), static_cast<int>((w >> 16) & 0xFF),
            static_cast<int>(w >> 24)};
  }
  // The threshold on the summed channels ignores the faintest edge pixels, so counts near a soft
  // rim are approximate.
  bool Lit(int x, int y) const { return At(x, y)[0] + At(x, y)[1] + At(x, y)[2] > 24; }
  // Lit pixels inside [x0, x1) × [y0, y1).
  int CountLit(int x0, int y0, int x1, int y1) const {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) lit += Lit(x, y) ? 1 : 0;
    }
    return lit;
  }
  // `left` colours the columns below size / 2, which gives turned pictures a side that can be
  // recognised.
  static Picture WhiteSquare(int size, Color left = Color::White()) {
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = bitmap->height = size;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const Color c = x < size / 2 ? left : Color::White();
        for (float v : {c.r, c.g, c.b, c.a}) bitmap->rgba.push_back(static_cast<std::uint8_t>(v * 255.0f));
      }
    }
    return bitmap;
  }
};

TEST_F(RasterFixture, CircleCoversItsDiscWithASoftRim) {
  raster.FillCircle({50.0f, 50.0f}, 20.5f, {1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(At(50, 50)[0], 255);
  EXPECT_EQ(At(50, 50)[1], 0);
  EXPECT_EQ(At(50, 75)[0], 0) << "outside the radius";
  EXPECT_EQ(At(75, 50)[0], 0);
  // The rim runs through the middle of pixel 70, which is half covered.
  EXPECT_NEAR(At(70, 50)[0], 128, 10);
  // The distance to the centre is the same along both axes, so the rim must be equally soft
  // downwards and sideways.
  EXPECT_NEAR(At(50, 70)[0], 128, 10);
  // The lit area is the disc's area, pi r², within a rim's width.
  EXPECT_NEAR(CountLit(0, 0, 200, 100), 3.14159 * 20.5 * 20.5, 70.0);
}

TEST_F(RasterFixture, HalfTransparentFillBlendsOverTheBackground) {
  raster.FillRect({10, 10, 20, 20}, {1.0f, 1.0f, 1.0f, 0.5f});
  // Half of white over black is 127.5.
  EXPECT_NEAR(At(20, 20)[0], 128, 2);
  EXPECT_EQ(At(20, 20)[3], 255) << "the frame stays opaque";
}

TEST_F(RasterFixture, PolygonWithAReversedInnerOutlineHasAHole) {
  // The outer square and the inner one run in opposite directions, so their windings cancel to
  // zero in the middle.
  const std::vector<std::vector<Vec2>> frame{{{10, 10}, {90, 10}, {90, 90}, {10, 90}},
                                             {{30, 30}, {30, 70}, {70, 70}, {70, 30}}};
  raster.FillOutlines(frame, Color::White());
  EXPECT_TRUE(Lit(20, 50));
  EXPECT_FALSE(Lit(50, 50)) << "inside the hole";
  // The edges lie on pixel borders, so no pixel is partly covered and the count is exact: 6400 -
  // 1600 = 4800.
  EXPECT_EQ(CountLit(0, 0, 200, 100), 80 * 80 - 40 * 40);
}

// A bent line is solid through its joints, whichever way each stretch runs: the round joint
// adds to the stretches beside it and never cuts them.
TEST_F(RasterFixture, APolylineIsSolidThroughItsJoints) {
  const std::vector<Vec2> bent{{20, 20}, {60, 50}, {100, 40}, {140, 80}, {180, 20}};
  raster.Polyline(bent, false, 8.0f, 8.0f, Color::White(), Color::White());
  for (std::size_t i = 1; i + 1 < bent.size(); ++i) {
    // The farthest offset, (-2, -2), is about 2.8 from the joint, inside half of the line's 8, so
    // every sample should be fully covered.
    for (const Vec2 off : {Vec2(0.0f), Vec2(2.0f, 0.0f), Vec2(0.0f, 2.0f), Vec2(-2.0f, -2.0f)}) {
      const Vec2 at = bent[i] + off;
      EXPECT_EQ(At(static_cast<int>(at.x), static_cast<int>(at.y))[0], 255) << "joint " << i;
    }
  }
}

TEST_F(RasterFixture, ClipKeepsDrawingInsideAndNestedClipsIntersect) {
  raster.PushClip({0, 0, 100, 100});
  // This clip spans x 50 to 150 and the outer one ends at 100, so their overlap is x 50 to 100 and
  // y 0 to 50, the 2500 pixels counted below.
  raster.PushClip({50, 0, 100, 50});
  raster.FillRect({0, 0, 200, 100}, Color::White());
  raster.PopClip();
  raster.PopClip();
  EXPECT_EQ(CountLit(0, 0, 200, 100), 50 * 50);
  EXPECT_TRUE(Lit(75, 25));
  EXPECT_FALSE(Lit(150, 25)) << "outside the outer clip";
  EXPECT_FALSE(Lit(25, 25)) << "outside the inner clip";
}

// One way of partly showing a picture, judged by how much of each quarter of its box ends up lit.
struct FillCase {
  const char* name;
  ImageFill fill;
  // Expected share of each quadrant lit: top-left, top-right, bottom-left, bottom-right.
  std::array<float, 4> shares;
};

TEST_F(RasterFixture, FilledPicturesShowTheirAmountFromTheirOrigin) {
  const std::vector<FillCase> cases{
      {"radial quarter from the top, clockwise",
       {.filled = true, .method = FillMethod::Radial360, .amount = 0.25f},
       {0, 1, 0, 0}},
      {"radial half from the top, counter-clockwise",
       {.filled = true, .method = FillMethod::Radial360, .amount = 0.5f, .clockwise = false},
       {1, 0, 1, 0}},
      {"radial three quarters", {.filled = true, .method = FillMethod::Radial360, .amount = 0.75f}, {0, 1, 1, 1}},
      {"horizontal half from the left",
       {.filled = true, .method = FillMethod::Horizontal, .amount = 0.5f},
       {1, 0, 1, 0}},
      {"horizontal half from the right",
       {.filled = true, .method = FillMethod::Horizontal, .amount = 0.5f, .origin = 1},
       {0, 1, 0, 1}},
      {"vertical half from the bottom", {.filled = true, .method = FillMethod::Vertical, .amount = 0.5f}, {0, 0, 1, 1}},
      {"empty", {.filled = true, .method = FillMethod::Radial360, .amount = 0.0f}, {0, 0, 0, 0}},
      {"not filled", {.filled = false, .amount = 0.0f}, {1, 1, 1, 1}},
  };
  const Picture square = WhiteSquare(64);
  for (const FillCase& c : cases) {
    // All cases draw into the same box, so pixels left by the previous one would be counted again.
    raster.Clear(kBackground);
    raster.DrawPicture(square, {20, 10, 80, 80}, Color::White(), c.fill);
    // The 80 by 80 box starts at (20, 10), so it splits at x = 60 and y = 50 into quadrants of 40
    // × 40 = 1600 pixels. A clockwise quarter from the top fills only the second.
    const std::array<int, 4> lit{CountLit(20, 10, 60, 50), CountLit(60, 10, 100, 50), CountLit(20, 50, 60, 90),
                                 CountLit(60, 50, 100, 90)};
    for (std::size_t q = 0; q < 4; ++q)
      EXPECT_NEAR(lit[q] / 1600.0f, c.shares[q], 0.04f) << c.name << ", quadrant " << q;
  }
}

TEST_F(RasterFixture, PicturesTurnClockwiseForPositiveDegrees) {
  // The left half is red; a quarter turn clockwise carries it to the top.
  raster.DrawPicture(WhiteSquare(64, {1.0f, 0.0f, 0.0f, 1.0f}), {60, 10, 80, 80}, Color::White(), {}, 90.0f);
  // Red and white both have full red, so the green channel is what tells the two halves apart.
  const auto top = At(100, 25), bottom = At(100, 75);
  EXPECT_GT(top[0], 200);
  EXPECT_LT(top[1], 40) << "red on top";
  EXPECT_GT(bottom[1], 200) << "white below";
}

TEST_F(RasterFixture, StretchedTinyPictureHasCrispEdges) {
  // A one-pixel picture stretched over a box (a flat widget with a fill) stays solid up to
  // a pixel of its border, upright or turned.
  auto dot = std::make_shared<Bitmap>(Bitmap{1, 1, {255, 255, 255, 255}});
  // The box is square, so a quarter turn maps it onto itself and the same pixels can be checked
  // for both angles.
  for (const float degrees : {0.0f, 90.0f}) {
    raster.Clear(kBackground);
    raster.DrawPicture(dot, {20, 20, 60, 60}, Color::White(), {}, degrees);
    EXPECT_EQ(At(22, 50)[0], 255) << degrees;
    EXPECT_EQ(At(50, 78)[0], 255) << degrees;
    EXPECT_EQ(At(18, 50)[0], 0) << degrees;
    // 60 × 60 = 3600, with an allowance of about half the 240-pixel border for softened edges.
    EXPECT_NEAR(CountLit(0, 0, 200, 100), 3600, 130) << degrees;
  }
}

TEST_F(RasterFixture, TintMultipliesThePicture) {
  raster.DrawPicture(WhiteSquare(16), {0, 0, 40, 40}, {0.0f, 1.0f, 0.0f, 0.5f});
  const auto p = At(20, 20);
  EXPECT_LT(p[0], 5);
  // Full green at half opacity over black gives 127.5; the tint's zero red removes the red of the
  // white picture.
  EXPECT_NEAR(p[1], 128, 3);
}

TEST_F(RasterFixture, PictureDrawnAtManySizesAndPlacesCoversEachRectExactly) {
  // More sizes than the picture keeps resampled, so earlier ones are made again.
  const Picture square = WhiteSquare(32);
  // The second round asks for all eight sizes again, after the others have been drawn in between.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 8; ++i) {
      raster.Clear(kBackground);
      // Sizes run from 10 to 38. The largest copy in the upper row ends at y = 58, so counting up
      // to row 59 never includes the lower copy, which starts at 60.
      const float size = 10.0f + 4.0f * static_cast<float>(i);
      const float x = 5.0f + 13.0f * static_cast<float>(i);
      raster.DrawPicture(square, {x, 20, size, size}, Color::White());
      // The quarter-unit shift puts this copy off the pixel grid, so the size is the same but the
      // placement is not.
      raster.DrawPicture(square, {x + 0.25f, 60, size, size}, {1, 1, 1, 0.5f});
      EXPECT_NEAR(CountLit(0, 0, 200, 59), size * size, size * 2.5f) << "size " << size;
      EXPECT_TRUE(Lit(static_cast<int>(x + size * 0.5f), static_cast<int>(20 + size * 0.5f)));
      EXPECT_NEAR(At(static_cast<int>(x + size * 0.5f), static_cast<int>(60 + size * 0.5f))[0], 128, 4)
          << "the same size again, elsewhere, with its own tint";
      // Just past the right edge: a picture resampled for a larger size and wrongly reused would
      // show up here.
      EXPECT_FALSE(Lit(static_cast<int>(x + size + 3.0f), static_cast<int>(20 + size * 0.5f)));
    }
  }
}

TEST_F(RasterFixture, HighDensityFrameDrawsTheSameCanvasWithMorePixels) {
  raster.Resize({200.0f, 100.0f}, 2.0f);
  raster.Clear(kBackground);
  EXPECT_EQ(raster.Frame().width, 400);
  EXPECT_EQ(raster.Size(), Vec2(200.0f, 100.0f)) << "callers keep canvas units";
  // In pixels this is a circle of radius 20 around (100, 50), hence the area of pi × 400 checked
  // below; the probes also count in pixels.
  raster.FillCircle({50.0f, 25.0f}, 10.0f, Color::White());
  EXPECT_TRUE(Lit(100, 50));
  EXPECT_TRUE(Lit(100, 31)) << "19 pixels up is inside a radius of 20 pixels";
  EXPECT_FALSE(Lit(100, 28));
  EXPECT_NEAR(CountLit(0, 0, 400, 200), 3.14159 * 400.0, 70.0);
}

TEST_F(RasterFixture, TextStaysInsideItsBoxAlignedAsAsked) {
  ASSERT_TRUE(fonts.Available());
  struct Case {
    HorizontalAlign align;
    int expectLeft, expectRight;  // a column range where ink must appear
  };
  // The box runs from x = 10 to 190, so 100 is its middle. The right-hand range ends at 191 to
  // admit ink one pixel past the edge.
  for (const Case c : {Case{HorizontalAlign::Left, 10, 100}, Case{HorizontalAlign::Right, 100, 191}}) {
    raster.Clear(kBackground);
    const Rect box{10, 20, 180, 40};
    raster.DrawText("Break", box, {.size = 24, .align = c.align, .bold = true});
    int inside = 0, outside = 0, inRange = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        if (!Lit(x, y)) continue;
        // A glyph's ink may reach a pixel past its advance.
        const Rect grown{box.x - 1, box.y - 1, box.width + 2, box.height + 2};
        (grown.Contains({x + 0.5f, y + 0.5f}) ? inside : outside) += 1;
        if (x >= c.expectLeft && x < c.expectRight) ++inRange;
      }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    // inRange looks at columns only, but with no ink outside the box it can equal `inside` only if
    // all the ink lies in the asked half.
    EXPECT_EQ(inRange, inside) << "all ink on the aligned side";
  }
}

TEST_F(RasterFixture, WrappedTextBreaksIntoLinesWithinTheWidth) {
  const Rect box{10, 0, 90, 100};
  // Top alignment matters for the second-line check: a single line centred in this tall box would
  // put ink below the first line's height as well.
  const TextStyle style{.size = 16, .align = HorizontalAlign::Left, .verticalAlign = VerticalAlign::Top, .wrap = true};
  raster.DrawText("a pocketed ball comes back", box, style);
  EXPECT_EQ(CountLit(100, 0, 200, 100), 0) << "nothing past the box's right edge";
  const Vec2 oneLine = raster.MeasureText("a", style);
  // One and a half line heights down is past the first line, so ink from there on must belong to a
  // later one.
  EXPECT_GT(CountLit(10, static_cast<int>(oneLine.y * 1.5f), 100, 100), 0) << "a second line exists";
}

TEST_F(RasterFixture, BadUtf8DrawsReplacementsInsteadOfFailing) {
  EXPECT_EQ(Fonts::DecodeUtf8("a\xC3\xA9"), U"a\u00E9");
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one
  // of them.
  EXPECT_EQ(Fonts::DecodeUtf8("\xFF"
                              "b"),
            U"\uFFFD"
            "b");
  // Each byte that can't be decoded gives its own replacement: two here, and three for the
  // surrogate below.
  EXPECT_EQ(Fonts::DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD") << "a cut sequence";
  EXPECT_EQ(Fonts::DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD") << "a surrogate";
  // Nothing is asserted about the picture; the call only has to return normally on bytes that
  // aren't valid UTF-8.
  raster.DrawText("\xFF\xFE", {0, 0, 200, 100}, {});
}

}  // namespace

namespace {
// Two devices in one process each hold fonts; the first to close must not take the second's.
TEST(FontsTest, OneDeviceClosingLeavesTheOthersFontsWorking) {
  platform::Log log;
  log.SetEcho(false);
  // Created before the other device's fonts and outliving them, so it is still in use when they
  // are destroyed at the end of the inner block.
  platform::Fonts survivor(log);
  {
    platform::Fonts first(log);
    ASSERT_TRUE(first.Available());
    platform::Raster early(first);
    early.Resize({200.0f, 100.0f}, 1.0f);
    // Makes the first device really use its fonts before it closes, rather than only opening them.
    early.DrawText("Open", {0, 0, 200, 100}, {.size = 24});
  }
  // Built after the first device is gone, so all of its text is drawn with the surviving fonts
  // alone.
  platform::Raster raster(survivor);
  raster.Resize({200.0f, 100.0f}, 1.0f);
  raster.Clear({0, 0, 0, 1});
  raster.DrawText("Still here", {0, 0, 200, 100}, {.size = 24, .bold = true});
  int lit = 0;
  for (const std::uint32_t pixel : raster.Frame().pixels) lit += (pixel & 0xFF) > 128 ? 1 : 0;
  EXPECT_GT(lit, 50);
}
}  // namespace
