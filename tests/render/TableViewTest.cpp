// The match screens (offline, online, showcase) at 1280x720: the whole table on screen and the
// balls big enough to read.
#include <gtest/gtest.h>

#include <string>

#include "platform/App.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/Camera.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/TestDevice.hpp"

namespace {
using namespace platform;
using G = TableGeometry;

// Adds up the red, green and blue differences from the cloth sample and leaves alpha out. The
// caller must pass x and y inside the frame and a pointer to at least three bytes.
int Difference(const Bitmap& frame, int x, int y, const std::uint8_t* cloth) {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) * 4;
  return std::abs(frame.rgba[i] - cloth[0]) + std::abs(frame.rgba[i + 1] - cloth[1]) +
         std::abs(frame.rgba[i + 2] - cloth[2]);
}

class TableView : public ::testing::TestWithParam<std::string> {};

TEST_P(TableView, ShowsTheWholeTableWithBallsAtLeast26PixelsAcross) {
  App app{testing_support::QuietConfig()};
  scenes::SceneCatalog::Register(app.Scenes().Table());
  app.StartScene(GetParam());
  testing_support::RunFor(app, 0.5);
  const Camera* camera = Camera::Main(app.GetScene());
  ASSERT_NE(camera, nullptr);
  // The two signs give the four corners at height 0. Each has to fall strictly inside the 1280 by
  // 720 screen.
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sz : {-1.0f, 1.0f}) {
      const Vec2 corner = camera->WorldToScreen(
          {sx * static_cast<float>(G::kHalfLength), 0.0f, sz * static_cast<float>(G::kHalfWidth)});
      EXPECT_GT(corner.x, 0.0f);
      EXPECT_LT(corner.x, 1280.0f);
      EXPECT_GT(corner.y, 0.0f);
      EXPECT_LT(corner.y, 720.0f);
    }
  }
  // The cue ball, alone on the head spot: measure its drawn width across the cloth.
  const GameObject* cueBall = app.GetScene().FindWithTag("White Ball");
  ASSERT_NE(cueBall, nullptr);
  const Bitmap& frame = app.GetRenderer().Capture(app.GetScene());
  ASSERT_EQ(frame.width, 1280);
  const Vec2 centre = camera->WorldToScreen(cueBall->GetTransform().Position());
  // The cloth sample shares the ball's head spot x but lies 1.2 units away in z, so it needs to be
  // bare cloth there.
  const Vec2 clothAt = camera->WorldToScreen({static_cast<float>(G::kHeadSpotX), 0.0f, 1.2f});
  const std::size_t c = (static_cast<std::size_t>(clothAt.y) * static_cast<std::size_t>(frame.width) +
                         static_cast<std::size_t>(clothAt.x)) *
                        4;
  // This points into the frame's own bytes, so it is good only as long as that bitmap is
  // unchanged.
  const std::uint8_t* cloth = &frame.rgba[c];
  // Down the column through the centre (the cue stick lies along the row).
  const int x = static_cast<int>(centre.x);
  // Both ends start at the centre and move outwards while the next pixel differs from the cloth by
  // more than 90, stopping at the frame's edge at the latest. With top at 347 and bottom at 374
  // the ball measures 374 - 347 + 1 = 28 pixels.
  int top = static_cast<int>(centre.y);
  int bottom = top;
  while (top > 0 && Difference(frame, x, top - 1, cloth) > 90) --top;
  while (bottom < frame.height - 1 && Difference(frame, x, bottom + 1, cloth) > 90) ++bottom;
  EXPECT_GE(bottom - top + 1, 26) << GetParam();
  // The upper limit catches a measurement that ran on into something next to the ball, which the
  // lower limit alone would accept.
  EXPECT_LE(bottom - top + 1, 34) << GetParam() << ": more than the ball";
}

// Each value is the name of a scene to start, so each screen runs as a test of its own with a
// fresh App.
INSTANTIATE_TEST_SUITE_P(MatchScreens, TableView, ::testing::Values("AI", "Game", "Showcase"));

}  // namespace
