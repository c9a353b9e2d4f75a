// Ball in hand on free cloth: drops on a ball or a cushion refused, a respot moved off a ball.
#include <gtest/gtest.h>

#include <vector>

#include "shot/FreeCloth.hpp"

namespace {

using platform::Vec2;
using shot::FreeCloth;

constexpr float kRadius = 0.15f;
constexpr shot::TableBounds kBounds{.xLeft = -6.5f, .xRight = 6.5f, .yUp = 3.2f, .yDown = -3.2f};

TEST(FreeCloth, ADropOnABallOrACushionIsRefused) {
  const std::vector<Vec2> balls{{1.0f, 0.0f}};
  // The centres are sqrt(0.04 + 0.01) = 0.22 apart, less than the two radii's 0.3; the next drop
  // is 0.31 away and passes.
  EXPECT_FALSE(FreeCloth::IsFree({1.2f, 0.1f}, kRadius, balls, kBounds)) << "overlaps the ball";
  EXPECT_TRUE(FreeCloth::IsFree({1.31f, 0.0f}, kRadius, balls, kBounds)) << "just touching clear of it";
  EXPECT_FALSE(FreeCloth::IsFree({6.6f, 0.0f}, kRadius, balls, kBounds)) << "into the cushion";
  EXPECT_TRUE(FreeCloth::IsFree({-2.0f, 1.0f}, kRadius, balls, kBounds));
}

TEST(FreeCloth, ARespotOnAnOccupiedSpotGoesToTheNearestFreePlace) {
  const Vec2 spot{-3.3f, 0.0f};
  const std::vector<Vec2> onSpot{spot};
  const auto moved = FreeCloth::Nearest(spot, kRadius, onSpot, kBounds);
  ASSERT_TRUE(moved.has_value());
  EXPECT_TRUE(FreeCloth::IsFree(*moved, kRadius, onSpot, kBounds));
  // The tolerance lets the place found lie up to a quarter radius, 0.0375, beyond touching
  // distance; the IsFree check above rules out an overlap.
  EXPECT_NEAR(glm::length(*moved - spot), 2.0f * kRadius, 0.25f * kRadius + 1e-4f) << "right beside the ball";
  EXPECT_EQ(FreeCloth::Nearest(spot, kRadius, {}, kBounds), spot) << "a free spot stays";
  // The farthest corner of this table is only 0.07 from the ball in the middle, well under 0.3, so
  // no centre fits and the result has to be empty.
  const shot::TableBounds tiny{.xLeft = 0.0f, .xRight = 0.1f, .yUp = 0.1f, .yDown = 0.0f};
  const std::vector<Vec2> filling{{0.05f, 0.05f}};
  EXPECT_FALSE(FreeCloth::Nearest({0.05f, 0.05f}, kRadius, filling, tiny).has_value());
}

}  // namespace
