// Aiming in one drag, in the real "AI" scene at 1280x720 and through the pointer: a finger that
// lands on a pot's ghost position with a finger's error (up to 8 pixels on each axis) sets the
// pot with that one drag and at most one stroke of the fine-aim strip; the snap onto a ball
// fades in and out, so a slow sweep never makes the aim jump.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "offline/BallAI.hpp"
#include "offline/ShotPlanner.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/App.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/FineAimPiece.hpp"
#include "scenes/SceneCatalog.hpp"
#include "shot/AimGeometry.hpp"
#include "shot/FineAimStrip.hpp"
#include "shot/FingerAim.hpp"
#include "shot/FreeCloth.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::Vec2;
using platform::Vec3;
using shot::AimGeometry;

float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

class OneDragAim : public ::testing::Test {
 protected:
  OneDragAim() {
    scenes::SceneCatalog::Register(app.Scenes().Table());
    app.StartScene("AI");
    testing_support::RunFor(app, 0.5);
    launcher = app.GetScene().FindObjectOfType<offline::WhiteBallLauncherAI>();
    strip = app.GetScene().Find(scenes::FineAimPiece::kName);
  }

  Vec2 Screen(Vec3 world) { return platform::Camera::Main(app.GetScene())->WorldToScreen(world); }
  void Frame() { app.Step(testing_support::kFrame); }
  Vec3 CueBall() { return launcher->GetTransform().Position(); }
  void Drag(Vec2 from, Vec2 to, int moves) {
    app.GetInput().InjectPointerMove(from);
    app.GetInput().InjectPointerDown(from);
    Frame();
    for (int i = 1; i <= moves; ++i) {
      app.GetInput().InjectPointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
      Frame();
    }
    app.GetInput().InjectPointerUp(to);
    Frame();
  }
  std::vector<offline::PlanBall> Balls(std::vector<Vec3>& centres) {
    std::vector<offline::PlanBall> balls;
    for (const offline::BallAI* ball : app.GetScene().FindObjectsOfType<offline::BallAI>()) {
      if (ball->IsCueBall()) continue;
      balls.push_back({ball->GetTransform().Position(), true});
      centres.push_back(ball->GetTransform().Position());
    }
    return balls;
  }

  platform::App app{testing_support::QuietConfig()};
  offline::WhiteBallLauncherAI* launcher = nullptr;
  platform::GameObject* strip = nullptr;
};

TEST_F(OneDragAim, TwentyPotsEachSetInOneDragAndAtMostOneFineStroke) {
  ASSERT_TRUE(launcher && strip);
  const auto& fine = *strip->GetComponent<shot::FineAimStrip>();
  const platform::Rect stripBox = strip->GetComponent<platform::RectTransform>()->ScreenBounds();
  const shot::TableBounds bounds = launcher->Bounds();
  std::mt19937 random(26);
  std::uniform_real_distribution<float> across(bounds.xLeft, bounds.xRight);
  std::uniform_real_distribution<float> along(bounds.yDown, bounds.yUp);
  std::uniform_real_distribution<float> fingerError(-8.0f, 8.0f);
  // A table in play: the object balls scattered over the cloth, apart from one another.
  std::vector<Vec2> placed;
  for (offline::BallAI* ball : app.GetScene().FindObjectsOfType<offline::BallAI>()) {
    if (ball->IsCueBall()) continue;
    Vec2 spot{across(random), along(random)};
    while (!shot::FreeCloth::IsFree(spot, 2.0f * launcher->BallRadius(), placed, bounds))
      spot = {across(random), along(random)};
    placed.push_back(spot);
    ball->GetTransform().SetPosition({spot.x, CueBall().y, spot.y});
  }
  Frame();
  int pots = 0;
  int strokes = 0;
  for (int tries = 0; pots < 20 && tries < 2000; ++tries) {
    std::vector<Vec3> centres;
    const std::vector<offline::PlanBall> balls = Balls(centres);
    const Vec3 cueBall{across(random), CueBall().y, along(random)};
    std::vector<Vec2> flat;
    for (const Vec3& c : centres) flat.push_back({c.x, c.z});
    if (!shot::FreeCloth::IsFree({cueBall.x, cueBall.z}, launcher->BallRadius(), flat, bounds)) continue;
    const std::optional<offline::PlannedShot> pot = offline::ShotPlanner::Plan(cueBall, balls);
    if (!pot || !pot->pocket || glm::length(pot->ghost - cueBall) < 1.5f) continue;
    SCOPED_TRACE("pot " + std::to_string(pots + 1));
    launcher->GetTransform().SetPosition(cueBall);
    Frame();

    // The one drag: the finger lands on the ghost position, give or take a finger's error.
    const Vec2 landing = Screen(pot->ghost) + Vec2(fingerError(random), fingerError(random));
    Drag(landing, landing, 1);
    const float wanted = AimGeometry::HeadingDegrees(cueBall, pot->ghost);
    float lacking = Wrap(wanted - launcher->angle);
    // The one fine stroke, if the pot still needs it, along the strip and never off its ends.
    const float pixels = -lacking / fine.degreesPerPixel;
    if (std::abs(pixels) >= 0.5f) {
      ASSERT_LE(std::abs(pixels), stripBox.height) << "more than one stroke of the strip";
      const Vec2 middle = stripBox.Center();
      Drag(middle - Vec2(0.0f, std::round(pixels) * 0.5f), middle + Vec2(0.0f, std::round(pixels) * 0.5f), 4);
      ++strokes;
    }
    lacking = Wrap(wanted - launcher->angle);
    EXPECT_LE(std::abs(lacking), fine.degreesPerPixel) << "the pot's line within one pixel of the strip";
    ASSERT_TRUE(launcher->snappedOnBall);
    EXPECT_LT(glm::length(launcher->K - centres[pot->target]), 1e-3f) << "on the ball the pot is for";
    ++pots;
  }
  EXPECT_EQ(pots, 20);
  RecordProperty("fine_strokes", strokes);
}

// Across the whole rack, a pixel at a time: the aim turns by about what the pixel is worth at
// the finger's distance, a few times that where a snap fades, and never leaps.
TEST_F(OneDragAim, ASlowSweepAcrossTheRackNeverJumps) {
  ASSERT_TRUE(launcher);
  const float foot = static_cast<float>(platform::TableGeometry::kFootSpotX);
  const Vec2 cueScreen = Screen(CueBall());
  float worst = 0.0f;
  int steps = 0;
  int snappedSteps = 0;
  // Through the apex's full-hit spot, across the apex, and across the rack's second row.
  for (const float x : {foot - 0.3f, foot, foot + 0.26f}) {
    const Vec2 from = Screen({x, 0.0f, -1.2f});
    const Vec2 to = Screen({x, 0.0f, 1.2f});
    const int pixels = static_cast<int>(glm::length(to - from));
    app.GetInput().InjectPointerMove(from);
    app.GetInput().InjectPointerDown(from);
    Frame();
    float previous = launcher->angle;
    for (int i = 1; i <= pixels; ++i) {
      const Vec2 finger = from + (to - from) * (static_cast<float>(i) / static_cast<float>(pixels));
      app.GetInput().InjectPointerMove(finger);
      Frame();
      const float pixelWorth = platform::kRadToDeg / glm::length(finger - cueScreen);
      worst = std::max(worst, std::abs(Wrap(launcher->angle - previous)) / pixelWorth);
      previous = launcher->angle;
      snappedSteps += launcher->snappedOnBall ? 1 : 0;
    }
    app.GetInput().InjectPointerUp(to);
    Frame();
    steps += pixels;
  }
  EXPECT_GT(snappedSteps, steps / 2) << "the sweeps crossed the rack";
  EXPECT_LT(worst, 8.0f) << "a step turned the aim by that many pixels' worth";
  RecordProperty("worst_step_in_pixels", std::to_string(worst));
}

TEST(FingerAim, TheSnapHoldsNearTheFullHitAndFadesOutByABallsWidth) {
  constexpr float kRadius = 0.15f;
  EXPECT_EQ(shot::FingerAim::SnapWeight(0.0f, kRadius), 1.0f);
  EXPECT_EQ(shot::FingerAim::SnapWeight(0.75f * 0.3f, kRadius), 1.0f);
  EXPECT_EQ(shot::FingerAim::SnapWeight(0.3f, kRadius), 0.0f);
  float last = 1.0f;
  for (float d = 0.2f; d <= 0.31f; d += 0.005f) {
    const float weight = shot::FingerAim::SnapWeight(d, kRadius);
    EXPECT_LE(weight, last);
    last = weight;
  }
  // Far from every ball the aim is the finger's direction; a finger on the cue ball gives none.
  const shot::TableBounds bounds{.xLeft = -6, .xRight = 6, .yUp = 3, .yDown = -3};
  const std::vector<Vec2> balls{{3.0f, 0.0f}};
  const std::optional<Vec2> free = shot::FingerAim::Direction({0, 0}, {0.0f, 2.0f}, kRadius, balls, bounds);
  ASSERT_TRUE(free);
  EXPECT_NEAR(free->y, 1.0f, 1e-5f);
  EXPECT_FALSE(shot::FingerAim::Direction({0, 0}, {0.1f, 0.0f}, kRadius, balls, bounds));
  // A ball hidden behind another never snaps: the finger's own direction holds there.
  const std::vector<Vec2> hidden{{3.0f, 0.0f}, {1.5f, 0.05f}};
  const Vec2 behind = shot::FingerAim::FullContactGhost({0, 0}, hidden[0], kRadius) + Vec2(0.0f, 0.1f);
  const std::optional<Vec2> blocked = shot::FingerAim::Direction({0, 0}, behind, kRadius, hidden, bounds);
  ASSERT_TRUE(blocked);
  EXPECT_NEAR(blocked->y, platform::SafeNormalize(behind).y, 1e-5f);
}

}  // namespace
