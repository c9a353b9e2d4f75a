// Drawing again only what changed: the damage between two frames' drawings, shapes redrawn inside
// an area coming out exactly as in a whole drawing, and a scene whose widgets and balls change
// showing each change in the next frame, pixel for pixel as a whole frame would.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "art/BallRenderer.hpp"
#include "art/GameArt.hpp"
#include "platform/App.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/render/FrameDamage.hpp"
#include "platform/render/Raster.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/ShowcaseScene.hpp"
#include "support/TestDevice.hpp"

namespace {
using namespace platform;

// The rectangle is walked pixel by pixel, so several areas may cover it jointly without any single
// one containing it. Edges are half-open: {0, 0, 10, 10} holds x and y from 0 to 9. An empty
// rectangle has no pixel to miss and counts as covered.
bool Covers(const std::vector<PixelRect>& areas, PixelRect r) {
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      bool inside = false;
      for (const PixelRect& a : areas) inside = inside || (x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1);
      if (!inside) return false;
    }
  }
  return true;
}

TEST(FrameDamageTest, OnlyWhatChangedBetweenTheListsIsDamaged) {
  // A piece pairs an area with a number that differs when the look does. The gaps of 10 pixels
  // between the three let the checks below tell damage to one from damage to its neighbour.
  const DrawnPiece a{{0, 0, 10, 10}, 1}, b{{20, 0, 30, 10}, 2}, c{{40, 0, 50, 10}, 3};
  EXPECT_TRUE(FrameDamage::Between(std::vector{a, b, c}, std::vector{a, b, c}).empty());

  // Changed in place: its old and its new area, nothing else.
  const DrawnPiece moved{{60, 0, 70, 10}, 2};
  const std::vector<PixelRect> inPlace = FrameDamage::Between(std::vector{a, b, c}, std::vector{a, moved, c});
  // Both places matter: the old area has to be drawn again to remove the piece, the new one to
  // show it.
  EXPECT_TRUE(Covers(inPlace, b.area) && Covers(inPlace, moved.area));
  EXPECT_FALSE(Covers(inPlace, a.area) || Covers(inPlace, c.area));
  // Same area, other look.
  EXPECT_TRUE(Covers(FrameDamage::Between(std::vector{a, b}, std::vector{a, DrawnPiece{b.area, 9}}), b.area));

  // One shown or hidden: everything between the common start and end is drawn again.
  const std::vector<PixelRect> shown = FrameDamage::Between(std::vector{a, c}, std::vector{a, b, c});
  // With {a, c} against {a, b, c}, a matches from the front and c from the back, which leaves b
  // alone as the difference.
  EXPECT_TRUE(Covers(shown, b.area));
  EXPECT_FALSE(Covers(shown, a.area) || Covers(shown, c.area));
  EXPECT_TRUE(Covers(FrameDamage::Between(std::vector{a, b, c}, std::vector{a, c}), b.area));

  // Two drawings trading places change what lies on top where they overlap.
  const DrawnPiece under{{0, 0, 10, 10}, 4}, over{{5, 5, 15, 15}, 5};
  // Both lists hold the same two pieces, so a comparison that ignored order would find nothing.
  // The pieces share x and y from 5 to 9, which is the rectangle checked next.
  const std::vector<PixelRect> swapped = FrameDamage::Between(std::vector{under, over}, std::vector{over, under});
  EXPECT_TRUE(Covers(swapped, {5, 5, 10, 10}));
}

TEST(FrameDamageTest, ManyChangesBecomeFewAreasThatStillCoverThemAll) {
  std::vector<DrawnPiece> before, after;
  for (int i = 0; i < 40; ++i) {
    // Eight columns and five rows of 12-pixel squares, 50 apart, so none touch. For example i = 10
    // gives column 2, row 1 and the area {100, 50, 112, 62}.
    const PixelRect area{(i % 8) * 50, (i / 8) * 50, (i % 8) * 50 + 12, (i / 8) * 50 + 12};
    before.push_back({area, 1});
    after.push_back({area, 2});
  }
  // Two overlapping ones become one.
  before.push_back({{0, 300, 20, 320}, 1});
  after.push_back({{10, 310, 30, 330}, 2});
  const std::vector<PixelRect> areas = FrameDamage::Between(before, after);
  EXPECT_LE(areas.size(), FrameDamage::kMaxAreas);
  // The grid squares have the same areas in both lists, so checking the old list covers them for
  // the new one too. Only the last piece moved, which is why its new area is checked separately.
  for (const DrawnPiece& piece : before) EXPECT_TRUE(Covers(areas, piece.area));
  EXPECT_TRUE(Covers(areas, after.back().area));
  // Each pair is compared once, since j starts after i.
  for (std::size_t i = 0; i < areas.size(); ++i) {
    for (std::size_t j = i + 1; j < areas.size(); ++j) EXPECT_FALSE(areas[i].Meets(areas[j])) << "drawn twice";
  }
}

// The pattern is deliberately lopsided: green grows with x, blue with y, and only the left column
// and the bottom row are translucent. A sample taken from a shifted, mirrored or turned place
// therefore gives another colour.
Picture Checker(int size) {
  auto bitmap = std::make_shared<Bitmap>();
  bitmap->width = bitmap->height = size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Squares are 3 pixels wide, dark where the column and row numbers of the square add up to
      // an even number. Pixel (4, 1) gives 1 + 0 and is light; pixel (4, 4) gives 1 + 1 and is
      // dark.
      const bool dark = ((x / 3) + (y / 3)) % 2 == 0;
      const std::uint8_t alpha = x == 0 || y == size - 1 ? 120 : 255;
      // Bytes go in as red, green, blue, alpha. At the size of 23 used here x * 7 reaches 154 and
      // y * 5 reaches 110; from a size of 38 on, x * 7 would pass 255 and wrap.
      for (std::uint8_t v : {static_cast<std::uint8_t>(dark ? 40 : 230), static_cast<std::uint8_t>(x * 7),
                             static_cast<std::uint8_t>(y * 5), alpha}) {
        bitmap->rgba.push_back(v);
      }
    }
  }
  return bitmap;
}

// Every kind of shape, at fractional places, turned, filled, clipped and overlapping.
void DrawShapes(Raster& raster, const Picture& picture) {
  // The clear has to come first. Many shapes below are translucent and blend with what lies under
  // them, so a redraw must start from the same plain ground as a whole drawing.
  raster.Clear({0.1f, 0.2f, 0.3f, 1.0f});
  raster.FillRect({10.3f, 8.6f, 90.2f, 40.7f}, {0.9f, 0.3f, 0.2f, 0.7f});
  raster.FillRoundedRect({30.5f, 30.25f, 120.0f, 50.0f}, 14.0f, {0.2f, 0.8f, 0.4f, 0.6f});
  raster.StrokeRoundedRect({20.0f, 60.0f, 80.0f, 30.0f}, 8.0f, 3.0f, {1.0f, 1.0f, 0.0f, 0.8f});
  raster.FillCircle({150.4f, 40.2f}, 27.3f, {0.3f, 0.3f, 1.0f, 0.9f});
  raster.StrokeCircle({60.0f, 100.0f}, 20.0f, 2.5f, {1.0f, 0.5f, 0.0f, 1.0f});
  raster.Line({5.0f, 115.0f}, {190.0f, 20.0f}, 4.5f, {1.0f, 1.0f, 1.0f, 0.6f});
  const std::vector<Vec2> star{{100, 70}, {130, 125}, {70, 90}, {130, 90}, {70, 125}};
  raster.FillPolygon(star, {0.6f, 0.1f, 0.9f, 0.8f});
  const std::vector<Vec2> path{{10, 20}, {60, 50}, {110, 15}, {180, 110}};
  raster.Polyline(path, false, 2.0f, 9.0f, {1, 1, 1, 1}, {0, 1, 0, 0.5f});
  raster.DrawPicture(picture, {120.3f, 70.7f, 44.4f, 30.2f}, Color::White());
  raster.DrawPicture(picture, {40.0f, 20.0f, 70.0f, 50.0f}, {1.0f, 0.8f, 0.6f, 0.7f}, {}, 23.0f);
  raster.DrawPicture(picture, {150.0f, 90.0f, 40.0f, 40.0f}, Color::White(),
                     {.filled = true, .method = FillMethod::Radial360, .amount = 0.6f});
  // This clip has to combine with the area being redrawn: only pixels inside both may change. The
  // text box runs from 0 to 200 while the clip runs from 20 to 160, so the box reaches past it on
  // both sides.
  raster.PushClip({20.0f, 10.0f, 140.0f, 100.0f});
  raster.DrawText("Redrawn, not redone", {0.0f, 40.0f, 200.0f, 40.0f},
                  {.size = 21.0f, .align = HorizontalAlign::Center, .outline = true, .shadow = true});
  raster.DrawPictureAffine(picture, {30.0f, 95.0f}, {120.0f, -70.0f}, {8.0f, 20.0f}, Color::White());
  raster.PopClip();
  // The colour depends on the place within the disc, so a redraw that measured from the edge of
  // its area instead of from the disc's centre would shade it differently. For nx and ny between
  // -1 and 1 the two low bytes stay between 8 and 248, and the top byte makes the pixel opaque.
  raster.ShadeDisc({95.0f, 65.0f}, 17.5f, [](float nx, float ny) {
    return static_cast<std::uint32_t>(128.0f + 120.0f * nx) | (static_cast<std::uint32_t>(128.0f + 120.0f * ny) << 8) |
           0xFF000000u;
  });
}

TEST(RedrawTest, ShapesRedrawnInsideAnAreaMatchAWholeDrawing) {
  Log log;
  log.SetEcho(false);
  Fonts fonts{log};
  const Picture picture = Checker(23);
  // At 1.5 the shapes' edges fall on other fractions of a pixel than at 1, so rounding is tried in
  // two ways.
  for (float scale : {1.0f, 1.5f}) {
    Raster whole{fonts}, parts{fonts};
    whole.Resize({200.0f, 130.0f}, scale);
    parts.Resize({200.0f, 130.0f}, scale);
    DrawShapes(whole, picture);
    // Magenta marks what has not been drawn yet. A pixel that no area reaches keeps it and is
    // counted as differing below.
    parts.Clear({1.0f, 0.0f, 1.0f, 1.0f});
    // Strips and odd boxes that cut through every shape; together they cover the frame.
    const int w = parts.Frame().width, h = parts.Frame().height;
    std::vector<PixelRect> areas;
    // At scale 1 the frame is 200 by 130 and h / 3 is 43. These strips cover the rows above 43 in
    // steps of 37, and the last one is cut to x from 185 to 200.
    for (int x = 0; x < w; x += 37) areas.push_back({x, 0, std::min(w, x + 37), h / 3});
    // Below the strips, bands 11 rows high fill the left part, up to x = 103 at scale 1. The last
    // band is cut to the rows from 120 to 130.
    for (int y = h / 3; y < h; y += 11) areas.push_back({0, y, w / 2 + 3, std::min(h, y + 11)});
    // The box takes what is left on the right, so the areas meet edge to edge without overlapping.
    areas.push_back({w / 2 + 3, h / 3, w, h});
    for (const PixelRect& area : areas) {
      // All the shapes are issued for every area, and the redraw must keep them inside it. If one
      // spilled over, a translucent shape would blend a second time into pixels already finished.
      parts.BeginRedraw(area);
      DrawShapes(parts, picture);
      parts.EndRedraw();
    }
    // Any difference in a pixel counts, with no tolerance. Counting first gives one failure
    // message with the total instead of one for each pixel.
    int differing = 0;
    for (std::size_t i = 0; i < whole.Frame().pixels.size(); ++i) {
      differing += whole.Frame().pixels[i] != parts.Frame().pixels[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "at scale " << scale;
  }
}

// A running showcase scene on a 900 by 420 screen, with the means to capture the next frame either
// as the renderer would draw it or drawn from nothing.
struct ShowcaseFixture : ::testing::Test {
  App app{testing_support::QuietConfig()};

  void SetUp() override {
    app.GetInput().SetScreenSize({900.0f, 420.0f});
    // The art goes in before the scene starts, so its pictures can be found while the scene is
    // built.
    art::GameArt::Install(app);
    app.Scenes().Table().Add("Showcase", scenes::ShowcaseScene::Build);
    app.StartScene("Showcase");
    testing_support::RunFor(app, 0.5);
  }
  // Returned by value, so a frame kept for comparison stays as it was when later captures are
  // made.
  Bitmap Frame() { return app.GetRenderer().Capture(app.GetScene()); }
  // Invalidating comes before the capture, so that nothing of the earlier frame is reused. This
  // frame is the yardstick for the others.
  Bitmap WholeFrame() {
    app.GetRenderer().Invalidate();
    return Frame();
  }
  // Found once, so an object hidden by one change can be shown by the next.
  GameObject& Object(const std::string& name) {
    // The first request for a name creates a null entry, and the reference lets the found object
    // be stored in it. Later requests then skip the search.
    GameObject*& found = objects[name];
    if (!found) found = app.GetScene().Find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  std::map<std::string, GameObject*> objects;
};

TEST_F(ShowcaseFixture, EveryChangeShowsInTheNextFrameAsAWholeFrameWouldDrawIt) {
  // The order of the entries matters, because each change starts from the state the earlier ones
  // left. \"shown again\" needs \"hidden widget\" before it, and \"drawn later\" needs \"sprite
  // hidden\". The names serve only the failure messages.
  const std::vector<std::pair<std::string, std::function<void(ShowcaseFixture&)>>> changes{
      {"text", [](ShowcaseFixture& f) { f.Object("Pot Amount").GetComponent<Text>()->SetText("31415"); }},
      {"hidden widget", [](ShowcaseFixture& f) { f.Object("Pot Coins").SetActive(false); }},
      {"shown again", [](ShowcaseFixture& f) { f.Object("Pot Coins").SetActive(true); }},
      {"widget colour",
       [](ShowcaseFixture& f) {
         f.Object("Pot").GetComponent<Image>()->color = {0.9f, 0, 0, 1};
       }},
      {"disabled graphic", [](ShowcaseFixture& f) { f.Object("Spin Dot").GetComponent<Image>()->SetEnabled(false); }},
      {"other picture",
       [](ShowcaseFixture& f) {
         Image& avatar = *f.Object("You Avatar").GetComponent<Image>();
         // The widget keeps its place and size and only the picture differs, so the change has to
         // be noticed by look, not by area.
         avatar.picture = f.Object("Computer Avatar").GetComponent<Image>()->picture;
       }},
      {"slider", [](ShowcaseFixture& f) { f.Object("Launch Slider").GetComponent<Slider>()->SetValue(0.1f); }},
      {"ball moved",
       [](ShowcaseFixture& f) {
         art::BallRenderer* ball = f.app.GetScene().FindObjectsOfType<art::BallRenderer>().front();
         // A move damages two places, the one the ball leaves and the one it reaches.
         ball->GetTransform().SetPosition(ball->GetTransform().Position() + Vec3(3.0f, 0.0f, 1.0f));
       }},
      {"ball rolled",
       [](ShowcaseFixture& f) {
         // Every ball turns at once, so many separate places change within one frame.
         for (art::BallRenderer* ball : f.app.GetScene().FindObjectsOfType<art::BallRenderer>()) {
           ball->GetTransform().RotateAround({0, 0, 1}, 40.0f);
         }
       }},
      {"cue turned",
       [](ShowcaseFixture& f) {
         f.Object("Cue").GetTransform().RotateAround({0, 1, 0}, 25.0f);
       }},
      {"sprite hidden", [](ShowcaseFixture& f) { f.Object("Cue Sprite").SetActive(false); }},
      {"drawn later",
       [](ShowcaseFixture& f) {
         // The previous frame had the sprite hidden, so its return and its new order reach the
         // renderer as one change. At -100 it goes beneath sprites of higher order.
         f.Object("Cue Sprite").SetActive(true);
         f.Object("Cue Sprite").GetComponent<SpriteRenderer>()->sortingOrder = -100;
       }},
      {"screen resized",
       [](ShowcaseFixture& f) {
         // The new size changes the bitmap itself, which is why the check below compares widths as
         // well as pixels.
         f.app.GetInput().SetScreenSize({1000.0f, 460.0f});
       }},
  };
  Bitmap before = Frame();
  for (const auto& [name, change] : changes) {
    change(*this);
    // This capture has to come before WholeFrame(). Invalidating first would make both frames
    // whole drawings, and the comparison would prove nothing. No step runs after the change, so
    // the capture must pick it up by itself.
    const Bitmap next = Frame();
    const Bitmap whole = WholeFrame();
    // Without this check a change with no visible effect would pass, since two unchanged frames
    // match.
    EXPECT_NE(next.rgba, before.rgba) << name << " did not show";
    EXPECT_TRUE(next.width == whole.width && next.rgba == whole.rgba) << name << " differs from a whole frame";
    before = whole;
  }
}

TEST_F(ShowcaseFixture, AFrameWhereTheClockRunsMatchesAWholeFrameEveryTime) {
  // The reach ring pulses, the readouts count: many small changes, frame after frame.
  for (int i = 0; i < 12; ++i) {
    // Twelve rounds of 0.13 seconds cover about 1.5 seconds of running time, and each round
    // compares the frame before the whole drawing replaces it.
    testing_support::RunFor(app, 0.13);
    const Bitmap next = Frame();
    EXPECT_EQ(next.rgba, WholeFrame().rgba) << "frame " << i;
  }
}

}  // namespace
