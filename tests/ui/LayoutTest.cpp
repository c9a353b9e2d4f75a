/*
 * Checks where widgets land on screen, from anchors, pivots and canvas scale through to rotation
 * and grid cells. Layout coordinates have y pointing up from the canvas centre, while screen
 * rectangles are measured down from the top left. Expected values assume a 1280x720 screen at
 * scale 1 until a test sets another size.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/core/GameObject.hpp"

namespace ui_tests {
namespace {

using namespace platform;

// Compares within a thousandth of a pixel, since scaling and turning leave small float errors.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsPivotsAndSizesPlaceWidgetsOnScreen) {
  struct Case {
    const char* what;
    ui::RectSpec desc;
    Rect screen;
  };
  // For the offset case, y = 50 moves the widget up: 360 - 50 - 100 / 2 = 260. The corner case
  // measures from the bottom: 720 - 10 - 50 = 660.
  const Case cases[] = {
      {"centred", ui::RectSpec::At({0, 0}, {200, 100}), {540, 310, 200, 100}},
      {"offset up and right", ui::RectSpec::At({100, 50}, {200, 100}), {640, 260, 200, 100}},
      {"top centre", ui::RectSpec::TopCenter({0, -20}, {300, 60}), {490, 20, 300, 60}},
      {"bottom left corner", ui::RectSpec::Anchored({0, 0}, {10, 10}, {50, 50}), {10, 660, 50, 50}},
      {"stretched with inset", ui::RectSpec::Stretch(20), {20, 20, 1240, 680}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform& rect = ui::MakeRect(scene, root, c.what, c.desc);
    ExpectRect(rect.ScreenBounds(), c.screen);
  }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentAndTheCanvasScalesToTheScreen) {
  RectTransform& panel = ui::MakeRect(scene, root, "Panel", ui::RectSpec::At({0, 0}, {400, 200}));
  RectTransform& corner =
      ui::MakeRect(scene, panel.GetObject(), "Corner", ui::RectSpec::Anchored({1, 1}, {0, 0}, {40, 40}));
  // The panel spans x 440 to 840 and starts at y 260, so a 40-wide child in its top right corner
  // starts at x 800.
  ExpectRect(corner.ScreenBounds(), {800, 260, 40, 40});

  app.GetInput().SetScreenSize({1920, 1080});
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.5f);
  // The child was not touched; its rectangle is the earlier one times 1.5.
  ExpectRect(corner.ScreenBounds(), {1200, 390, 60, 60});

  // A wider screen: the blend of width and height keeps the layout inside it.
  app.GetInput().SetScreenSize({2560, 720});
  const Rect stretched = ui::MakeRect(scene, root, "Full", ui::RectSpec::Stretch()).ScreenBounds();
  ExpectRect(stretched, {0, 0, 2560, 720});
}

TEST_F(LayoutTest, TransformAndAnchoredPositionStayInStep) {
  RectTransform& rect = ui::MakeRect(scene, root, "Moved", ui::RectSpec::Anchored({0, 0}, {30, 40}, {10, 10}));
  // Anchored at the canvas's bottom-left corner, which lies (-640, -360) from the canvas pivot.
  const Vec3 local = rect.GetTransform().LocalPosition();
  EXPECT_FLOAT_EQ(local.x, -610.0f);
  EXPECT_FLOAT_EQ(local.y, -320.0f);

  // Moving the transform must update the anchored position: -600 + 640 = 40 and -300 + 360 = 60.
  // On screen the top edge is then 720 - 60 - 10 = 650.
  rect.GetTransform().SetLocalPosition({-600, -300, 0});
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(40, 60));
  ExpectRect(rect.ScreenBounds(), {40, 650, 10, 10});
}

TEST_F(LayoutTest, TurnedAndScaledWidgetsMapPointsBothWays) {
  RectTransform& rect = ui::MakeRect(scene, root, "Wheel", ui::RectSpec::At({0, 0}, {200, 100}));
  rect.GetTransform().SetLocalEulerAngles({0, 0, 90});
  rect.GetTransform().SetLocalScale({2, 2, 1});
  // Turned a quarter counter-clockwise: its local +x now points up the screen.
  const Vec2 tip = rect.LocalToScreen().Apply({100, 0});
  EXPECT_NEAR(tip.x, 640.0f, 1e-3f);
  // 100 along local x doubles to 200 and points up, so y is 360 - 200 = 160.
  EXPECT_NEAR(tip.y, 160.0f, 1e-3f);
  const Vec2 back = rect.ScreenToLocal(tip);
  EXPECT_NEAR(back.x, 100.0f, 1e-3f);
  EXPECT_NEAR(back.y, 0.0f, 1e-3f);
  // Turned and doubled, the widget reaches 200 up and down but 100 sideways. The first point is
  // 190 above the centre and inside; the second is 160 to the right and outside, though it would
  // be inside without the turn.
  EXPECT_TRUE(rect.ContainsScreenPoint({640, 170}));
  EXPECT_FALSE(rect.ContainsScreenPoint({800, 360}));

  // A zero scale has no inverse, so no point may count as a hit, not even the centre.
  rect.GetTransform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(rect.ContainsScreenPoint(kCentre));
}

TEST_F(LayoutTest, GridPlacesActiveChildrenInCells) {
  RectTransform& content = ui::MakeRect(scene, root, "Content", ui::RectSpec::At({0, 0}, {330, 400}));
  GridLayoutGroup& grid = content.GetObject().AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 20};
  grid.padding = {.left = 5, .top = 8};
  std::vector<RectTransform*> items;
  for (int i = 0; i < 5; ++i) items.push_back(&ui::MakeRect(scene, content.GetObject(), "Item", {}));
  // An inactive child takes no cell, so items 2, 3 and 4 each move up one place.
  items[1]->GetObject().SetActive(false);
  grid.LayoutNow();

  // Flexible: three 100-wide cells with 10 between fit in 330 less the padding.
  const Rect box = content.ScreenBounds();
  ExpectRect(items[0]->ScreenBounds(), {box.x + 5, box.y + 8, 100, 50});
  ExpectRect(items[2]->ScreenBounds(), {box.x + 115, box.y + 8, 100, 50});
  // The fourth active child starts the second row, at 8 + 50 + 20 = 78.
  ExpectRect(items[4]->ScreenBounds(), {box.x + 5, box.y + 78, 100, 50});

  grid.startAxis = GridAxis::Vertical;
  grid.constraint = GridConstraint::FixedRowCount;
  grid.constraintCount = 1;
  grid.LayoutNow();
  // With a single row, the same child stands in the fourth column, three steps of 100 + 10 along,
  // even though that lies beyond the content's width.
  ExpectRect(items[4]->ScreenBounds(), {box.x + 5 + 3 * 110, box.y + 8, 100, 50});
}

}  // namespace
}  // namespace ui_tests
