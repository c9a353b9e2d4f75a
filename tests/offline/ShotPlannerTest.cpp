/*
 * Feeds the shot planner hand-placed balls as plain vectors, with no scene or physics running. The
 * flag in each PlanBall says whether that ball may be aimed at; the others only stand in the way.
 * Plan may return nothing, and a returned shot may lack a pocket, so the tests check those two
 * levels separately.
 */
#include <gtest/gtest.h>

#include <vector>

#include "offline/ShotPlanner.hpp"
#include "platform/physics/TableGeometry.hpp"

namespace {

using offline::PlanBall;
using offline::ShotPlanner;
using platform::Vec3;
using G = platform::TableGeometry;

// Takes the planner's own aim points, so expected lines end exactly where the planner aims.
Vec3 Pocket(std::size_t index) { return ShotPlanner::PocketAims()[index]; }

TEST(ShotPlanner, AStraightPotPutsTheGhostBallOneDiameterBehindTheBallOnThePocketLine) {
  // Ball halfway between the cue ball and the +x+z corner.
  const Vec3 corner = Pocket(3);
  const Vec3 cue{0.0f, 0.0f, 0.0f};
  const Vec3 ball = corner * 0.5f;
  const std::vector<PlanBall> balls{{ball, true}};
  const auto shot = ShotPlanner::Plan(cue, balls);
  ASSERT_TRUE(shot.has_value());
  ASSERT_EQ(shot->pocket, 3u);
  const Vec3 along = glm::normalize(corner - ball);
  // The ghost is the cue ball's centre at contact: 0.3, one ball diameter, back from the ball on
  // the side away from the pocket.
  EXPECT_NEAR(glm::length(shot->ghost - (ball - along * 0.3f)), 0.0f, 1e-4f);
  EXPECT_GT(shot->power, 0.0f);
  EXPECT_LE(shot->power, 1.0f);
}

TEST(ShotPlanner, ABlockedPathIsNotAPotAndOnlyEligibleBallsAreAimedAt) {
  const Vec3 corner = Pocket(3);
  const Vec3 ball = corner * 0.5f;
  // Sits 1.0 past the ball on its line to pocket 3, closing that pocket only for this ball. A shot
  // at ball 0 must still come back, to another pocket or to none, as an empty optional also
  // differs from 3.
  const Vec3 blocker = ball + glm::normalize(corner - ball) * 1.0f;
  const std::vector<PlanBall> balls{{ball, true}, {blocker, false}};
  const auto shot = ShotPlanner::Plan({0, 0, 0}, balls);
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->target, 0u);
  EXPECT_NE(shot->pocket, std::optional<std::size_t>(3u));
  EXPECT_FALSE(ShotPlanner::Plan({0, 0, 0}, std::vector<PlanBall>{{ball, false}}).has_value());
}

TEST(ShotPlanner, WithNoPotInViewItHitsTheNearestEligibleBallFull) {
  // Two balls frozen together in the middle of a long rail, far from every pocket line.
  const std::vector<PlanBall> balls{{{-3.0f, 0, 3.18f}, true}, {{-3.3f, 0, 3.18f}, true}, {{-2.7f, 0, 3.18f}, true}};
  // Cue ball and ball 0 share x = -3, so a full hit points along +z. The dot product tolerance of
  // 1e-3 allows about 2.6 degrees.
  const auto shot = ShotPlanner::PlanFor({-3.0f, 0, -3.0f}, balls, 0);
  const Vec3 towards = glm::normalize(Vec3(0, 0, 1));
  EXPECT_NEAR(glm::dot(glm::normalize(shot.ghost - Vec3(-3.0f, 0, -3.0f)), towards), 1.0f, 1e-3f);
}

TEST(ShotPlanner, BallInHandGoesStraightBehindAnEasyPotInsideTheTable) {
  const std::vector<PlanBall> balls{{{4.0f, 0, 2.0f}, true}, {{0.0f, 0, 0.0f}, false}};
  const shot::TableBounds bounds{static_cast<float>(G::kCentreMinX), static_cast<float>(G::kCentreMaxX),
                                 static_cast<float>(G::kCentreMaxZ), static_cast<float>(G::kCentreMinZ)};
  const auto spot = ShotPlanner::PlaceCueBall(balls, bounds);
  ASSERT_TRUE(spot.has_value());
  // Clamp leaves a point unchanged only if it is already within the bounds, so equality proves the
  // spot is inside.
  EXPECT_EQ(bounds.Clamp(*spot), *spot);
  const auto shot = ShotPlanner::Plan(*spot, balls);
  ASSERT_TRUE(shot.has_value() && shot->pocket.has_value());
  const Vec3 toGhost = glm::normalize(shot->ghost - *spot);
  const Vec3 toPocket = glm::normalize(Pocket(*shot->pocket) - balls[0].position);
  // 0.99 allows about 8 degrees between the cue ball's path and the pocket line, which is taken
  // from ball 0, the only eligible one.
  EXPECT_GT(glm::dot(toGhost, toPocket), 0.99f);
}

}  // namespace
