#include <gtest/gtest.h>

#include "offline/GameManagerAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/TableAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "shot/AimGeometry.hpp"
#include "shot/ContactPrediction.hpp"
#include "shot/ShotTable.hpp"

namespace {

using match::BallColor;
using match::BallKind;
using platform::Vec3;
using shot_testing::kBallHeight;
using shot_testing::ShotTable;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Starts aiming the way the table does when the pointer goes down on the cloth.
void StartAim(ShotTable& table, Vec3 pointer) {
  table.PointerTo(pointer);
  table.Frames();
  table.launcher->EnableAim();
}

void DragTo(ShotTable& table, Vec3 pointer) {
  table.PointerTo(pointer);
  table.Frames();
}

TEST(WhiteBallLauncherAI, FirstAimStartsAtTheOriginAndFollowsThePointersDisplacementOnBothAxes) {
  ShotTable table(2.0f);
  EXPECT_FALSE(table.ghost->ActiveSelf());
  StartAim(table, {2, 0, 1});
  table.Frames();
  ExpectNear(table.GhostCentre(), {0, kBallHeight, 0});
  EXPECT_TRUE(table.ghost->ActiveSelf());

  // Half a unit right and half a unit down the table: with speed 2 both become a whole unit.
  DragTo(table, {2.5f, 0, 0.5f});
  ExpectNear(table.GhostCentre(), {1, kBallHeight, -1});
  ExpectNear(table.marker->GetTransform().Position(), {1, kBallHeight, -1});
  const Vec3 cueBall = table.whiteBall->GetTransform().Position();
  ExpectNear(table.GuideLine().GetPosition(0), cueBall);
  ExpectNear(table.GuideLine().GetPosition(1), {1, kBallHeight, -1});
  EXPECT_NEAR(table.launcher->angle, shot::AimGeometry::HeadingDegrees(cueBall, {1, kBallHeight, -1}), 1e-3f);
  ExpectNear(table.cue->GetTransform().Position(), cueBall);
}

TEST(WhiteBallLauncherAI, PastACushionTheAimStopsOnThatAxisAndFollowsTheOther) {
  ShotTable table;
  StartAim(table, {0, 0, 0});
  DragTo(table, {20, 0, 1});
  EXPECT_FLOAT_EQ(table.GhostCentre().x, table.launcher->tableXRight);
  EXPECT_NEAR(table.GhostCentre().z, 1.0f, 1e-4f);
  DragTo(table, {20, 0, -30});
  EXPECT_FLOAT_EQ(table.GhostCentre().z, table.launcher->tableYDown);
}

TEST(WhiteBallLauncherAI, ReleasingFreezesTheAimAndTheNextPressContinuesFromIt) {
  ShotTable table;
  StartAim(table, {0, 0, 0});
  DragTo(table, {1, 0, 1});
  table.launcher->DisableAim();
  DragTo(table, {-3, 0, -2});
  ExpectNear(table.GhostCentre(), {1, kBallHeight, 1});
  StartAim(table, {-3, 0, -2});
  DragTo(table, {-2.5f, 0, -2});
  ExpectNear(table.GhostCentre(), {1.5f, kBallHeight, 1});
}

TEST(WhiteBallLauncherAI, SnappedGhostOrbitsTheBallAndLeavesAfterSixUnitsOfTravel) {
  ShotTable table(2.0f);
  StartAim(table, {0, 0, 0});
  DragTo(table, {0.65f, 0, 0});  // the ghost at (1.3, h, 0)
  table.launcher->SetCircle({1, kBallHeight, 0}, 0.3f);
  table.launcher->snappedOnBall = true;
  EXPECT_NEAR(table.launcher->circleAngle, 0.0f, 1e-3f);

  DragTo(table, {0.9f, 0, 0});  // 0.5 scaled units towards +x: five degrees round
  EXPECT_NEAR(table.launcher->circleAngle, 5.0f, 1e-3f);
  ExpectNear(table.GhostCentre(), {1 + 0.3f * 0.99619f, kBallHeight, 0.3f * 0.08716f});

  DragTo(table, {0.9f, 0, 2.0f});  // 4 scaled units along z: still within six of the start
  EXPECT_TRUE(table.launcher->snappedOnBall);
  DragTo(table, {0.9f, 0, 3.2f});  // now 6.5 from where the snap began
  EXPECT_FALSE(table.launcher->snappedOnBall);
  const Vec3 left = table.GhostCentre();
  DragTo(table, {1.4f, 0, 3.2f});
  ExpectNear(table.GhostCentre(), left + Vec3(1, 0, 0));
}

TEST(WhiteBallLauncherAI, OnTheContactCircleTheAimMayLeaveTheTable) {
  ShotTable table;
  StartAim(table, {0, 0, 0});
  DragTo(table, {20, 0, 0});
  const float right = table.launcher->tableXRight;
  table.launcher->SetCircle({right, kBallHeight, 0}, 0.3f);
  table.launcher->snappedOnBall = true;
  DragTo(table, {20.01f, 0, 0});
  EXPECT_GT(table.GhostCentre().x, right + 0.29f);
}

TEST(WhiteBallLauncherAI, GhostOnAnObjectBallDrawsBothPredictionLinesAndClearsThemWhenItLeaves) {
  ShotTable table;
  platform::GameObject& red = table.AddBall("Red", BallColor::red, BallKind::solid, {1, kBallHeight, 0});
  StartAim(table, {0, 0, 0});
  DragTo(table, {0.72f, 0, 0.1f});
  table.Frames();
  const Vec3 ghost = table.GhostCentre();
  const Vec3 aim = table.launcher->CalculateVelocity(1.0f);
  const shot::ContactPrediction expected = shot::ContactPrediction::Predict({aim.x, aim.z}, {ghost.x, ghost.z}, {1, 0});
  platform::LineRenderer& redLine = *red.GetComponent<platform::LineRenderer>();
  ExpectNear(table.GhostLine().GetPosition(0), {ghost.x, 1, ghost.z});
  ExpectNear(table.GhostLine().GetPosition(1), {ghost.x + expected.cueBall.x, 1, ghost.z + expected.cueBall.y});
  ExpectNear(redLine.GetPosition(0), {1, 1, 0});
  ExpectNear(redLine.GetPosition(1), {1 + expected.objectBall.x, 1, expected.objectBall.y});
  EXPECT_GT(glm::length(expected.objectBall), 0.9f);  // nearly full: a long object-ball line

  DragTo(table, {-1, 0, 2});
  table.Frames();
  EXPECT_EQ(redLine.GetPosition(1), Vec3(0.0f));
  EXPECT_EQ(table.GhostLine().GetPosition(1), Vec3(0.0f));
}

TEST(WhiteBallLauncherAI, GhostBeyondTheBallReleasesTheSnap) {
  ShotTable table;
  table.AddBall("Red", BallColor::red, BallKind::solid, {1, kBallHeight, 0});
  StartAim(table, {0, 0, 0});
  DragTo(table, {1.25f, 0, 0});
  table.launcher->snappedOnBall = true;
  table.Frames(2);
  EXPECT_FALSE(table.launcher->snappedOnBall);
}

class LaunchTest : public ::testing::Test {
 protected:
  LaunchTest() {
    auto& manager = table.app.GetScene().CreateObject("Manager").AddComponent<offline::GameManagerAI>();
    manager.SetEnabled(false);
    human = &table.AddSeat(1, true, true);
    computer = &table.AddSeat(2, false, false);
    red = &table.AddBall("Red", BallColor::red, BallKind::solid, {1, kBallHeight, 0});
    StartAim(table, {0, 0, 0});
    DragTo(table, {0.72f, 0, 0});
    table.Frames();
  }

  ShotTable table;
  offline::PlayerAI* human = nullptr;
  offline::PlayerAI* computer = nullptr;
  platform::GameObject* red = nullptr;
};

TEST_F(LaunchTest, HumanShotLeavesTowardsTheGhostAndClearsTheAim) {
  ASSERT_NE(red->GetComponent<platform::LineRenderer>()->GetPosition(1), Vec3(0.0f));
  const Vec3 cueBall = table.whiteBall->GetTransform().Position();
  const Vec3 towards = platform::SafeNormalize(table.GhostCentre() - cueBall);
  table.launcher->snappedOnBall = true;
  table.launcher->Launch(15.0f);

  const Vec3 v = table.CueBody().Velocity();
  EXPECT_NEAR(v.x, towards.x * 15.0f, 1e-3f);
  EXPECT_NEAR(v.z, towards.z * 15.0f, 1e-3f);
  EXPECT_TRUE(human->launched);
  EXPECT_FALSE(computer->launched);
  EXPECT_FALSE(table.launcher->aim);
  EXPECT_FALSE(table.launcher->mouseDown);
  EXPECT_FALSE(table.launcher->snappedOnBall);
  EXPECT_EQ(table.GuideLine().GetPosition(0), Vec3(0.0f));
  EXPECT_EQ(table.GuideLine().GetPosition(1), Vec3(0.0f));
  EXPECT_EQ(table.GhostLine().GetPosition(1), Vec3(0.0f));
  EXPECT_EQ(red->GetComponent<platform::LineRenderer>()->GetPosition(1), Vec3(0.0f));
  EXPECT_FALSE(table.ghost->ActiveSelf());
  EXPECT_EQ(table.GhostCentre(), Vec3(0.0f));
  EXPECT_EQ(table.PlayCount("CueStrike"), 1);
}

TEST_F(LaunchTest, ZeroPowerStillCountsAsAShot) {
  table.launcher->Launch(0.0f);
  EXPECT_EQ(table.CueBody().Velocity().x, 0.0f);
  EXPECT_EQ(table.CueBody().Velocity().z, 0.0f);
  EXPECT_TRUE(human->launched);
}

TEST_F(LaunchTest, ComputerShotTakesTheVelocityAsGivenAndLeavesTheAimAlone) {
  table.State().turn = 2;
  const Vec3 guideEnd = table.GuideLine().GetPosition(1);
  table.launcher->LaunchAI({26.25f, 0, 0});
  EXPECT_EQ(table.CueBody().Velocity(), Vec3(26.25f, 0, 0));
  EXPECT_TRUE(computer->launched);
  EXPECT_FALSE(human->launched);
  EXPECT_TRUE(table.launcher->aim);
  EXPECT_EQ(table.GuideLine().GetPosition(1), guideEnd);
  EXPECT_TRUE(table.ghost->ActiveSelf());
  EXPECT_EQ(table.PlayCount("CueStrike"), 1);
}

class BallInHandTest : public ::testing::Test {
 protected:
  BallInHandTest() {
    human = &table.AddSeat(1, true, true);
    table.AddSeat(2, false, false);
  }
  Vec3 CueBall() { return table.whiteBall->GetTransform().Position(); }
  platform::BoxCollider& GrabArea() { return *table.whiteBall->GetComponent<platform::BoxCollider>(); }

  ShotTable table;
  offline::PlayerAI* human = nullptr;
};

TEST_F(BallInHandTest, CarriedBallFollowsThePointerInsideTheBoundsAndMayOverlapABall) {
  table.State().ballInHand = true;
  table.Frames();
  EXPECT_TRUE(table.arrows->Enabled());
  EXPECT_TRUE(GrabArea().Enabled());

  table.Press(CueBall());
  table.Frames();
  EXPECT_TRUE(table.launcher->freeBall);
  DragTo(table, {30, 0, 1});
  ExpectNear(CueBall(), {table.launcher->tableXRight, kBallHeight, 1});
  EXPECT_FALSE(table.ghost->ActiveSelf());

  table.AddBall("Red", BallColor::red, BallKind::solid, {2, kBallHeight, 0.5f});
  DragTo(table, {2.05f, 0, 0.5f});
  table.Release({2.05f, 0, 0.5f});
  table.Frames();
  EXPECT_FALSE(table.launcher->freeBall);
  ExpectNear(CueBall(), {2.05f, kBallHeight, 0.5f}, 0.02f);

  table.State().ballInHand = false;
  table.Frames();
  EXPECT_FALSE(table.arrows->Enabled());
  EXPECT_FALSE(GrabArea().Enabled());
}

TEST_F(BallInHandTest, APressOnTheClothInsteadAimsFromWhereTheBallLies) {
  table.app.GetScene().Find("Table")->AddComponent<offline::TableAI>();
  table.State().ballInHand = true;
  table.Press(CueBall());
  table.Frames();
  DragTo(table, {1, 0, 2});
  table.Release({1, 0, 2});
  table.Frames();
  table.Press({0, 0, -2});
  table.Frames();
  DragTo(table, {0.5f, 0, -2});
  EXPECT_TRUE(table.launcher->aim);
  EXPECT_FALSE(table.launcher->freeBall);
  ExpectNear(CueBall(), {1, kBallHeight, 2});
  ExpectNear(table.GuideLine().GetPosition(0), {1, kBallHeight, 2});
}

TEST_F(BallInHandTest, WithoutBallInHandAPressOnTheCueBallChangesNothing) {
  const Vec3 before = CueBall();
  table.Press(before);
  table.Frames();
  DragTo(table, {2, 0, 2});
  table.Release({2, 0, 2});
  table.Frames();
  EXPECT_FALSE(table.launcher->freeBall);
  ExpectNear(CueBall(), before);
}

TEST_F(BallInHandTest, RespottedBallHoversWhileCarriedAndDropsWhenAimingStarts) {
  table.State().ballInHand = true;
  const Vec3 respot = CueBall() + Vec3(0, 0.5f, 0);
  table.whiteBall->GetTransform().SetPosition(respot);
  table.CueBody().SetKinematic(true);
  table.Frames();
  EXPECT_TRUE(table.CueBody().IsKinematic());
  table.Press(respot);
  table.Frames();
  DragTo(table, {-1, 0, 1});
  EXPECT_TRUE(table.CueBody().IsKinematic());
  EXPECT_NEAR(CueBall().y, respot.y, 1e-4f);
  table.Release({-1, 0, 1});
  table.Frames();

  StartAim(table, {0, 0, 0});
  table.Frames();
  EXPECT_FALSE(table.CueBody().IsKinematic());
}

TEST_F(BallInHandTest, WithoutBallInHandTheBodyIsMadeDynamicAgain) {
  table.CueBody().SetKinematic(true);
  table.Frames();
  EXPECT_FALSE(table.CueBody().IsKinematic());
}

}  // namespace

namespace {

TEST(PressThrough, APressOnTheGhostBallOrTheGuideLineReachesTheCloth) {
  ShotTable table;
  table.AddSeat(1, true, true);
  table.app.GetScene().Find("Table")->AddComponent<offline::TableAI>();
  table.Press({0, 0, -2});
  table.Frames();
  DragTo(table, {1, 0, -2});
  table.Release({1, 0, -2});
  table.Frames();
  ASSERT_FALSE(table.launcher->aim);
  ExpectNear(table.GhostCentre(), {1, kBallHeight, 0});

  table.Press({1.1f, 0, 0.05f});  // on the ghost ball, beyond the end of the guide line
  table.Frames();
  EXPECT_TRUE(table.launcher->aim);
  DragTo(table, {1.6f, 0, 0.05f});
  ExpectNear(table.GhostCentre(), {1.5f, kBallHeight, 0});
  table.Release({1.6f, 0, 0.05f});
  table.Frames();
  EXPECT_FALSE(table.launcher->aim);

  table.Press({-1, 0, 0});  // on the guide line
  table.Frames();
  EXPECT_TRUE(table.launcher->aim);
}

}  // namespace
