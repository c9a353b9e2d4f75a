// The cue stick in the real "AI" scene: behind the cue ball while the person may aim, played
// through the stroke, hidden while the balls roll and through the computer's turn.
#include <gtest/gtest.h>

#include "OfflineTable.hpp"
#include "offline/BallAI.hpp"
#include "offline/CueStrokeAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/TableAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/core/Scene.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::Vec3;
using testing_support::OfflineTable;

// Looked up afresh on each call; the "AI" scene must be loaded, since the result is not checked
// for null.
offline::CueStrokeAI& Stroke(OfflineTable& table) {
  return *table.App().GetScene().FindObjectOfType<offline::CueStrokeAI>();
}

Vec3 CuePlace(OfflineTable& table) { return table.App().GetScene().FindWithTag("Cue")->GetTransform().Position(); }

TEST(CueStroke, LiesOnTheCueBallWhileAimingAndFollowsItAfterBallInHand) {
  OfflineTable table;
  table.Run(0.1);
  ASSERT_TRUE(Stroke(table).StickShown());
  // The stick object's own position is the ball's centre, so the two distances agree to within
  // rounding.
  EXPECT_NEAR(glm::length(CuePlace(table) - table.CueBall().GetTransform().Position()), 0.0f, 1e-4f);

  // With seat 2 on turn, GiveNextTurn(true) gives the person ball in hand.
  table.State().turn = 2;
  table.Manager().GiveNextTurn(true);
  table.Run(0.1);
  const Vec3 spot{-2.0f, 0.0f, 1.5f};
  // Press picks the ball up, move carries it and release puts it down; the stick is checked
  // between them.
  table.PressAt(table.Screen(table.CueBall().GetTransform().Position()));
  EXPECT_FALSE(Stroke(table).StickShown()) << "no stick while the cue ball is carried";
  table.MoveTo(table.Screen(spot));
  table.ReleaseAt(table.Screen(spot));
  table.Run(0.1);
  EXPECT_TRUE(Stroke(table).StickShown());
  EXPECT_NEAR(glm::length(CuePlace(table) - table.CueBall().GetTransform().Position()), 0.0f, 1e-4f)
      << "the stick came along with the ball";
}

TEST(CueStroke, PlaysTheStrokeThenHidesWhileTheBallsRollAndThroughTheComputersTurn) {
  OfflineTable table;
  table.Run(0.1);
  const Vec3 before = table.CueBall().GetTransform().Position();
  table.AimGhostAt({0, 0, -2}, {before.x + 1.0f, 0, before.z});
  table.Shoot(0.5f);
  ASSERT_TRUE(table.Human().launched);
  EXPECT_TRUE(Stroke(table).StickShown()) << "the stroke is seen";
  // Compared with the position saved before the shot, because the ball itself may already have
  // left it.
  EXPECT_NEAR(glm::length(CuePlace(table) - before), 0.0f, 1e-4f) << "where the ball was struck";
  table.Run(offline::CueStrokeAI::kStrokeSeconds + 0.05);
  // If the balls had already stopped, a hidden stick would prove nothing about rolling.
  ASSERT_FALSE(table.Table().allBallsAreStill);
  EXPECT_FALSE(Stroke(table).StickShown()) << "hidden while the balls roll";
  // Waits for the balls to stop and the turn to pass, for at most 1200 frames.
  for (int frame = 0; frame < 1200 && table.Manager().PlayerHasTurn() == 1; ++frame) {
    table.App().Step(testing_support::kFrame);
  }
  ASSERT_EQ(table.Manager().PlayerHasTurn(), 2);
  // Checked after every frame, so a stick that flashed up for a single frame would be caught.
  for (int frame = 0; frame < 30; ++frame) {
    table.App().Step(testing_support::kFrame);
    EXPECT_FALSE(Stroke(table).StickShown()) << "the computer shows no cue";
  }
}

}  // namespace
