// The cue stick in the real "AI" scene: behind the cue ball while the person may aim, played
// through the stroke, hidden while the balls roll and through the computer's turn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "OfflineTable.hpp"
#include "offline/BallAI.hpp"
#include "offline/CueStrokeAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/TableAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "support/TestDevice.hpp"

namespace {

using platform::Vec3;
using testing_support::OfflineTable;

// Dereferences the search result directly, so it may be called only while the match scene is
// loaded.
offline::CueStrokeAI& Stroke(OfflineTable& table) {
  return *table.App().GetScene().FindObjectOfType<offline::CueStrokeAI>();
}

// The stick's origin is the point it turns about, so a distance of zero from the ball means it is
// laid on the ball whatever its direction.
Vec3 CuePlace(OfflineTable& table) { return table.App().GetScene().FindWithTag("Cue")->GetTransform().Position(); }

TEST(CueStroke, LiesOnTheCueBallWhileAimingAndFollowsItAfterBallInHand) {
  OfflineTable table;
  table.Run(0.1);
  ASSERT_TRUE(Stroke(table).StickShown());
  EXPECT_NEAR(glm::length(CuePlace(table) - table.CueBall().GetTransform().Position()), 0.0f, 1e-4f);

  // With seat 2 on turn, handing over the turn brings it back to the person, this time with ball
  // in hand.
  table.State().turn = 2;
  table.Manager().GiveNextTurn(true);
  table.Run(0.1);
  const Vec3 spot{-2.0f, 0.0f, 1.5f};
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
  // Kept from before the shot, because the stick should stay where the ball was struck while the
  // ball itself moves off.
  const Vec3 before = table.CueBall().GetTransform().Position();
  table.AimGhostAt({0, 0, -2}, {before.x + 1.0f, 0, before.z});
  table.Shoot(0.5f);
  ASSERT_TRUE(table.Human().launched);
  EXPECT_TRUE(Stroke(table).StickShown()) << "the stroke is seen";
  EXPECT_NEAR(glm::length(CuePlace(table) - before), 0.0f, 1e-4f) << "where the ball was struck";
  // The extra 0.05 seconds carry the test just past the end of the stroke animation.
  table.Run(offline::CueStrokeAI::kStrokeSeconds + 0.05);
  // If the balls had already stopped, a hidden stick would say nothing about the rolling phase.
  ASSERT_FALSE(table.Table().allBallsAreStill);
  EXPECT_FALSE(Stroke(table).StickShown()) << "hidden while the balls roll";
  for (int frame = 0; frame < 1200 && table.Manager().PlayerHasTurn() == 1; ++frame) {
    table.App().Step(testing_support::kFrame);
  }
  ASSERT_EQ(table.Manager().PlayerHasTurn(), 2);
  // Just the first few frames are checked: the stick comes back later in the turn, when the
  // computer lines up its shot.
  for (int frame = 0; frame < 6; ++frame) {
    table.App().Step(testing_support::kFrame);
    EXPECT_FALSE(Stroke(table).StickShown()) << "no cue while the computer thinks";
  }
}

// The computer lines its shot up where the person can follow it: its cue on the cue ball for
// about a second, turning to the shot's line and drawing back, before the stroke.
TEST(CueStroke, TheComputersCueTurnsToItsLineForAboutASecondBeforeTheStroke) {
  OfflineTable table;
  table.Run(0.1);
  table.State().turn = 1;
  table.Manager().GiveNextTurn(false);
  ASSERT_EQ(table.Manager().PlayerHasTurn(), 2);
  platform::Rigidbody& ball = *table.CueBall().Body();
  // The stick's turn about the vertical axis, in degrees, read from its transform and not from the
  // planned aim.
  const auto cueYaw = [&] {
    const platform::Quat turned = table.App().GetScene().FindWithTag("Cue")->GetTransform().Rotation();
    return glm::degrees(glm::eulerAngles(turned).y);
  };
  int shownFrames = 0;
  std::vector<float> yaws;
  for (int frame = 0; frame < 180 && ball.Velocity() == Vec3(0.0f); ++frame) {
    table.App().Step(testing_support::kFrame);
    // Frames of the thinking pause, when the stick is hidden, are left out, so the count measures
    // the lining up alone.
    if (!Stroke(table).StickShown()) continue;
    ++shownFrames;
    if (shownFrames == 30) testing_support::ShowIfAsked(table.App(), "computer-lining-up");
    EXPECT_NEAR(glm::length(CuePlace(table) - table.CueBall().GetTransform().Position()), 0.0f, 1e-4f);
    yaws.push_back(table.Computer().shownAim ? table.Computer().shownAim->heading : 0.0f);
  }
  ASSERT_NE(ball.Velocity(), Vec3(0.0f)) << "the computer shot";
  EXPECT_NEAR(shownFrames * testing_support::kFrame, offline::PlayerAI::kAimSeconds, 0.1) << "about a second";
  ASSERT_GE(yaws.size(), 2u);
  // The true direction of the shot, taken from the ball's velocity on the table plane, in the same
  // degrees as the shown aim.
  const float shotHeading = glm::degrees(std::atan2(ball.Velocity().z, ball.Velocity().x));
  // The remainder folds the difference into -180 to 180, so headings of 359.8 and 0.1 count as 0.3
  // apart instead of 359.7.
  EXPECT_NEAR(std::remainder(yaws.back() - shotHeading, 360.0f), 0.0f, 0.5f) << "on the line when it strikes";
  // A positive turn about the vertical axis takes x towards negative z, against the sense of the
  // heading. A shot heading of 30 therefore goes with a yaw of -30, and the sum is zero.
  EXPECT_NEAR(std::remainder(cueYaw() + shotHeading, 360.0f), 0.0f, 0.5f) << "the stick drawn along that line";
  EXPECT_TRUE(Stroke(table).StickShown()) << "the stroke is seen";
}

}  // namespace
