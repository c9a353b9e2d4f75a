/*
 * Checks three pieces of shot arithmetic against hand-worked numbers, with no scene: holding a
 * pointer to the spin pad and turning its offset into a tip, laying a box along the guide line,
 * and turning a pointer on a joystick base into a direction and a knob position.
 */
#include <gtest/gtest.h>

#include "shot/JoystickMath.hpp"
#include "shot/LineBox.hpp"
#include "shot/SpinPad.hpp"

namespace {

using platform::Vec2;
using platform::Vec3;

TEST(SpinPad, DotStaysWithinReachInThePointersDirectionAtItsOwnHeight) {
  const Vec3 centre{10, 2, 5};
  // The pointer's table point lies at height 0; only the plane distance counts.
  EXPECT_EQ(shot::SpinPad::HoldDot({10.5f, 0, 5.2f}, centre), Vec3(10.5f, 2, 5.2f));
  // The reach is the miscue limit: half the pictured ball's radius.
  const Vec3 held = shot::SpinPad::HoldDot({13, 0, 9}, centre);
  // The pointer is (3, 4) from the centre in the plane, so 5 away, and is pulled in along that
  // direction: 0.825 * 0.6 = 0.495 and 0.825 * 0.8 = 0.66.
  EXPECT_NEAR(glm::length(held - centre), 0.825f, 1e-5f);
  EXPECT_NEAR(held.x - centre.x, 0.495f, 1e-5f);
  EXPECT_FLOAT_EQ(held.y, 2.0f);
  EXPECT_NEAR(held.z - centre.z, 0.66f, 1e-5f);
  // A picker drawn at half size reaches half as far on the table.
  const Vec3 small = shot::SpinPad::HoldDot({13, 0, 9}, centre, 0.5f);
  EXPECT_NEAR(glm::length(small - centre), 0.4125f, 1e-5f);
}

TEST(SpinPad, TheDotsOffsetIsTheTipsOnTheBallPictured) {
  EXPECT_EQ(shot::SpinPad::TipFor({0.825f, 0}), Vec2(0.5f, 0));
  EXPECT_EQ(shot::SpinPad::TipFor({0, -0.4125f}), Vec2(0, -0.25f));
}

TEST(LineBox, StretchesAlongTheGuideLine) {
  const shot::LineBox box = shot::LineBox::Along({0, 0.2f, 0}, {3, 0.2f, 4}, 0.08f);
  EXPECT_NEAR(box.size.x, 5.0f, 1e-5f);
  EXPECT_FLOAT_EQ(box.size.y, 0.02f);
  EXPECT_FLOAT_EQ(box.size.z, 0.08f);
  EXPECT_EQ(box.centre, Vec3(1.5f, 0.2f, 2.0f));
  // A turn from +x towards +z counts as negative yaw.
  EXPECT_NEAR(box.yawDegrees, -53.1301f, 1e-3f);
  EXPECT_EQ(shot::LineBox::Along({1, 0, 1}, {1, 0, 1}, 0.08f).size.x, 0.0f);
}

TEST(JoystickMath, MapsALowerLeftPivotBaseOntoMinusOneToOne) {
  const Vec2 size{90, 60};
  EXPECT_EQ(shot::JoystickMath::Direction({45, 30}, size, {0, 0}), Vec3(0.0f));
  // 45 of 60 high is 0.75, and 0.75 * 2 - 1 = 0.5.
  EXPECT_EQ(shot::JoystickMath::Direction({45, 45}, size, {0, 0}), Vec3(0, 0.5f, 0));
  EXPECT_EQ(shot::JoystickMath::Direction({-45, -30}, size, {1, 1}), Vec3(0.0f));
}

TEST(JoystickMath, BeyondTheEdgeTheKnobStaysAtUnitDirection) {
  const Vec2 size{90, 60};
  const Vec3 direction = shot::JoystickMath::Direction({300, 30}, size, {0, 0});
  EXPECT_EQ(direction, Vec3(1, 0, 0));
  // At full deflection the knob is a third of the base's width from the middle: 90 / 3 = 30.
  EXPECT_EQ(shot::JoystickMath::KnobPosition(direction, size), Vec2(30, 0));
  const Vec3 corner = shot::JoystickMath::Direction({900, 600}, size, {0, 0});
  EXPECT_NEAR(glm::length(corner), 1.0f, 1e-6f);
}

}  // namespace
