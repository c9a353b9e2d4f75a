/*
 * Checks the bookkeeping of a match: which seat owns which group, what has been potted, who has
 * the turn and ball in hand. Scores are read per seat through its group, so they follow the group
 * when it changes hands. The last test covers how a scene's components share one such state.
 */
#include <gtest/gtest.h>

#include "match/MatchBoard.hpp"
#include "match/MatchState.hpp"
#include "support/TestDevice.hpp"

namespace {

using match::BallColor;
using match::BallKind;
using match::MatchState;

TEST(MatchState, RacksCountThePocketedBallsOfTheirGroupWhoeverPottedThem) {
  MatchState state;
  state.GiveGroups(2, BallKind::solid);
  state.Pot(BallColor::blue, BallKind::solid);
  state.Pot(BallColor::blue, BallKind::solid);
  state.Pot(BallColor::red, BallKind::stripe);
  // Blue counts once though potted twice, and black sets its own flag without joining the potted
  // list or a score, which leaves blue and red.
  state.Pot(BallColor::black, BallKind::solid);
  EXPECT_EQ(state.Group(1), BallKind::stripe);
  EXPECT_EQ(state.ScoredBalls(2), 1);
  EXPECT_EQ(state.ScoredBalls(1), 1);
  EXPECT_TRUE(state.blackPotted);
  EXPECT_EQ(state.potted.size(), 2u);
}

TEST(MatchState, AnExchangeOfGroupsCarriesEveryCountAcross) {
  MatchState state;
  for (const BallColor color : {BallColor::blue, BallColor::green, BallColor::red}) state.Pot(color, BallKind::solid);
  state.Pot(BallColor::yellow, BallKind::stripe);
  ASSERT_EQ(state.ScoredBalls(1), 3);
  state.ExchangeGroups();
  EXPECT_EQ(state.ScoredBalls(1), 1);
  EXPECT_EQ(state.ScoredBalls(2), 3);
  // After the exchange seat 1 owns the stripes, so taking yellow back lowers its score from 1 to
  // 0.
  state.Unpot(BallColor::yellow, BallKind::stripe);
  EXPECT_EQ(state.ScoredBalls(1), 0);
}

TEST(MatchState, BallInHandBelongsToTheTurnHolderOnly) {
  MatchState state;
  state.localSeat = 2;
  state.GiveTurn(2, true);
  EXPECT_TRUE(state.HasBallInHand(2));
  EXPECT_FALSE(state.HasBallInHand(1));
  EXPECT_TRUE(state.LocalSeatHasTurn());
  state.GiveTurn(1, false);
  EXPECT_FALSE(state.HasBallInHand(1));
  EXPECT_FALSE(state.LocalSeatHasTurn());
}

TEST(MatchBoard, EveryComponentOfASceneReachesTheSameState) {
  platform::App app(testing_support::QuietConfig());
  platform::Scene& scene = app.GetScene();
  match::MatchBoard::Of(scene).state.turn = 2;
  EXPECT_EQ(match::MatchBoard::Of(scene).state.turn, 2);
  EXPECT_EQ(scene.FindObjectsOfType<match::MatchBoard>(true).size(), 1u);
}

}  // namespace
