/*
 * Checks how a scroll view moves its content while dragged, after release and when set from code.
 * The tests swipe or set a position or velocity, let frames run, and compare the content's x. With
 * 1200 units of content in a 400 wide view, x rests between 0 at the start and 400 - 1200 = -800
 * at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.hpp"
#include "platform/core/GameObject.hpp"

namespace ui_tests {
namespace {

using namespace platform;

// A one-row strip: a 400-wide view (screen x 440..840) over 1200 units of content.
class ScrollRectTest : public UiFixture {
 protected:
  ui::ScrollView view = ui::MakeScrollView(
      scene, root, {.rect = ui::RectSpec::At({0, 0}, {400, 100}), .cellSize = {100, 100}, .contentSize = {1200, 100}});
  float ContentX() const { return view.content.AnchoredPosition().x; }

  // A quick swipe to the left by `distance` over a few frames.
  void Swipe(float distance, int frames) {
    Down(kCentre);
    for (int i = 1; i <= frames; ++i) MoveTo(kCentre - Vec2(distance * static_cast<float>(i) / frames, 0));
    Up(kCentre - Vec2(distance, 0));
  }
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointerAlongAllowedAxesOnly) {
  Down(kCentre);
  MoveTo(kCentre + Vec2(-30, 25));
  MoveTo(kCentre + Vec2(-120, 50));
  EXPECT_TRUE(view.scrollRect.Dragging());
  // The full 120 from the press point counts, including the travel before the drag began. The
  // vertical 50 is dropped.
  EXPECT_FLOAT_EQ(ContentX(), -120.0f);
  EXPECT_FLOAT_EQ(view.content.AnchoredPosition().y, 0.0f);
  EXPECT_LT(view.scrollRect.Velocity().x, 0.0f);
  Up(kCentre + Vec2(-120, 50));
  EXPECT_FALSE(view.scrollRect.Dragging());
}

TEST_F(ScrollRectTest, AReleasedSwipeCoastsThenSettles) {
  Swipe(150, 3);
  const float released = ContentX();
  const float speed = view.scrollRect.Velocity().x;
  EXPECT_LT(speed, -1000.0f);
  testing_support::RunFor(app, 0.5);
  EXPECT_LT(ContentX(), released - 100.0f);
  // Velocity is negative here, so greater means slower.
  EXPECT_GT(view.scrollRect.Velocity().x, speed);
  testing_support::RunFor(app, 6.0);
  EXPECT_EQ(view.scrollRect.Velocity(), Vec2(0.0f));
  const float rest = ContentX();
  // At rest inside its bounds: the content's right end is not left of the view's.
  EXPECT_GE(rest, -800.0f - 0.5f);
  Frame();
  EXPECT_EQ(ContentX(), rest);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAndClampedContentNeverLeaves) {
  Down(kCentre);
  MoveTo(kCentre + Vec2(200, 0));
  // Pulled past its start: it moves less than the pointer.
  EXPECT_GT(ContentX(), 0.0f);
  EXPECT_LT(ContentX(), 200.0f);
  Up(kCentre + Vec2(200, 0));
  testing_support::RunFor(app, 2.0);
  EXPECT_NEAR(ContentX(), 0.0f, 0.5f);
  EXPECT_EQ(view.scrollRect.Velocity(), Vec2(0.0f));

  view.scrollRect.movementType = MovementType::Clamped;
  Swipe(-300, 2);
  EXPECT_FLOAT_EQ(ContentX(), 0.0f);
  // Asks for far more than the 800 available, so the content must stop at the end even while
  // coasting.
  Swipe(2000, 4);
  testing_support::RunFor(app, 3.0);
  EXPECT_FLOAT_EQ(ContentX(), -800.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionAndAPressThatStopsCoasting) {
  EXPECT_FLOAT_EQ(view.scrollRect.NormalizedPosition().x, 0.0f);
  view.scrollRect.SetNormalizedPosition({1.0f, 0.0f});
  EXPECT_FLOAT_EQ(ContentX(), -800.0f);
  // A quarter of the 800 range: 0.25 * -800 = -200.
  view.scrollRect.SetNormalizedPosition({0.25f, 0.0f});
  EXPECT_FLOAT_EQ(ContentX(), -200.0f);

  view.scrollRect.SetVelocity({-900, 0});
  Frame();
  EXPECT_LT(ContentX(), -200.0f);
  Down(kCentre);
  EXPECT_EQ(view.scrollRect.Velocity(), Vec2(0.0f));
  // A velocity that is not a number is refused and the zero from the press stays.
  view.scrollRect.SetVelocity({std::nanf(""), 0});
  EXPECT_EQ(view.scrollRect.Velocity(), Vec2(0.0f));
}

}  // namespace
}  // namespace ui_tests
