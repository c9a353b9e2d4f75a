/*
 * Checks which ball the chooser picks for a group, given the balls on the table and a count for
 * that group's rack. Results are indices into the list passed in, so the expected numbers depend
 * on list order. Random sources have fixed seeds, which makes repeated draws give the same
 * sequence on every run.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "offline/TargetChooser.hpp"
#include "platform/system/Random.hpp"

namespace {

using match::BallColor;
using match::BallKind;
using offline::TableBall;
using offline::TargetChooser;

// Solids are at 1 and 4, stripes at 2 and 5. White (0) and black (3) are also marked solid, so
// filtering on kind alone would wrongly let them in. The stripe at 5 lies nearest the cue ball,
// about 0.54 away.
std::vector<TableBall> Table() {
  return {
      {BallColor::white, BallKind::solid, {-3, 0, 0}}, {BallColor::blue, BallKind::solid, {1, 0, 0}},
      {BallColor::blue, BallKind::stripe, {2, 0, 0}},  {BallColor::black, BallKind::solid, {3, 0, 0}},
      {BallColor::red, BallKind::solid, {1, 0, 1}},    {BallColor::red, BallKind::stripe, {-2.5f, 0, 0.2f}},
  };
}

TEST(TargetChooser, PicksOnlyBallsOfTheGroupAndSpreadsOverThem) {
  platform::Random random(3);
  const auto balls = Table();
  std::set<std::size_t> seen;
  for (int i = 0; i < 64; ++i) {
    const auto target = TargetChooser::Choose(balls, 5, BallKind::solid, random);
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(balls[*target].kind, BallKind::solid);
    EXPECT_NE(balls[*target].color, BallColor::black);
    EXPECT_NE(balls[*target].color, BallColor::white);
    seen.insert(*target);
  }
  // Both solids must turn up within the 64 draws, so a chooser that kept returning one of them
  // fails.
  EXPECT_EQ(seen, (std::set<std::size_t>{1, 4}));
}

TEST(TargetChooser, ClearedRackAlwaysTakesTheBlack) {
  platform::Random random(3);
  const auto balls = Table();
  // A count of 7 selects the black even though stripes are still in the list: the count decides,
  // not the balls present.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(TargetChooser::Choose(balls, 7, BallKind::stripe, random), 3u);
}

TEST(TargetChooser, LastBallOfTheGroupIsAlwaysTheTarget) {
  platform::Random random(5);
  auto balls = Table();
  // Drops the red solid, leaving index 1 as the only solid; entries before the erased one keep
  // their indices.
  balls.erase(balls.begin() + 4);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(TargetChooser::Choose(balls, 6, BallKind::solid, random), 1u);
}

TEST(TargetChooser, NoCandidateFallsBackToTheNearestObjectBall) {
  platform::Random random(5);
  const std::vector<TableBall> onlyOthers = {
      {BallColor::black, BallKind::solid, {3, 0, 0}},
      {BallColor::white, BallKind::solid, {0, 0, 0}},
      {BallColor::red, BallKind::stripe, {-1, 0, 1}},
      {BallColor::green, BallKind::stripe, {2, 0, 0}},
  };
  // No solid is left, so distance from the cue ball decides: red is about 1.41 away, green 2 and
  // black 3, giving index 2.
  EXPECT_EQ(TargetChooser::Choose(onlyOthers, 2, BallKind::solid, random), 2u);
  const std::vector<TableBall> noBlack = {{BallColor::white, BallKind::solid, {0, 0, 0}},
                                          {BallColor::green, BallKind::stripe, {2, 0, 0}}};
  // With a count of 7 but no black listed, the same fallback takes the green.
  EXPECT_EQ(TargetChooser::Choose(noBlack, 7, BallKind::solid, random), 1u);
  const std::vector<TableBall> cueOnly = {{BallColor::white, BallKind::solid, {0, 0, 0}}};
  EXPECT_FALSE(TargetChooser::Choose(cueOnly, 3, BallKind::solid, random).has_value());
}

}  // namespace
