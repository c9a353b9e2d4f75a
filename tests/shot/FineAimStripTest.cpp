/*
 * Tests small corrections to an aim that is already set, first by turning it through the launcher
 * and then by dragging the on-screen strip. Each test shows a ghost ball, turns the aim, and
 * measures the heading from the cue ball to the ghost. Because that heading comes from the
 * positions on the table, it can be held against the angle the launcher stores. The later tests
 * cover when a turn must be ignored and how strip pixels become degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/WidgetBuilder.hpp"
#include "scenes/FineAimPiece.hpp"
#include "shot/AimGeometry.hpp"
#include "shot/FineAimStrip.hpp"
#include "shot/ShotTable.hpp"

namespace {

using platform::Vec2;
using platform::Vec3;
using shot::AimGeometry;
using shot_testing::kBallHeight;
using shot_testing::ShotTable;

// GoogleTest builds a new fixture, and with it a new table, for each test, so no aim carries over.
class FineAimTest : public ::testing::Test {
 protected:
  Vec3 CueBall() { return table.whiteBall->GetTransform().Position(); }
  float Heading() { return AimGeometry::HeadingDegrees(CueBall(), table.GhostCentre()); }
  // A finished drag: the ghost shown at `ghost`, the player's finger off the table.
  void AimAt(Vec3 ghost) {
    table.ghost->SetActive(true);
    table.ghost->GetTransform().SetPosition(ghost);
    // The frames come after the move, so that whatever updates per frame has seen the new ghost
    // before the test turns it.
    table.Frames();
  }

  ShotTable table;
};

TEST_F(FineAimTest, TurnsTheGhostAboutTheCueBallAndKeepsLineMarkerAndHeadingWithIt) {
  AimAt(CueBall() + Vec3(4.0f, 0.0f, 0.0f));
  table.launcher->TurnAim(0.25f);
  EXPECT_NEAR(Heading(), 0.25f, 1e-4f);
  EXPECT_NEAR(table.GhostCentre().x, table.launcher->tableXRight, 1e-3f) << "at the cushion the turned line meets";
  EXPECT_EQ(table.GuideLine().GetPosition(1), table.GhostCentre());
  EXPECT_EQ(table.marker->GetTransform().Position(), table.GhostCentre());
  EXPECT_NEAR(table.launcher->angle, 0.25f, 1e-4f);
  // Turns add up from the current aim: 0.25 - 0.75 = -0.5.
  table.launcher->TurnAim(-0.75f);
  EXPECT_NEAR(Heading(), -0.5f, 1e-4f);
}

TEST_F(FineAimTest, ASnappedGhostStaysOnTheContactCircleUntilTheLineMissesTheBall) {
  // Set 0.1 off the cue ball's axis, so the heading to the ball is about 1.9 degrees, not zero.
  const Vec3 objectBall = CueBall() + Vec3(3.0f, 0.0f, 0.1f);
  const float contact = 0.3f;
  table.AddBall("Red", match::BallColor::red, match::BallKind::solid, objectBall);
  AimAt(objectBall - Vec3(contact, 0.0f, 0.0f));
  table.launcher->SetCircle(objectBall, contact);

  // The ghost starts at a heading of about 2.1 degrees, so one more degree still meets the ball.
  table.launcher->TurnAim(1.0f);
  const float before = Heading();
  EXPECT_TRUE(table.launcher->snappedOnBall);
  EXPECT_NEAR(glm::length(table.GhostCentre() - objectBall), contact, 1e-4f);
  // This angle is taken at the object ball towards the ghost, unlike Heading(), which is taken at
  // the cue ball.
  EXPECT_NEAR(table.launcher->circleAngle, AimGeometry::HeadingDegrees(objectBall, table.GhostCentre()), 1e-3f);

  // The line touches the ball up to about 1.9 + asin(0.3 / 3) = 7.6 degrees. Some 3.1 + 8 = 11.1
  // is past that, so the snap must let go while the turn still counts in full.
  table.launcher->TurnAim(8.0f);  // far past the ball's side
  EXPECT_FALSE(table.launcher->snappedOnBall);
  EXPECT_NEAR(Heading(), before + 8.0f, 1e-3f);
}

TEST_F(FineAimTest, NothingTurnsWhileNoAimIsShownOrTheBallIsInHand) {
  const Vec3 ghost = CueBall() + Vec3(2.0f, 0.0f, 1.0f);
  AimAt(ghost);
  table.ghost->SetActive(false);
  table.launcher->TurnAim(2.0f);
  // Shown again before the ball is in hand, so that the second turn can be refused for that reason
  // alone.
  table.ghost->SetActive(true);
  table.launcher->EnableFreeBall();
  table.launcher->TurnAim(2.0f);
  // One check covers both turns, since either one would have moved the ghost.
  EXPECT_EQ(table.GhostCentre(), ghost);
}

TEST_F(FineAimTest, DraggingTheStripUpTurnsByAFiftiethOfADegreePerPixelWithMouseOrFinger) {
  platform::Scene& scene = table.app.GetScene();
  platform::GameObject& canvas = platform::ui::MakeCanvas(scene, {.name = "Canvas"}).GetObject();
  platform::GameObject& strip = scenes::FineAimPiece::Build(scene, canvas);
  table.Frames();
  AimAt(CueBall() + Vec3(4.0f, 0.0f, 0.0f));
  const platform::Rect box = strip.GetComponent<platform::RectTransform>()->ScreenBounds();
  const Vec2 middle{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
  platform::Input& input = table.app.GetInput();

  auto& fine = *strip.GetComponent<shot::FineAimStrip>();
  const platform::RectTransform& rib = *fine.ribs.front();
  const float ribBefore = rib.AnchoredPosition().y;
  // Pointer positions are in screen pixels but the ribs are placed in the strip's own units, so
  // distances need this ratio.
  const float pixelsPerUnit = box.height / strip.GetComponent<platform::RectTransform>()->Size().y;

  input.InjectPointerDown(middle);
  // A frame follows each injected event, so that press, moves and release are handled one by one.
  table.Frames();
  input.InjectPointerMove(middle - Vec2(0.0f, 10.0f));
  table.Frames();
  // The ribs roll up with the finger, as far as it went.
  EXPECT_NEAR(rib.AnchoredPosition().y - ribBefore, 10.0f / pixelsPerUnit, 1e-3f);
  // Measured from the press, so the whole drag is 50 pixels, not 60.
  input.InjectPointerMove(middle - Vec2(0.0f, 50.0f));
  table.Frames();
  input.InjectPointerUp(middle - Vec2(0.0f, 50.0f));
  table.Frames();
  // 50 pixels at 1/50 of a degree each turn the aim from 0 to 1 degree. Up is towards smaller y.
  EXPECT_NEAR(Heading(), 1.0f, 1e-3f);
  // The roll wraps at one rib pitch, which lets a few ribs stand for an endless wheel.
  EXPECT_NEAR(fine.Roll(), std::fmod(50.0f / pixelsPerUnit, fine.ribPitch), 1e-3f);
  for (const auto& each : fine.ribs) {
    EXPECT_GE(each->AnchoredPosition().y, 0.0f);
    EXPECT_LE(each->AnchoredPosition().y, box.height / pixelsPerUnit) << "every rib stays on the strip";
  }

  // The same finger id must run through down, move and up. Dragging 25 pixels down takes back half
  // a degree: 1.0 - 0.5 = 0.5.
  input.InjectFingerDown(3, middle);
  table.Frames();
  input.InjectFingerMove(3, middle + Vec2(0.0f, 25.0f));
  table.Frames();
  input.InjectFingerUp(3, middle + Vec2(0.0f, 25.0f));
  table.Frames();
  EXPECT_NEAR(Heading(), 0.5f, 1e-3f);
}

}  // namespace
