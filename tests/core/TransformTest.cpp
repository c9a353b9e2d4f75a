/*
 * Checks that world and local poses agree through a parent's position, turn and scale, that
 * reparenting leaves the world pose alone, and that the angle and vector helpers cope with their
 * edge cases.
 */
#include <gtest/gtest.h>

#include "platform/App.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::Vec3;

// Compares each axis within 1e-4, because rotations leave small rounding errors that an exact
// comparison would reject.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPoseFollowsTheParent) {
  platform::App app(testing_support::QuietConfig());
  platform::GameObject& parent = app.GetScene().CreateObject("parent");
  platform::GameObject& child = app.GetScene().CreateObject("child", &parent);
  parent.GetTransform().SetPosition({1, 0, 1});
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale(Vec3(2.0f));
  // The parent's scale doubles this offset to (2, 0, 0), its turn makes that (0, 0, -2), and its
  // position (1, 0, 1) brings the child to (1, 0, -1).
  child.GetTransform().SetLocalPosition({1, 0, 0});
  // A yaw of +90 degrees turns +x towards -z.
  ExpectNear(child.GetTransform().Position(), {1, 0, -1});
  // The way back: (3, 0, 1) less the parent's position is (2, 0, 0), turned back it is (0, 0, 2),
  // and halved by the scale it is (0, 0, 1).
  child.GetTransform().SetPosition({3, 0, 1});
  ExpectNear(child.GetTransform().LocalPosition(), {0, 0, 1});
  ExpectNear(child.GetTransform().LossyScale(), Vec3(2.0f));
}

TEST(TransformTest, ReparentingKeepsTheWorldPose) {
  platform::App app(testing_support::QuietConfig());
  platform::GameObject& a = app.GetScene().CreateObject("a");
  platform::GameObject& b = app.GetScene().CreateObject("b");
  a.GetTransform().SetPosition({5, 0, 0});
  b.GetTransform().SetPosition({1, 2, 3});
  b.SetParent(&a);
  ExpectNear(b.GetTransform().Position(), {1, 2, 3});
  a.SetParent(&b);  // a cycle is refused
  EXPECT_EQ(a.Parent(), nullptr);
}

TEST(TransformTest, EulerAnglesRoundTripInDegrees) {
  // The 270 must come back as 270 and not as the equal turn of -90, so the results are expected in
  // positive degrees.
  const Vec3 cases[] = {{0, 0, 0}, {0, 45, 0}, {0, 270, 0}, {30, 60, 10}, {0, 0, 90}};
  for (const Vec3& angles : cases) {
    const Vec3 back = platform::EulerDegreesFromQuat(platform::QuatFromEulerDegrees(angles));
    ExpectNear(back, angles);
  }
}

TEST(TransformTest, ZeroVectorNormalisesToZero) {
  EXPECT_EQ(platform::SafeNormalize(Vec3(0.0f)), Vec3(0.0f));
  ExpectNear(platform::SafeNormalize(Vec3(0, 0, 3)), {0, 0, 1});
}

}  // namespace
