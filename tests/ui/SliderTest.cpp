/*
 * Checks how a slider turns pointer positions into a value from 0 to 1 and which events it fires
 * on the way. SetUp hooks counters to the slider's drag, release and value events, and the tests
 * compare them after pointer input or direct calls.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/core/GameObject.hpp"

namespace ui_tests {
namespace {

using namespace platform;

class SliderTest : public UiFixture {
 protected:
  // 400 wide, centred: screen x 440..840.
  Slider& slider = ui::MakeSlider(scene, root, {.name = "Launch Slider", .rect = ui::RectSpec::At({0, 0}, {400, 40})});
  int drags = 0;
  int releases = 0;
  // Starts outside the 0 to 1 range, so it cannot be mistaken for a notified value.
  float lastNotified = -1.0f;

  void SetUp() override {
    slider.onDrag.AddListener([this] { ++drags; });
    slider.onRelease.AddListener([this] { ++releases; });
    slider.onValueChanged.AddListener([this](float v) { lastNotified = v; });
  }
};

TEST_F(SliderTest, PressDragAndReleaseSetTheValueAndNotify) {
  // 540 is 100 pixels into a slider starting at 440: 100 / 400 = 0.25. The press alone sets the
  // value and is not counted as a drag.
  Down({540, 360});
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
  EXPECT_TRUE(slider.Dragging());
  EXPECT_EQ(drags, 0);
  // Sliders drag from the first pixel; past the end the value stays at 1.
  MoveTo({542, 360});
  EXPECT_EQ(drags, 1);
  MoveTo({740, 380});
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
  MoveTo({2000, 360});
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
  EXPECT_EQ(drags, 3);
  EXPECT_EQ(releases, 0);
  Up({2000, 360});
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(slider.Dragging());
  EXPECT_FLOAT_EQ(lastNotified, 1.0f);

  // The fill spans the value, the handle sits at it.
  const Rect fill = slider.fillRect->ScreenBounds();
  EXPECT_FLOAT_EQ(fill.width, 400.0f);
  slider.SetValue(0.5f);
  EXPECT_FLOAT_EQ(slider.fillRect->ScreenBounds().width, 200.0f);
  EXPECT_FLOAT_EQ(slider.handleRect->ScreenBounds().Center().x, 640.0f);
}

TEST_F(SliderTest, ATapFiresReleaseButNoDrag) {
  Tap({640, 360});
  EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
  EXPECT_EQ(drags, 0);
  EXPECT_EQ(releases, 1);
}

TEST_F(SliderTest, VerticalAndReversedDirections) {
  struct Case {
    SliderDirection direction;
    Vec2 pointer;
    float value;
  };
  const Case cases[] = {
      {SliderDirection::BottomToTop, {640, 360 + 50}, 0.25f},
      {SliderDirection::TopToBottom, {640, 360 + 50}, 0.75f},
      {SliderDirection::RightToLeft, {540, 360}, 0.75f},
  };
  for (const Case& c : cases) {
    slider.direction = c.direction;
    // Vertical cases are 200 tall, screen y 260 to 460. The pointer at 410 is 50 above the bottom,
    // so 50 / 200 = 0.25 from below and 0.75 from above. Right to left gives (840 - 540) / 400 =
    // 0.75.
    slider.GetRect()->SetSizeDelta(c.direction == SliderDirection::RightToLeft ? Vec2(400, 40) : Vec2(40, 200));
    Tap(c.pointer);
    EXPECT_FLOAT_EQ(slider.Value(), c.value);
  }
}

TEST_F(SliderTest, NotInteractableOrBadValuesChangeNothing) {
  slider.SetValue(0.3f);
  slider.SetInteractable(false);
  Down({800, 360});
  MoveTo({820, 360});
  Up({820, 360});
  EXPECT_FLOAT_EQ(slider.Value(), 0.3f);
  EXPECT_EQ(drags, 0);
  EXPECT_EQ(releases, 0);

  slider.SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider.Value(), 0.3f);
  EXPECT_TRUE(app.GetLog().Contains("non-finite"));
  // Finite values out of range are clamped and still notified, which leaves lastNotified at 0. The
  // silent set to 0.6 below must not change it.
  slider.SetValue(-4.0f);
  EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
  slider.SetValueWithoutNotify(0.6f);
  EXPECT_FLOAT_EQ(lastNotified, 0.0f);
}

}  // namespace
}  // namespace ui_tests
