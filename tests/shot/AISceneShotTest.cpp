// The shot controls inside the real "AI" scene, played through the pointer as a person would.
#include <gtest/gtest.h>

#include <limits>

#include "offline/BallAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/App.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "scenes/SceneCatalog.hpp"
#include "shot/PowerCurve.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::Vec2;
using platform::Vec3;

// Runs the scene without a person: each pointer helper injects one event and steps one frame, so
// the scene handles a press, a move and a release in separate frames, in that order.
class AISceneShotTest : public ::testing::Test {
 protected:
  AISceneShotTest() {
    // The scenes must be in the table before one can be started by name.
    scenes::SceneCatalog::Register(app.Scenes().Table());
    app.StartScene("AI");
    testing_support::RunFor(app, 0.5);
    launcher = app.GetScene().FindObjectOfType<offline::WhiteBallLauncherAI>();
  }

  Vec2 Screen(Vec3 world) { return platform::Camera::Main(app.GetScene())->WorldToScreen(world); }
  void Frame() { app.Step(testing_support::kFrame); }
  void PressAt(Vec2 screen) {
    app.GetInput().InjectPointerDown(screen);
    Frame();
  }
  void MoveTo(Vec2 screen) {
    app.GetInput().InjectPointerMove(screen);
    Frame();
  }
  void ReleaseAt(Vec2 screen) {
    app.GetInput().InjectPointerUp(screen);
    Frame();
  }
  // Leaves out the cue ball and returns null when no other ball exists.
  platform::GameObject* BallNearest(Vec3 point) {
    platform::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (offline::BallAI* ball : app.GetScene().FindObjectsOfType<offline::BallAI>()) {
      const float distance = glm::length(ball->GetTransform().Position() - point);
      if (!ball->IsCueBall() && distance < best) {
        best = distance;
        nearest = &ball->GetObject();
      }
    }
    return nearest;
  }
  // Looks the slider up on each call and needs the tagged object to be present in the scene.
  platform::Slider& PowerSlider() {
    return *app.GetScene().FindWithTag("Launch Slider")->GetComponent<platform::Slider>();
  }

  platform::App app{testing_support::QuietConfig()};
  offline::WhiteBallLauncherAI* launcher = nullptr;
};

TEST_F(AISceneShotTest, AFingerOnTheRackSnapsOntoItAndReleasingTheSliderFiresAtItsPower) {
  ASSERT_NE(launcher, nullptr);
  // The aim points at the finger: one on the foot spot meets the rack's apex.
  const Vec3 foot{static_cast<float>(platform::TableGeometry::kFootSpotX), 0, 0};
  // The press lands away from the rack to begin aiming; the finger is then dragged onto the foot
  // spot.
  PressAt(Screen({0, 0, -2}));
  ASSERT_TRUE(launcher->aim);
  MoveTo(Screen(foot));
  Frame();
  ASSERT_TRUE(launcher->snappedOnBall);
  // Copied while the ball is still snapped, because the outline is hidden after the shot.
  const Vec3 ghost = launcher->outline->GetTransform().Position();
  platform::GameObject* apex = BallNearest(ghost);
  ASSERT_NE(apex, nullptr);
  EXPECT_NEAR(glm::length(ghost - apex->GetTransform().Position()), launcher->r, 1e-3f);
  ReleaseAt(Screen(foot));
  EXPECT_FALSE(launcher->aim);

  // The direction is worked out before the release, since the shot sets the body moving and the
  // line from it to the ghost would change.
  const Vec3 towards = platform::SafeNormalize(ghost - launcher->GetTransform().Position());
  const Vec2 middle = PowerSlider().GetObject().GetComponent<platform::RectTransform>()->ScreenBounds().Center();
  PressAt(middle);
  // Moving three pixels off and back makes a real drag that still ends at the middle, so the value
  // stays near one half.
  MoveTo(middle + Vec2(0, 3));
  MoveTo(middle);
  ASSERT_NEAR(PowerSlider().Value(), 0.5f, 0.02f);
  // Computed before the release, which sets the slider back to zero.
  const float expected = shot::PowerCurve::Speed(PowerSlider().Value(), static_cast<float>(platform::Shot::kMaxSpeed));
  launcher->tip = {0.0f, 0.4f};
  ReleaseAt(middle);

  // Half the slider is a medium shot on the power curve; the first frame's cloth friction takes a
  // little off. The tip went with the shot: the pad is back at the centre.
  const Vec3 v = launcher->Body()->Velocity();
  // Only the motion along the table counts, so the vertical part is left out.
  const float speed = glm::length(Vec2(v.x, v.z));
  EXPECT_GT(speed, 0.95f * expected);
  EXPECT_LE(speed, expected);
  EXPECT_EQ(launcher->tip, Vec2(0.0f));
  // The spin must match the speed within five percent: at a speed of 3 it is 20, give or take 1.
  EXPECT_NEAR(glm::length(launcher->Body()->AngularVelocity()), speed / 0.15f, 0.05f * speed / 0.15f) << "follow";
  // Dividing by the speed leaves a unit direction, comparable with the normalized aim whatever the
  // power.
  EXPECT_NEAR(v.x / speed, towards.x, 1e-2f);
  EXPECT_NEAR(v.z / speed, towards.z, 1e-2f);
  EXPECT_EQ(PowerSlider().Value(), 0.0f);
  EXPECT_FALSE(launcher->snappedOnBall);
  EXPECT_FALSE(launcher->outline->ActiveSelf());
}

}  // namespace

namespace {

// Sets a tip offset without shooting, passes the turn and waits for the computer to strike. The
// offset must be back at zero once the ball moves, or it would carry over from one side's turn to
// the other's.
TEST_F(AISceneShotTest, TheComputersShotClearsASpinTheHumanLeftBehind) {
  ASSERT_NE(launcher, nullptr);
  launcher->tip = {0.2f, -0.3f};
  app.GetScene().FindObjectOfType<offline::GameManagerAI>()->GiveNextTurn(false);
  // Stops at the first frame in which the ball moves, or after 120 frames; the check that follows
  // tells the two apart, so a computer that never shoots fails the test instead of hanging it.
  for (int frame = 0; frame < 120 && launcher->Body()->Velocity() == Vec3(0.0f); ++frame) Frame();
  ASSERT_NE(launcher->Body()->Velocity(), Vec3(0.0f));
  EXPECT_EQ(launcher->tip, platform::Vec2(0.0f));
}

}  // namespace
