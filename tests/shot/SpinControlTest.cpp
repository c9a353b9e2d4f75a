/*
 * Drives the spin picker with pointer presses on the small shot table and checks what reaches the
 * launcher. The fixture links a picker with two markers, a backdrop and an opening button by
 * handles, then seats a human with the turn and a computer. A drag moves the markers and writes
 * the launcher's tip; a release closes the picker but leaves the tip, which the last test follows
 * through to the struck ball. The drag and release helpers run a frame after each pointer change,
 * so results can be read at once.
 */
#include <gtest/gtest.h>

#include "offline/PlayerAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/solver/CueStrike.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "shot/CueSpinBackgroundController.hpp"
#include "shot/CueSpinShow.hpp"
#include "shot/ShotTable.hpp"
#include "shot/SpinController.hpp"
#include "shot/SpinPad.hpp"

namespace {

using match::BallColor;
using match::BallKind;
using platform::GameObject;
using platform::Vec3;
using shot_testing::kBallHeight;
using shot_testing::ShotTable;

// Adding the states starts neither of them: until something plays one, CurrentState() is empty,
// which the turn test relies on.
GameObject& WithAnimator(GameObject& object, const char* opening, const char* closing) {
  auto& animator = object.AddComponent<platform::Animator>();
  animator.AddState(platform::AnimatorState::Fade(opening, 0, 1, 0.3f));
  animator.AddState(platform::AnimatorState::Fade(closing, 1, 0, 0.3f));
  return object;
}

// The picker beside the table's foot end, the backdrop under it and the spin button below it.
class SpinControlTest : public ::testing::Test {
 protected:
  static constexpr Vec3 kPickerCentre{8, 1, 2.5f};

  SpinControlTest() {
    platform::Scene& scene = table.app.GetScene();
    table.MainCamera().GetTransform().SetPosition({1.5f, 20, 0});
    GameObject& backdrop = WithAnimator(scene.CreateObject("Backdrop"), "ChangeAlpha", "ChangeAlphaBackwards");
    backdrop.GetTransform().SetPosition({0, 0.5f, 0});
    auto& backdropBox = backdrop.AddComponent<platform::BoxCollider>();
    // Wide enough to lie under both the picker and the button, but its top at 0.55 is below their
    // boxes, which start at 0.9.
    backdropBox.SetSize({30, 0.1f, 20});
    // Starts off, so that BackdropTakesPresses() turning true shows that the picker was opened.
    backdropBox.SetEnabled(false);
    backdrop.AddComponent<shot::CueSpinBackgroundController>();

    GameObject& big = WithAnimator(scene.CreateObject("cueSpinBallBig"), "CueSpinFade", "CueSpinFadeOut");
    big.GetTransform().SetPosition(kPickerCentre);
    big.AddComponent<platform::BoxCollider>().SetSize({4, 0.2f, 4});
    dot = &scene.CreateObject("Dot", &big);
    dot->GetTransform().SetLocalPosition({0, 0.1f, 0});
    indicator = &scene.CreateObject("Indicator", &big);
    indicator->GetTransform().SetLocalPosition({0, 0.2f, 0});
    picker = &big.AddComponent<shot::SpinController>();
    picker->circle1 = dot->Handle();
    picker->circle2 = indicator->Handle();
    picker->blackRect = backdrop.Handle();

    GameObject& buttonObject = scene.CreateObject("Spin Button");
    buttonObject.GetTransform().SetPosition({8, 1, -3});
    buttonObject.AddComponent<platform::BoxCollider>().SetSize({1, 0.2f, 1});
    button = &buttonObject.AddComponent<shot::CueSpinShow>();
    button->bigCueSpin = big.Handle();
    button->blackRect = backdrop.Handle();

    human = &table.AddSeat(1, true, true);
    computer = &table.AddSeat(2, false, false);
    table.Frames();
  }

  // Leaves the pointer down, so a test can look at the picker in mid-drag; ReleaseAt() ends it.
  // The press gets a frame of its own at the centre before the pointer moves.
  void DragPicker(Vec3 to) {
    table.Press(kPickerCentre);
    table.Frames();
    table.PointerTo(to);
    table.Frames();
  }
  void ReleaseAt(Vec3 at) {
    table.Release(at);
    table.Frames();
  }
  // Read from the launcher rather than the picker, as this is the value a shot is built from.
  platform::Vec2 Tip() const { return table.launcher->tip; }
  platform::Animator& AnimatorOf(const char* name) {
    return *table.app.GetScene().Find(name)->GetComponent<platform::Animator>();
  }
  bool BackdropTakesPresses() {
    return table.app.GetScene().Find("Backdrop")->GetComponent<platform::BoxCollider>()->Enabled();
  }

  ShotTable table;
  GameObject* dot = nullptr;
  GameObject* indicator = nullptr;
  shot::SpinController* picker = nullptr;
  shot::CueSpinShow* button = nullptr;
  offline::PlayerAI* human = nullptr;
  offline::PlayerAI* computer = nullptr;
};

// The pointer ends about 1.70 from the centre. Held to 0.825 on the diagonal, the dot moves about
// 0.583 in x and in z; divided by the pad's ball radius of 1.65 that is a tip of about 0.354 each
// way, 0.5 in length.
TEST_F(SpinControlTest, DraggingPastTheReachLeavesTheDotOnTheMiscueLimitAndSetsTheTip) {
  DragPicker(kPickerCentre + Vec3(1.2f, 0, 1.2f));
  const Vec3 moved = dot->GetTransform().Position() - (kPickerCentre + Vec3(0, 0.1f, 0));
  EXPECT_NEAR(glm::length(moved), shot::SpinPad::kReach, 1e-4f);
  EXPECT_NEAR(moved.x, moved.z, 1e-4f);
  const Vec3 shifted = indicator->GetTransform().LocalPosition() - Vec3(0, 0.2f, 0);
  EXPECT_NEAR(shifted.x, moved.x, 1e-4f);
  EXPECT_NEAR(shifted.z, moved.z, 1e-4f);
  // Up and to the right on the pad: follow and right-hand side, on the miscue limit.
  EXPECT_NEAR(Tip().x, moved.x / shot::SpinPad::kBallRadius, 1e-5f);
  // The pad lies flat, so its z becomes the tip's height on the ball.
  EXPECT_NEAR(Tip().y, moved.z / shot::SpinPad::kBallRadius, 1e-5f);
  EXPECT_NEAR(glm::length(Tip()), platform::Shot::kMiscue, 1e-4f);
}

TEST_F(SpinControlTest, ReleasingClosesThePickerAndKeepsTheSpinUntilReset) {
  button->Open();
  EXPECT_TRUE(BackdropTakesPresses());
  DragPicker(kPickerCentre + Vec3(1, 0, 0));
  ReleaseAt(kPickerCentre + Vec3(1, 0, 0));
  EXPECT_FALSE(picker->mouseDown);
  EXPECT_FALSE(BackdropTakesPresses());
  EXPECT_EQ(AnimatorOf("cueSpinBallBig").CurrentState(), "CueSpinFadeOut");
  EXPECT_EQ(AnimatorOf("Backdrop").CurrentState(), "ChangeAlphaBackwards");
  // A drag of 1 is past the reach, so the tip is 0.825 / 1.65 = 0.5, and closing the picker must
  // not lose it before the shot.
  EXPECT_NEAR(Tip().x, shot::SpinPad::kReach / shot::SpinPad::kBallRadius, 1e-5f);

  ASSERT_EQ(shot::SpinController::Instance(table.app), picker);
  picker->resetPositions();
  EXPECT_EQ(Tip(), platform::Vec2(0.0f));
  EXPECT_EQ(dot->GetTransform().LocalPosition(), Vec3(0, 0.1f, 0));
  EXPECT_EQ(indicator->GetTransform().LocalPosition(), Vec3(0, 0.2f, 0));
}

// The same button press that does nothing while seat 2 has the turn opens the picker once seat 1
// has it back.
TEST_F(SpinControlTest, OnTheComputersTurnNeitherTheButtonNorThePickerRespond) {
  table.State().turn = computer->id;
  table.Press({8, 0, -3});
  table.Frames();
  ReleaseAt({8, 0, -3});
  EXPECT_EQ(AnimatorOf("cueSpinBallBig").CurrentState(), "");
  DragPicker(kPickerCentre + Vec3(1, 0, 0));
  EXPECT_FALSE(picker->mouseDown);
  EXPECT_EQ(Tip(), platform::Vec2(0.0f));

  table.State().turn = human->id;
  // DragPicker() left the pointer down; it has to come up before the next press can count as a new
  // one.
  ReleaseAt(kPickerCentre);
  table.Press({8, 0, -3});
  table.Frames();
  EXPECT_EQ(AnimatorOf("cueSpinBallBig").CurrentState(), "CueSpinFade");
  EXPECT_EQ(AnimatorOf("Backdrop").CurrentState(), "ChangeAlpha");
}

// The pad's dot low on the ball is a draw shot: the cue ball leaves with the strike's backspin,
// and no ball contact changes its speed by an offset of the pad's any more.
TEST_F(SpinControlTest, TheDotLowOnTheBallStrikesADrawShot) {
  DragPicker(kPickerCentre + Vec3(0, 0, -1));
  ReleaseAt(kPickerCentre + Vec3(0, 0, -1));
  ASSERT_NEAR(Tip().y, -platform::Shot::kMiscue, 1e-5f);
  table.AddBall("Red", BallColor::red, BallKind::solid, table.whiteBall->GetTransform().Position() + Vec3(1, 0, 0));
  table.Frames();
  const platform::Shot shot = table.launcher->AimedShot(8.0f);
  ASSERT_NEAR(shot.tipY, -platform::Shot::kMiscue, 1e-6);
  table.launcher->SendShot(shot);
  const platform::StrikeResult struck = platform::CueStrike(0.15).Strike(shot);
  // Read before a frame lets friction change the spin, so the body must hold exactly what the
  // strike gave.
  EXPECT_EQ(table.CueBody().AngularVelocity(), Vec3(struck.angularVelocity));
  table.Frames();
  // Spinning against its roll: the spin turns the cloth's friction against the travel.
  const Vec3 v = table.CueBody().Velocity();
  const Vec3 w = table.CueBody().AngularVelocity();
  // The cross product, taken with the arm from the centre down to the cloth, is the spin's share
  // of the contact point's velocity. In plain rolling it cancels v and the dot product is
  // negative; with backspin it adds to v.
  EXPECT_GT(glm::dot(glm::cross(w, Vec3(0, -0.15f, 0)), v), 0.0f) << "the contact slips forward";
}

}  // namespace
