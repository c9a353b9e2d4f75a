#include <gtest/gtest.h>

#include "offline/GameManagerAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/TableAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/App.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "shot/AimGeometry.hpp"
#include "shot/ContactPrediction.hpp"
#include "shot/ShotTable.hpp"
#include "shot/SweptAim.hpp"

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

// Drags in small steps, as a finger does.
void DragInSteps(ShotTable& table, Vec3 from, Vec3 to, int steps = 20) {
  for (int i = 1; i <= steps; ++i) DragTo(table, from + (to - from) * (static_cast<float>(i) / steps));
}

TEST(WhiteBallLauncherAI, ADragOntoABallStopsTheGhostAtTheContactWhereASidewaysDragTurnsItAndAwayLetsGo) {
  ShotTable table(2.0f);
  table.AddBall("Red", BallColor::red, BallKind::solid, {1, kBallHeight, 0});
  StartAim(table, {0, 0, 0});
  DragTo(table, {0.65f, 0, 0});  // the drag would put the ghost at (1.3, h, 0), inside the red
  ASSERT_TRUE(table.launcher->snappedOnBall);
  ExpectNear(table.GhostCentre(), {0.7f, kBallHeight, 0});
  EXPECT_NEAR(table.launcher->circleAngle, 180.0f, 1e-3f);
  ExpectNear(table.GuideLine().GetPosition(1), {0.7f, kBallHeight, 0});

  // 0.25 units sideways (0.5 scaled) along the contact circle's tangent: five degrees round.
  DragTo(table, {0.65f, 0, -0.25f});
  EXPECT_NEAR(table.launcher->circleAngle, 185.0f, 1e-3f);
  ExpectNear(table.GhostCentre(), {1 - 0.3f * 0.99619f, kBallHeight, -0.3f * 0.08716f});

  // A long sideways drag only turns it further; a short pull straight back does not let go.
  DragInSteps(table, {0.65f, 0, -0.25f}, {0.65f, 0, -1.5f});
  EXPECT_TRUE(table.launcher->snappedOnBall);
  const float turned = table.launcher->circleAngle;
  EXPECT_GT(turned, 195.0f);
  const Vec3 away = platform::SafeNormalize(table.GhostCentre() - table.launcher->K);
  const Vec3 pulled = Vec3(0.65f, 0, -1.5f) + away * 0.2f;
  DragInSteps(table, {0.65f, 0, -1.5f}, pulled, 4);
  EXPECT_TRUE(table.launcher->snappedOnBall) << "less than a ball's width";
  // Straight away by more than a ball's width lets go, and the ghost sits clear of the ball.
  DragInSteps(table, pulled, pulled + away * 0.2f, 4);
  EXPECT_FALSE(table.launcher->snappedOnBall);
  EXPECT_GT(glm::length(table.GhostCentre() - Vec3(1, kBallHeight, 0)), 0.3f);
}

TEST(WhiteBallLauncherAI, TheGuideLineEndsAtTheFirstBallTheSweptCueBallMeetsAndABlockedBallNeverTakesTheGhost) {
  ShotTable table;
  // The 10 lies 0.2 off the line to the 8: a thin line would pass it, the cue ball does not.
  table.AddBall("Ten", BallColor::blue, BallKind::stripe, {-1.0f, kBallHeight, 0.2f});
  table.AddBall("Eight", BallColor::black, BallKind::solid, {1.0f, kBallHeight, 0});
  const Vec3 cueBall = table.whiteBall->GetTransform().Position();
  StartAim(table, {0, 0, 0});
  DragTo(table, {2.0f, 0, 0});
  ASSERT_TRUE(table.launcher->snappedOnBall);
  ExpectNear(table.launcher->K, {-1.0f, kBallHeight, 0.2f});
  EXPECT_LT(table.GuideLine().GetPosition(1).x, -1.0f);
  EXPECT_NEAR(glm::length(table.GhostCentre() - Vec3(-1.0f, kBallHeight, 0.2f)), 0.3f, 1e-3f);
  // Turning round the 10 and on past it: whenever the ghost is snapped, the cue ball's swept path
  // meets that ball first, right where the ghost sits; the 8 behind the 10 never takes it.
  for (int i = 1; i <= 80; ++i) {
    DragTo(table, {2.0f, 0, -0.1f * static_cast<float>(i)});
    if (!table.launcher->snappedOnBall) continue;
    const std::vector<platform::Vec2> balls = table.launcher->OtherBallCentres();
    const Vec3 ghost = table.GhostCentre();
    const shot::SweptHit hit =
        shot::SweptAim::FirstHit({cueBall.x, cueBall.z}, {ghost.x - cueBall.x, ghost.z - cueBall.z},
                                 table.launcher->BallRadius(), balls, table.launcher->Bounds());
    ASSERT_EQ(hit.kind, shot::SweptHit::Kind::Ball) << "step " << i;
    EXPECT_NEAR(glm::length(balls[hit.ball] - platform::Vec2(table.launcher->K.x, table.launcher->K.z)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(hit.ghost - platform::Vec2(ghost.x, ghost.z)), 0.0f, 1e-3f) << "step " << i;
  }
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

TEST(WhiteBallLauncherAI, TheSnappedBallGetsPredictionLinesAQuarterOfTheTableLongOrToTheCushion) {
  ShotTable table;
  platform::GameObject& red = table.AddBall("Red", BallColor::red, BallKind::solid, {1, kBallHeight, 0});
  StartAim(table, {0, 0, 0});
  DragTo(table, {0.72f, 0, 0.1f});
  table.Frames();
  ASSERT_TRUE(table.launcher->snappedOnBall);
  const Vec3 ghost = table.GhostCentre();
  const Vec3 aim = table.launcher->CalculateVelocity(1.0f);
  const shot::ContactPrediction expected = shot::ContactPrediction::Predict({aim.x, aim.z}, {ghost.x, ghost.z}, {1, 0});
  platform::LineRenderer& redLine = *red.GetComponent<platform::LineRenderer>();
  const float quarter = (table.launcher->tableXRight - table.launcher->tableXLeft + 0.3f) / 4.0f;
  ExpectNear(redLine.GetPosition(0), {1, 1, 0});
  const Vec3 objectLine = redLine.GetPosition(1) - redLine.GetPosition(0);
  EXPECT_NEAR(glm::length(objectLine), quarter, 1e-3f) << "a long way short of the far cushion";
  EXPECT_GT(glm::dot(platform::Vec2(objectLine.x, objectLine.z), platform::SafeNormalize(expected.objectBall)),
            quarter - 1e-3f);
  const Vec3 cueLine = table.GhostLine().GetPosition(1) - table.GhostLine().GetPosition(0);
  const float toSideCushion =
      (cueLine.z > 0 ? table.launcher->tableYUp - ghost.z : ghost.z - table.launcher->tableYDown) /
      std::abs(platform::SafeNormalize(cueLine).z);
  EXPECT_NEAR(glm::length(cueLine), std::min(quarter, toSideCushion), 1e-3f);

  DragTo(table, {-1, 0, 2});
  table.Frames();
  EXPECT_EQ(redLine.GetPosition(1), Vec3(0.0f));
  EXPECT_EQ(table.GhostLine().GetPosition(1), Vec3(0.0f));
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
  table.launcher->LaunchAI({.heading = 0.0, .speed = 26.25});
  EXPECT_EQ(table.CueBody().Velocity(), Vec3(26.25f, 0, 0));
  EXPECT_TRUE(computer->launched);
  EXPECT_FALSE(human->launched);
  EXPECT_TRUE(table.launcher->aim);
  EXPECT_EQ(table.GuideLine().GetPosition(1), guideEnd);
  EXPECT_TRUE(table.ghost->ActiveSelf());
  EXPECT_EQ(table.PlayCount("CueStrike"), 1);
}

TEST_F(LaunchTest, AHarderStrikeSoundsLouderUpToABreaksFullVolume) {
  table.State().turn = 2;
  for (const double speed : {5.0, 26.25, platform::Shot::kMaxSpeed}) table.launcher->LaunchAI({.speed = speed});
  std::vector<float> volumes;
  for (const platform::PlayRecord& play : table.app.GetAudio().Recorder()->Plays()) {
    if (play.clip == "CueStrike") volumes.push_back(play.volume);
  }
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_LT(volumes[0], volumes[1]);
  EXPECT_LT(volumes[1], volumes[2]);
  EXPECT_FLOAT_EQ(volumes[2] / volumes[1], std::sqrt(static_cast<float>(platform::Shot::kMaxSpeed / 26.25)));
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

TEST_F(BallInHandTest, CarriedBallFollowsThePointerInsideTheBoundsAndADropOnABallIsRefused) {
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
  DragTo(table, {1.0f, 0, 0.5f});
  DragTo(table, {2.05f, 0, 0.5f});
  EXPECT_TRUE(table.launcher->DropRefused()) << "red arrows over the ball";
  EXPECT_GT(table.arrows->color.r, 0.9f);
  EXPECT_LT(table.arrows->color.g, 0.3f);
  table.Release({2.05f, 0, 0.5f});
  table.Frames();
  EXPECT_FALSE(table.launcher->freeBall);
  // Back where it last lay on free cloth.
  ExpectNear(CueBall(), {1.0f, kBallHeight, 0.5f}, 0.02f);
  EXPECT_TRUE(table.State().ballInHand) << "still in hand";

  table.Press(CueBall());
  table.Frames();
  DragTo(table, {1.5f, 0, 1.2f});
  table.Release({1.5f, 0, 1.2f});
  table.Frames();
  ExpectNear(CueBall(), {1.5f, kBallHeight, 1.2f}, 0.02f);
  table.Frames(70);
  EXPECT_GT(table.arrows->color.g, 0.9f) << "white again once the refusal has been seen";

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
