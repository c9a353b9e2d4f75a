/*
 * Draws a canvas into a painter that records its calls, then checks their order, geometry, colours
 * and clips. Each test changes widgets and calls Draw, which runs a frame and replaces the earlier
 * record. Indexes into the calls therefore refer to the latest pass alone.
 */
#include <gtest/gtest.h>

#include "RecordingPainter.hpp"
#include "UiFixture.hpp"
#include "platform/core/GameObject.hpp"

namespace ui_tests {
namespace {

using namespace platform;

class DrawTest : public UiFixture {
 protected:
  RecordingPainter painter;
  void Draw() {
    Frame();
    // Without clearing, calls of an earlier pass would shift the indexes and hide that a widget is
    // no longer drawn.
    painter.calls.clear();
    painter.clips.clear();
    canvas.DrawScreen(painter);
  }
};

TEST_F(DrawTest, HiddenWidgetsAreNotDrawnAndChildrenDrawOverParents) {
  Image& panel = ui::MakeImage(scene, root,
                               {.name = "Panel", .rect = ui::RectSpec::At({0, 0}, {300, 200}), .color = {0, 0, 1, 1}});
  ui::MakeText(scene, panel.GetObject(), {.name = "Title", .rect = ui::RectSpec::Stretch(), .text = "Pause"});
  Draw();
  ASSERT_EQ(painter.calls.size(), 2u);
  EXPECT_EQ(painter.calls[0].kind, DrawKind::Rect);
  EXPECT_EQ(painter.calls[1].text, "Pause");

  // Only the parent is switched off, so the empty record shows that its child goes with it.
  panel.GetObject().SetActive(false);
  Draw();
  EXPECT_TRUE(painter.calls.empty());
}

TEST_F(DrawTest, TextIsDrawnInItsRectangleAtTheCanvasScale) {
  Text& text = ui::MakeText(scene, root,
                            {.name = "Info",
                             .rect = ui::RectSpec::TopCenter({0, -10}, {600, 50}),
                             .text = "Your turn",
                             .style = {.size = 30, .color = {1, 1, 0, 1}}});
  painter = RecordingPainter({1920, 1080});
  Draw();
  const DrawCall* call = painter.FindText("Your turn");
  ASSERT_NE(call, nullptr);
  // 1920x1080 is 1.5 times the 1280x720 layout: size 30 becomes 45, the 10 below the top edge 15
  // and the width 600 becomes 900.
  EXPECT_FLOAT_EQ(call->style.size, 45.0f);
  EXPECT_FLOAT_EQ(call->rect.y, 15.0f);
  EXPECT_FLOAT_EQ(call->rect.width, 900.0f);
  EXPECT_EQ(call->color.b, 0.0f);
  text.SetText("Their turn");
  Draw();
  EXPECT_NE(painter.FindText("Their turn"), nullptr);
}

TEST_F(DrawTest, FillsTintsAndClipsReachThePainter) {
  Image& bar = ui::MakeImage(scene, root, {.name = "Loading", .rect = ui::RectSpec::At({0, 0}, {200, 20})});
  bar.SetFill({.filled = true, .method = FillMethod::Radial360, .amount = 0.25f});
  Draw();
  ASSERT_EQ(painter.calls.size(), 1u);
  EXPECT_EQ(painter.calls[0].kind, DrawKind::Picture);
  EXPECT_TRUE(painter.calls[0].fill.filled);
  EXPECT_FLOAT_EQ(painter.calls[0].fill.amount, 0.25f);
  // Fill amounts are clamped, so 3 becomes 1. At 0 the image issues no call at all.
  bar.SetFillAmount(3.0f);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
  bar.SetFillAmount(0.0f);
  Draw();
  EXPECT_TRUE(painter.calls.empty());
  // Hidden so that calls[0] is the button's in the next pass.
  bar.GetObject().SetActive(false);

  Button& button =
      ui::MakeButton(scene, root, {.name = "Play", .rect = ui::RectSpec::At({0, 0}, {200, 80}), .label = "Play"});
  Down(kCentre);
  Draw();
  EXPECT_FLOAT_EQ(painter.calls[0].color.r, button.colors.pressed.r * 0.16f);
  // The pointer is still down here, so this also shows that the disabled tint wins over the
  // pressed one.
  button.SetInteractable(false);
  Draw();
  EXPECT_FLOAT_EQ(painter.calls[0].color.a, button.colors.disabled.a);
  button.GetObject().SetActive(false);

  ui::ScrollView view =
      ui::MakeScrollView(scene, root, {.rect = ui::RectSpec::At({0, 0}, {400, 100}), .contentSize = {1000, 100}});
  ui::MakeImage(scene, view.content.GetObject(), {.name = "Item"});
  Draw();
  ASSERT_EQ(painter.clips.size(), 1u);
  // The 400-wide view is centred on x = 640, so its clip starts at 640 - 200 = 440.
  EXPECT_FLOAT_EQ(painter.clips[0].x, 440.0f);
  EXPECT_EQ(painter.calls.back().clipDepth, 1);
  // Back at zero, so every clip pushed was popped again.
  EXPECT_EQ(painter.Depth(), 0);
}

}  // namespace
}  // namespace ui_tests
