/*
 * Tests aiming, launching and placing the cue ball on the small shot table. Pointer moves go in as
 * world points, a frame lets the launcher work out its angle, ghost, guide line and prediction
 * lines, and the tests read these back, in places against SweptAim and ContactPrediction.
 * EnableAim() has to come before a drag can turn the cue, and after DisableAim() the aim stays
 * frozen. LaunchTest starts with an aim at a red already on, BallInHandTest with two seats and no
 * aim.
 */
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
#include "shot/WhiteBallOutline.hpp"

namespace {

using match::BallColor;
using match::BallKind;
using platform::Vec3;
using shot_testing::kBallHeight;
using shot_testing::ShotTable;

// Compares axis by axis, so a failure names the one that is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Starts aiming the way the table does when the pointer goes down on the cloth.
void StartAim(ShotTable& table, Vec3 pointer) {
  // The pointer is in its new place for a frame before aiming begins. Callers run another frame
  // before they read the aim.
  table.PointerTo(pointer);
  table.Frames();
  table.launcher->EnableAim();
}

void DragTo(ShotTable& table, Vec3 pointer) {
  table.PointerTo(pointer);
  table.Frames();
}

Vec3 Flat3(Vec3 v) { return {v.x, 0.0f, v.z}; }

Vec3 CueBallOf(ShotTable& table) { return table.whiteBall->GetTransform().Position(); }

float HeadingTo(ShotTable& table, Vec3 point) { return shot::AimGeometry::HeadingDegrees(CueBallOf(table), point); }

TEST(WhiteBallLauncherAI, TheAimPointsAtTheFingerAndTheGhostSitsAtTheFirstCushionTheCueBallMeets) {
  ShotTable table;
  EXPECT_FALSE(table.ghost->ActiveSelf());
  const Vec3 finger{0.0f, 0.0f, 1.0f};
  StartAim(table, finger);
  table.Frames();
  EXPECT_TRUE(table.ghost->ActiveSelf());
  EXPECT_NEAR(table.launcher->angle, HeadingTo(table, finger), 1e-3f);
  // The launcher's table limits are for the ball's centre, so the ghost's centre reaches tableYUp
  // itself with no radius taken off.
  EXPECT_NEAR(table.GhostCentre().z, table.launcher->tableYUp, 1e-3f) << "on to the cushion, past the finger";
  EXPECT_NEAR(HeadingTo(table, table.GhostCentre()), HeadingTo(table, finger), 1e-3f);
  ExpectNear(table.marker->GetTransform().Position(), table.GhostCentre());
  ExpectNear(table.GuideLine().GetPosition(0), CueBallOf(table));
  ExpectNear(table.GuideLine().GetPosition(1), table.GhostCentre());
  ExpectNear(table.cue->GetTransform().Position(), CueBallOf(table));

  // The same finger movement turns the aim less the farther the finger is from the cue ball.
  const float near = table.launcher->angle;
  DragTo(table, finger + Vec3(0.1f, 0.0f, 0.0f));
  const float nearTurn = std::abs(table.launcher->angle - near);
  // This long move only brings the finger to the far spot; the 0.1 step after it is the one
  // compared with the first.
  DragTo(table, {3.0f, 0.0f, 1.0f});
  const float far = table.launcher->angle;
  DragTo(table, {3.1f, 0.0f, 1.0f});
  EXPECT_LT(std::abs(table.launcher->angle - far), 0.5f * nearTurn);
}

TEST(WhiteBallLauncherAI, ReleasingFreezesTheAimAndTheNextPressAimsAtItsOwnFinger) {
  ShotTable table;
  StartAim(table, {0, 0, 1});
  table.launcher->DisableAim();
  const Vec3 frozen = table.GhostCentre();
  // With the aim off the pointer may go anywhere: frames still run but must not move the ghost.
  DragTo(table, {-3, 0, -2});
  ExpectNear(table.GhostCentre(), frozen);
  StartAim(table, {0, 0, -1});
  table.Frames();
  EXPECT_NEAR(table.launcher->angle, HeadingTo(table, {0, 0, -1}), 1e-3f);
  // A finger on the cue ball itself points nowhere: the aim stays as it was.
  const float before = table.launcher->angle;
  // 0.05 from the centre is well inside the ball's radius of 0.15.
  DragTo(table, CueBallOf(table) + Vec3(0.05f, 0.0f, 0.0f));
  EXPECT_NEAR(table.launcher->angle, before, 1e-3f);
}

TEST(WhiteBallLauncherAI, NearAFullHitTheSnapHoldsTheGhostOnTheContactCircleWhereTheFingerIs) {
  ShotTable table;
  const Vec3 red{0.0f, kBallHeight, 0.0f};
  table.AddBall("Red", BallColor::red, BallKind::solid, red);
  const float contact = 0.3f;
  const Vec3 fullHit = red - Vec3(contact, 0.0f, 0.0f);
  // A finger just inside the contact circle, a little to the side: the ghost goes to the nearest
  // point of the circle, not along the line through the finger (which would cut it thinner).
  const Vec3 finger = fullHit + Vec3(0.06f, 0.0f, 0.12f);
  StartAim(table, finger);
  table.Frames();
  ASSERT_TRUE(table.launcher->snappedOnBall);
  ExpectNear(table.launcher->K, red);
  // The finger is at (-0.24, 0.12) from the red, about 0.268 away; pushed out to 0.3, the ghost
  // lands near (-0.268, 0.134).
  const Vec3 nearest = red + platform::SafeNormalize(Flat3(finger - red)) * contact;
  ExpectNear(table.GhostCentre(), nearest, 2e-3f);
  // circleAngle is measured at the red, from its centre to the ghost, whereas angle is measured at
  // the cue ball.
  EXPECT_NEAR(table.launcher->circleAngle, shot::AimGeometry::HeadingDegrees(red, nearest), 0.5f);

  // More than a ball's width from the full-hit spot the aim follows the finger alone.
  const Vec3 away = fullHit + Vec3(-0.1f, 0.0f, 0.4f);
  // 0.1 back and 0.4 aside is about 0.412 from the full-hit spot, beyond a ball's width of 0.3.
  DragTo(table, away);
  EXPECT_NEAR(table.launcher->angle, HeadingTo(table, away), 1e-3f);
}

TEST(WhiteBallLauncherAI, TheGuideLineEndsAtTheFirstBallTheSweptCueBallMeetsAndABlockedBallNeverTakesTheGhost) {
  ShotTable table;
  // The 10 lies 0.2 off the line to the 8: a thin line would pass it, the cue ball does not.
  table.AddBall("Ten", BallColor::blue, BallKind::stripe, {-1.0f, kBallHeight, 0.2f});
  table.AddBall("Eight", BallColor::black, BallKind::solid, {1.0f, kBallHeight, 0});
  const Vec3 cueBall = table.whiteBall->GetTransform().Position();
  StartAim(table, {0, 0, 0});
  // The finger is now past both balls, so its place alone cannot tell which of them is met first.
  DragTo(table, {2.0f, 0, 0});
  ASSERT_TRUE(table.launcher->snappedOnBall);
  ExpectNear(table.launcher->K, {-1.0f, kBallHeight, 0.2f});
  // On a path along z = 0 the balls touch sqrt(0.3 * 0.3 - 0.2 * 0.2) = 0.224 before the 10's own
  // x, near x = -1.22.
  EXPECT_LT(table.GuideLine().GetPosition(1).x, -1.0f);
  EXPECT_NEAR(glm::length(table.GhostCentre() - Vec3(-1.0f, kBallHeight, 0.2f)), 0.3f, 1e-3f);
  // Turning round the 10 and on past it: whenever the ghost is snapped, the cue ball's swept path
  // meets that ball first, right where the ghost sits; the 8 behind the 10 never takes it.
  for (int i = 1; i <= 80; ++i) {
    DragTo(table, {2.0f, 0, -0.1f * static_cast<float>(i)});
    // Without a snap there is no held ball to compare the sweep with.
    if (!table.launcher->snappedOnBall) continue;
    // hit.ball is an index into this list, so the same list has to serve the sweep and the lookup
    // after it.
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

TEST(WhiteBallLauncherAI, TheSnappedBallGetsPredictionLinesAQuarterOfTheTableLongOrToTheCushion) {
  ShotTable table;
  platform::GameObject& red = table.AddBall("Red", BallColor::red, BallKind::solid, {1, kBallHeight, 0});
  StartAim(table, {0, 0, 0});
  // About 0.297 from the red's centre, just inside the contact circle and a little to the side, so
  // the ghost snaps slightly off the full hit.
  DragTo(table, {0.72f, 0, 0.1f});
  table.Frames();
  ASSERT_TRUE(table.launcher->snappedOnBall);
  const Vec3 ghost = table.GhostCentre();
  const Vec3 aim = table.launcher->CalculateVelocity(1.0f);
  const shot::ContactPrediction expected = shot::ContactPrediction::Predict({aim.x, aim.z}, {ghost.x, ghost.z}, {1, 0});
  platform::LineRenderer& redLine = *red.GetComponent<platform::LineRenderer>();
  // The limits bound the ball's centre, so a ball's width of 0.3 is added back to get the cloth's
  // length before it is quartered.
  const float quarter = (table.launcher->tableXRight - table.launcher->tableXLeft + 0.3f) / 4.0f;
  ExpectNear(redLine.GetPosition(0), {1, 1, 0});
  const Vec3 objectLine = redLine.GetPosition(1) - redLine.GetPosition(0);
  EXPECT_NEAR(glm::length(objectLine), quarter, 1e-3f) << "a long way short of the far cushion";
  // A projection on a unit vector reaches the line's whole length only when both point the same
  // way, so this bound checks the direction.
  EXPECT_GT(glm::dot(platform::Vec2(objectLine.x, objectLine.z), platform::SafeNormalize(expected.objectBall)),
            quarter - 1e-3f);
  // The cue ball's path (a medium shot, rolling by the contact, so it bends forward) runs a
  // quarter of the table as well, with no cushion in reach.
  const std::vector<Vec3>& cuePath = table.GhostLine().Positions();
  float travelled = 0.0f;
  // The path bends, so its length is the sum of its stretches, not the distance between its ends.
  for (std::size_t i = 1; i < cuePath.size(); ++i) travelled += glm::length(cuePath[i] - cuePath[i - 1]);
  EXPECT_NEAR(travelled, quarter, shot::WhiteBallOutline::kPathSpacing);
  EXPECT_LT(cuePath.back().z, table.launcher->tableYUp - 0.1f);
  EXPECT_GT(cuePath.back().z, table.launcher->tableYDown + 0.1f);

  // Well away from the red the snap is let go, and both lines must collapse to zero rather than
  // stay where they were.
  DragTo(table, {-1, 0, 2});
  table.Frames();
  EXPECT_EQ(redLine.GetPosition(1), Vec3(0.0f));
  EXPECT_EQ(table.GhostLine().GetPosition(1), Vec3(0.0f));
}

TEST(WhiteBallLauncherAI, EveryPredictionLineStopsAtTheFirstBallInItsWay) {
  ShotTable table;
  platform::GameObject& red = table.AddBall("Red", BallColor::red, BallKind::solid, {1, kBallHeight, 0});
  // A full hit sends the red along +x, into the blue; a cut sends the cue ball off along its
  // tangent, into the green.
  table.AddBall("Blue", BallColor::blue, BallKind::solid, {2.5f, kBallHeight, 0.05f});
  StartAim(table, {0.7f, 0, 0});
  table.Frames(2);
  ASSERT_TRUE(table.launcher->snappedOnBall);
  platform::LineRenderer& redLine = *red.GetComponent<platform::LineRenderer>();
  // The red stops sqrt(0.3 * 0.3 - 0.05 * 0.05) = 0.296 short of the blue, at about x = 2.204,
  // between the limits of 2.19 and 2.21.
  EXPECT_LT(redLine.GetPosition(1).x, 2.5f - 0.29f) << "not through the blue";
  EXPECT_GT(redLine.GetPosition(1).x, 2.5f - 0.31f) << "but up to it";

  // Still inside the contact circle, about 0.292 from the red, but far enough to the side to give
  // the cue ball a line of its own.
  const Vec3 cut{0.75f, 0, 0.15f};
  DragTo(table, cut);
  table.Frames();
  const Vec3 ghost = table.GhostCentre();
  const Vec3 cueLine = table.GhostLine().GetPosition(1) - table.GhostLine().GetPosition(0);
  // Placed from the line just drawn, 0.8 along it, so the cue ball should meet it a ball's width
  // earlier, at 0.5.
  const Vec3 green = table.GhostLine().GetPosition(0) + platform::SafeNormalize(cueLine) * 0.8f;
  table.AddBall("Green", BallColor::green, BallKind::solid, {green.x, kBallHeight, green.z});
  table.Frames(2);
  const Vec3 stopped = table.GhostLine().GetPosition(1) - table.GhostLine().GetPosition(0);
  EXPECT_NEAR(glm::length(stopped), 0.8f - 0.3f, 0.02f) << "the cue ball's line ends where it would meet the green";
  // The green stands beyond the contact with the red, so it shortens the line but must leave the
  // ghost alone.
  ExpectNear(table.GhostCentre(), ghost);
}

// Each test begins with the aim still on and the finger 0.02 from the red's full-hit spot, just
// inside the contact circle. The manager is in the scene but disabled, and seat 1 has the turn;
// tests that shoot for the computer hand the turn to seat 2 themselves.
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
  // The red must have a line to begin with, or finding it at zero after the launch would show
  // nothing.
  ASSERT_NE(red->GetComponent<platform::LineRenderer>()->GetPosition(1), Vec3(0.0f));
  // Taken before the launch, which sets the ghost's position back to zero.
  const Vec3 cueBall = table.whiteBall->GetTransform().Position();
  const Vec3 towards = platform::SafeNormalize(table.GhostCentre() - cueBall);
  // Set by hand, so that the false expected afterwards has to come from Launch().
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
  // The flag, not the ball's motion, records the shot, so a strike without power still uses it up.
  EXPECT_TRUE(human->launched);
}

TEST_F(LaunchTest, ComputerShotTakesTheVelocityAsGivenAndLeavesTheAimAlone) {
  table.State().turn = 2;
  const Vec3 guideEnd = table.GuideLine().GetPosition(1);
  // Heading 0 runs along +x, so the whole speed is expected in x, whatever the human's aim was.
  table.launcher->LaunchAI({.heading = 0.0, .speed = 26.25});
  EXPECT_EQ(table.CueBody().Velocity(), Vec3(26.25f, 0, 0));
  EXPECT_TRUE(computer->launched);
  EXPECT_FALSE(human->launched);
  // The fixture's aim is still on, with its ghost and guide line; a human shot would have cleared
  // all three.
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
    // The recorder may hold other clips too; the strikes are picked out by name and stay in the
    // order they were played.
    if (play.clip == "CueStrike") volumes.push_back(play.volume);
  }
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_LT(volumes[0], volumes[1]);
  EXPECT_LT(volumes[1], volumes[2]);
  // The volume grows with the square root of the speed, so four times the speed doubles it.
  EXPECT_FLOAT_EQ(volumes[2] / volumes[1], std::sqrt(static_cast<float>(platform::Shot::kMaxSpeed / 26.25)));
}

// No aim is started here. The tests set ballInHand as they need it and mostly carry the ball with
// real presses, while the human seat has the turn.
class BallInHandTest : public ::testing::Test {
 protected:
  BallInHandTest() {
    human = &table.AddSeat(1, true, true);
    table.AddSeat(2, false, false);
  }
  Vec3 CueBall() { return table.whiteBall->GetTransform().Position(); }
  // The box on the cue ball is expected to be on while the ball is in hand and off again
  // afterwards.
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
  // The carried centre is held at the table limit, and it keeps the ball's height although the
  // pointer is at 0.
  ExpectNear(CueBall(), {table.launcher->tableXRight, kBallHeight, 1});
  EXPECT_FALSE(table.ghost->ActiveSelf());

  table.AddBall("Red", BallColor::red, BallKind::solid, {2, kBallHeight, 0.5f});
  // This stop gives the launcher a free spot to go back to: the next move is a single jump, with
  // no frame at a place in between.
  DragTo(table, {1.0f, 0, 0.5f});
  // The centres are 0.05 apart, far less than the 0.3 two balls need.
  DragTo(table, {2.05f, 0, 0.5f});
  EXPECT_TRUE(table.launcher->DropRefused()) << "amber arrows over the ball";
  EXPECT_EQ(table.arrows->color.g, offline::WhiteBallLauncherAI::kRefusedColor.g);
  EXPECT_LT(table.arrows->color.b, 0.3f) << "not the white of a free place";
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
  // The refusal colour may outlast the drop, so white is only expected after these frames.
  table.Frames(70);
  EXPECT_GT(table.arrows->color.g, 0.9f) << "white again once the refusal has been seen";

  table.State().ballInHand = false;
  table.Frames();
  EXPECT_FALSE(table.arrows->Enabled());
  EXPECT_FALSE(GrabArea().Enabled());
}

TEST_F(BallInHandTest, APressOnTheClothInsteadAimsFromWhereTheBallLies) {
  // TableAI is added so that a press on the cloth starts an aim, instead of the test calling
  // EnableAim() itself.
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
  // The second drag went to (0.5, -2); the ball still lying at (1, 2) shows that it turned the aim
  // and did not carry the ball.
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
  // Half a unit above its place and kinematic, so gravity cannot pull the ball down while it waits
  // or is carried.
  const Vec3 respot = CueBall() + Vec3(0, 0.5f, 0);
  table.whiteBall->GetTransform().SetPosition(respot);
  table.CueBody().SetKinematic(true);
  table.Frames();
  EXPECT_TRUE(table.CueBody().IsKinematic());
  table.Press(respot);
  table.Frames();
  DragTo(table, {-1, 0, 1});
  EXPECT_TRUE(table.CueBody().IsKinematic());
  // Carrying keeps the height the ball had when it was picked up, not the resting height on the
  // cloth.
  EXPECT_NEAR(CueBall().y, respot.y, 1e-4f);
  table.Release({-1, 0, 1});
  table.Frames();

  // Releasing the ball is not what the test takes as the end of hovering; the start of an aim is,
  // since a shot needs a dynamic body.
  StartAim(table, {0, 0, 0});
  table.Frames();
  EXPECT_FALSE(table.CueBody().IsKinematic());
}

// One frame without ball in hand is enough to undo the kinematic state, which would otherwise keep
// a strike from moving the ball.
TEST_F(BallInHandTest, WithoutBallInHandTheBodyIsMadeDynamicAgain) {
  table.CueBody().SetKinematic(true);
  table.Frames();
  EXPECT_FALSE(table.CueBody().IsKinematic());
}

}  // namespace

namespace {

// The ghost and the guide line's box lie over the cloth. If either kept the press to itself, no
// new aim could be started on top of the old one.
TEST(PressThrough, APressOnTheGhostBallOrTheGuideLineReachesTheCloth) {
  ShotTable table;
  table.AddSeat(1, true, true);
  table.app.GetScene().Find("Table")->AddComponent<offline::TableAI>();
  table.Press({0, 0, -2});
  table.Frames();
  DragTo(table, {1, 0, -2});
  table.Release({1, 0, -2});
  table.Frames();
  // The aim has to be off here, or finding it on after the next press would show nothing.
  ASSERT_FALSE(table.launcher->aim);
  // Both points are read before the next press, as a new aim moves the ghost and the line.
  const Vec3 ghost = table.GhostCentre();
  const Vec3 guideMiddle = (table.GuideLine().GetPosition(0) + ghost) * 0.5f;

  table.Press(ghost + Vec3(0.05f, 0, 0.05f));  // on the ghost ball
  table.Frames();
  EXPECT_TRUE(table.launcher->aim);
  table.Release(ghost + Vec3(0.05f, 0, 0.05f));
  table.Frames();
  EXPECT_FALSE(table.launcher->aim);

  table.Press(guideMiddle);  // on the guide line
  table.Frames();
  EXPECT_TRUE(table.launcher->aim);
}

}  // namespace
