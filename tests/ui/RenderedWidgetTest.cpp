/*
 * Checks that hit testing and rendering agree on where a widget is. One red image is placed, its
 * screen bounds give a point inside and a point outside, and both are first tested with the
 * pointer and then read from a captured bitmap.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Renderer.hpp"

namespace ui_tests {
namespace {

using namespace platform;

struct Pixel {
  int r, g, b;
};

// Rows are stored one after another, four values a pixel, and fractions are cut off: (2.7, 1) in a
// 1280 wide picture starts at (1280 + 2) * 4 = 5128. The point must lie inside the picture, as
// nothing is checked here.
Pixel At(const Bitmap& picture, Vec2 point) {
  const std::size_t i = (static_cast<std::size_t>(point.y) * static_cast<std::size_t>(picture.width) +
                         static_cast<std::size_t>(point.x)) *
                        4;
  return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]};
}

class RenderedWidgetTest : public UiFixture {};

// The real renderer draws a widget exactly where the pointer finds it, and not at all when hidden.
TEST_F(RenderedWidgetTest, PaintedWhereItIsHitAndGoneWhenHidden) {
  Image& marker = ui::MakeImage(
      scene, root,
      {.name = "Marker", .rect = ui::RectSpec::Anchored({0, 1}, {100, -80}, {120, 60}), .color = {1, 0, 0, 1}});
  Frame();
  const Rect box = marker.GetRect()->ScreenBounds();
  const Vec2 inside = box.Center();
  const Vec2 outside{box.x - 6.0f, box.y + box.height * 0.5f};
  ASSERT_EQ(app.Pointer().WidgetAt(inside), &marker.GetObject());
  ASSERT_EQ(app.Pointer().WidgetAt(outside), nullptr);

  const Bitmap& shown = app.GetRenderer().Capture(scene);
  ASSERT_EQ(shown.width, 1280);
  const Pixel red = At(shown, inside);
  EXPECT_GT(red.r, 240);
  EXPECT_LT(red.g, 15);
  EXPECT_LT(At(shown, outside).r, 120);

  // No frame runs between hiding and capturing, so the capture itself must leave out the inactive
  // object.
  marker.GetObject().SetActive(false);
  EXPECT_LT(At(app.GetRenderer().Capture(scene), inside).r, 120);
}

}  // namespace
}  // namespace ui_tests
