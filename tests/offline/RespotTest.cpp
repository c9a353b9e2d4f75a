// A scratch puts the cue ball back on its spot, or on the nearest free cloth when a ball lies there.
#include <gtest/gtest.h>

#include "OfflineTable.hpp"
#include "offline/BallAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "support/TestDevice.hpp"

namespace {

using match::BallColor;
using match::BallKind;
using platform::Vec3;
using testing_support::OfflineTable;
using G = platform::TableGeometry;

TEST(Respot, AScratchWithABallOnTheSpotPutsTheCueBallOnTheNearestFreeCloth) {
  OfflineTable table;
  offline::BallAI& cue = table.CueBall();
  // Copied before the balls are moved, as both the blocker and the final distance check need it.
  const Vec3 spot = cue.initialPos;
  offline::BallAI& blocker = *table.Ball(BallColor::green, BallKind::stripe);
  const platform::PocketPlace& corner = G::kPockets[0];
  const Vec3 hole{static_cast<float>(corner.x), 0.0f, static_cast<float>(corner.z)};
  // The offsets (0.8, 0.6) put the cue ball 1.0 from the pocket centre; the ghost target below, at
  // (0.4, 0.3), lies halfway along the same line.
  table.Place(cue, hole.x - 0.8f, hole.z - 0.6f);
  table.Place(blocker, spot.x, spot.z);
  table.App().Step(testing_support::kFrame);
  table.AimGhostAt({0, 0, -2}, {hole.x - 0.4f, 0, hole.z - 0.3f});
  table.Shoot(0.3f);
  // Stops as soon as seat 1 loses the turn; after 900 frames without that, the assertion below
  // fails.
  for (int frame = 0; frame < 900 && table.Manager().PlayerHasTurn() == 1; ++frame) {
    table.App().Step(testing_support::kFrame);
  }
  ASSERT_EQ(table.Manager().PlayerHasTurn(), 2) << "the scratch passed the turn";
  const Vec3 back = cue.GetTransform().Position();
  const Vec3 other = blocker.GetTransform().Position();
  const float apart = glm::length(Vec3(back.x - other.x, 0.0f, back.z - other.z));
  EXPECT_GE(apart, static_cast<float>(G::kBallDiameter) - 1e-3f) << "not inside the ball on the spot";
  // Together with the check above, this leaves a narrow ring: about one diameter from the blocker,
  // under one and a half from the spot.
  EXPECT_LT(glm::length(Vec3(back.x - spot.x, 0.0f, back.z - spot.z)), 1.5f * static_cast<float>(G::kBallDiameter))
      << "right beside the spot";
}

}  // namespace
