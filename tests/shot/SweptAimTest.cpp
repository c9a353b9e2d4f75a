// The aiming aid with balls placed by hand: the swept cue ball's first contact, which snap
// targets it can reach, the prediction lines' length and letting go of a snapped ball.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shot/SweptAim.hpp"

namespace {

using platform::Vec2;
using shot::SweptAim;
using shot::SweptHit;

constexpr float kRadius = 0.15f;
constexpr shot::TableBounds kBounds{.xLeft = -6.5f, .xRight = 6.5f, .yUp = 3.2f, .yDown = -3.2f};
constexpr float kTableLength = 13.3f;

TEST(SweptAim, TheGuideLineEndsAtTheFirstBallTheSweptPathMeetsNotTheFirstOnTheThinLine) {
  // A thin line from the cue ball along +x misses the near ball (0.2 off the line) but a ball of
  // radius 0.15 clips it; the far ball lies dead on the line.
  const std::vector<Vec2> balls{{3.0f, 0.0f}, {1.0f, 0.2f}};
  const SweptHit hit = SweptAim::FirstHit({0, 0}, {1, 0}, kRadius, balls, kBounds);
  ASSERT_EQ(hit.kind, SweptHit::Kind::Ball);
  EXPECT_EQ(hit.ball, 1u);
  EXPECT_NEAR(glm::length(hit.ghost - balls[1]), 2.0f * kRadius, 1e-4f) << "the ghost touches the ball";
  EXPECT_LT(hit.ghost.x, 1.0f);
}

TEST(SweptAim, WithNothingInTheWayTheLineEndsAtTheCushion) {
  const std::vector<Vec2> balls{{3.0f, 1.0f}};
  const SweptHit hit = SweptAim::FirstHit({0, 0}, {1, 0}, kRadius, balls, kBounds);
  EXPECT_EQ(hit.kind, SweptHit::Kind::Cushion);
  EXPECT_NEAR(hit.ghost.x, kBounds.xRight, 1e-4f);
  // A ball the cue ball already overlaps is no first contact.
  const std::vector<Vec2> touching{{0.2f, 0.0f}};
  EXPECT_EQ(SweptAim::FirstHit({0, 0}, {1, 0}, kRadius, touching, kBounds).kind, SweptHit::Kind::Cushion);
}

TEST(SweptAim, ABlockedBallNeverTakesTheGhost) {
  // The 8 at x = 3 hidden behind the 10 at x = 1.5 on the same line, and its far side.
  const std::vector<Vec2> balls{{3.0f, 0.0f}, {1.5f, 0.05f}};
  const Vec2 nearSideOfEight{3.0f - 2.0f * kRadius, 0.0f};
  const Vec2 farSideOfEight{3.0f + 2.0f * kRadius, 0.0f};
  EXPECT_FALSE(SweptAim::Reaches({0, 0}, nearSideOfEight, 0, kRadius, balls, kBounds)) << "the 10 is in the way";
  EXPECT_TRUE(SweptAim::Reaches({0, 0}, {1.5f - 2.0f * kRadius, 0.05f}, 1, kRadius, balls, kBounds));
  const std::vector<Vec2> eightAlone{{3.0f, 0.0f}};
  EXPECT_TRUE(SweptAim::Reaches({0, 0}, nearSideOfEight, 0, kRadius, eightAlone, kBounds));
  EXPECT_FALSE(SweptAim::Reaches({0, 0}, farSideOfEight, 0, kRadius, eightAlone, kBounds))
      << "the far side lies behind the ball itself";
}

TEST(SweptAim, PredictionLinesRunAQuarterOfTheTableOrToTheFirstCushionOrBall) {
  const std::vector<Vec2> none;
  EXPECT_NEAR(SweptAim::PredictionLength({0, 0}, {1, 0}, kRadius, none, kBounds, kTableLength), kTableLength / 4.0f,
              1e-4f);
  EXPECT_NEAR(SweptAim::PredictionLength({0, 2.5f}, {0, 1}, kRadius, none, kBounds, kTableLength), 0.7f, 1e-4f);
  EXPECT_EQ(SweptAim::PredictionLength({0, 0}, {0, 0}, kRadius, none, kBounds, kTableLength), 0.0f);
  // A ball 0.2 off the line, 2 along it: the swept ball meets it (a thin line would pass it by).
  const std::vector<Vec2> inTheWay{{2.0f, 0.2f}};
  const float toContact = 2.0f - std::sqrt(0.3f * 0.3f - 0.2f * 0.2f);
  EXPECT_NEAR(SweptAim::PredictionLength({0, 0}, {1, 0}, kRadius, inTheWay, kBounds, kTableLength), toContact, 1e-4f);
}

}  // namespace
