// The demo table, drawn headless: the balls where the table piece racked them, the cue ball
// white, the readouts filled in.
#include <gtest/gtest.h>

#include "art/BallRenderer.hpp"
#include "platform/App.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/ShowcaseScene.hpp"
#include "support/TestDevice.hpp"

namespace {
using namespace platform;

struct Pixel {
  int r, g, b;
  // The sum of the three channel differences, from 0 for equal colours to 765 between black and
  // white.
  int Distance(Pixel o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// The fractions of the point are cut off and the pixel is found row by row, four bytes each. In a
// frame 1280 wide, (10.7, 2.3) gives (2 * 1280 + 10) * 4 = 10280. The point must lie inside the
// frame, as nothing here checks it.
Pixel At(const Bitmap& frame, Vec2 p) {
  const std::size_t i =
      (static_cast<std::size_t>(p.y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(p.x)) * 4;
  return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
}

TEST(ShowcaseTest, EveryBallIsDrawnOverTheClothAndTheReadoutsAreFilled) {
  App app{testing_support::QuietConfig()};
  app.Scenes().Table().Add("Showcase", scenes::ShowcaseScene::Build);
  app.StartScene("Showcase");
  testing_support::RunFor(app, 1.1);
  const Camera* camera = Camera::Main(app.GetScene());
  ASSERT_NE(camera, nullptr);
  const Bitmap& frame = app.GetRenderer().Capture(app.GetScene());
  // The reference colour for the ball checks below, so this spot has to stay free of balls and
  // markings.
  const Pixel cloth = At(frame, camera->WorldToScreen({0.0f, 0.0f, -2.0f}));
  EXPECT_GT(cloth.b, cloth.r + 60) << "blue cloth in an empty spot";
  const std::vector<art::BallRenderer*> balls = app.GetScene().FindObjectsOfType<art::BallRenderer>();
  ASSERT_EQ(balls.size(), 16u);
  for (const art::BallRenderer* ball : balls) {
    const Pixel centre = At(frame, camera->WorldToScreen(ball->GetTransform().Position()));
    EXPECT_GT(centre.Distance(cloth), 60) << ball->GetObject().Name() << " not drawn at its place";
  }
  const GameObject* cueBall = app.GetScene().FindWithTag("White Ball");
  ASSERT_NE(cueBall, nullptr);
  const Pixel white = At(frame, camera->WorldToScreen(cueBall->GetTransform().Position()));
  // The darkest of the three channels must pass 150, so a bright but tinted ball, such as a yellow
  // one, would fail.
  EXPECT_GT(std::min({white.r, white.g, white.b}), 150);
  EXPECT_EQ(app.GetScene().Find("Balance")->GetComponent<Text>()->GetText(), "0");
  // Only the unit is looked for, because the number in front of it depends on the run.
  EXPECT_NE(app.GetScene().Find("Fps")->GetComponent<Text>()->GetText().find(" fps"), std::string::npos);
}

}  // namespace
