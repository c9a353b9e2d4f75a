// The top-down camera: screen points to the table plane and back, the screen's orientation, and
// which camera is the main one.
#include <gtest/gtest.h>

#include "platform/App.hpp"
#include "platform/render/Camera.hpp"
#include "support/TestDevice.hpp"

namespace {
using namespace platform;

struct CameraFixture : ::testing::Test {
  App app{testing_support::QuietConfig()};
  Camera& Make(const std::string& name, Vec3 at, const std::string& tag = "Untagged") {
    GameObject& object = app.GetScene().CreateObject(name);
    object.SetTag(tag);
    object.GetTransform().SetPosition(at);
    return object.AddComponent<Camera>();
  }
};

TEST_F(CameraFixture, ScreenPointsMapToTheTablePlaneAndBack) {
  Camera& camera = Make("Main Camera", {2.0f, 30.0f, -1.0f});
  camera.orthographicSize = 4.0f;  // 90 pixels a unit on a 720-high screen
  EXPECT_EQ(camera.ScreenToWorld({640.0f, 360.0f}), Vec3(2.0f, 0.0f, -1.0f)) << "the centre is under the camera";
  const Vec3 upRight = camera.ScreenToWorld({640.0f + 90.0f, 360.0f - 180.0f});
  EXPECT_FLOAT_EQ(upRight.x, 3.0f);
  EXPECT_FLOAT_EQ(upRight.z, 1.0f) << "up on screen is +z";
  const Vec2 back = camera.WorldToScreen({-0.5f, 7.0f, 0.25f});
  const Vec3 again = camera.ScreenToWorld(back);
  EXPECT_NEAR(again.x, -0.5f, 1e-5f);
  EXPECT_NEAR(again.z, 0.25f, 1e-5f);
}

TEST_F(CameraFixture, TableAnglesTurnCounterClockwiseOnScreen) {
  Camera& camera = Make("Main Camera", {0.0f, 10.0f, 0.0f});
  // 90 degrees in the table frame (+z) must appear a quarter turn counter-clockwise from +x.
  const Vec2 origin = camera.WorldToScreen({0, 0, 0});
  const Vec2 east = camera.WorldToScreen({1, 0, 0}) - origin;
  const Vec2 north = camera.WorldToScreen({0, 0, 1}) - origin;
  // In y-down screen space a counter-clockwise quarter turn takes (x, y) to (y, -x).
  EXPECT_NEAR(north.x, east.y, 1e-4f);
  EXPECT_NEAR(north.y, -east.x, 1e-4f);
}

TEST_F(CameraFixture, MainIsTheTaggedCameraElseTheFirstActiveOne) {
  EXPECT_EQ(Camera::Main(app.GetScene()), nullptr);
  Camera& plain = Make("Side Camera", {});
  EXPECT_EQ(Camera::Main(app.GetScene()), &plain);
  Camera& main = Make("Main Camera", {}, "MainCamera");
  EXPECT_EQ(Camera::Main(app.GetScene()), &main);
  main.GetObject().SetActive(false);
  EXPECT_EQ(Camera::Main(app.GetScene()), &plain) << "a hidden camera is not the main one";
}

}  // namespace
