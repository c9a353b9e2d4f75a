// The aiming aid with spin on the small shot table: the cue ball's path drawn after the ghost is
// the one the shot then takes on the device's table, for stun, follow and draw; it stops at the
// first ball or cushion; side spin puts the ghost on the squirted line; and the path follows the
// power slider while it is pulled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "offline/GameManagerAI.hpp"
#include "offline/LaunchButtonAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/solver/CueStrike.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/ui/Slider.hpp"
#include "shot/AimGeometry.hpp"
#include "shot/CueBallPath.hpp"
#include "shot/PathMeasure.hpp"
#include "shot/PowerCurve.hpp"
#include "shot/ShotTable.hpp"
#include "shot/WhiteBallOutline.hpp"

namespace {

using match::BallColor;
using match::BallKind;
using platform::Vec2;
using platform::Vec3;
using shot_testing::DistanceToPath;
using shot_testing::kBallHeight;
using shot_testing::Length;
using shot_testing::ShotTable;

constexpr float kBallWidth = 0.3f;
const Vec3 kRed{1.0f, kBallHeight, 0.0f};
// 0.8 units from the head spot, and a firm shot: a centre-struck ball still slides at the contact
// (stun), and follow and draw bend the path within the quarter table the line shows.
const Vec3 kNearRed{-1.8f, kBallHeight, 0.0f};
constexpr float kSoft = 0.35f;

Vec2 Flat(Vec3 v) { return {v.x, v.z}; }

// A human seat with the turn, a computer seat, the red at `redAt` and the finger on the ghost of
// a cut of `cutDegrees` on it from the head spot (positive: on the red's +z side, so on the
// red's line the cue ball leaves towards +z).
struct CutOnRed {
  CutOnRed(float cutDegrees, Vec2 tip, Vec3 redAt = kRed) {
    auto& manager = table.app.GetScene().CreateObject("Manager").AddComponent<offline::GameManagerAI>();
    manager.SetEnabled(false);
    platform::GameObject& power = table.app.GetScene().CreateObject("Power");
    slider = &power.AddComponent<platform::Slider>();
    button = &power.AddComponent<offline::LaunchButtonAI>();
    table.ghost->GetComponent<shot::WhiteBallOutline>()->power = platform::RefTo(*button);
    table.AddSeat(1, true, true);
    table.AddSeat(2, false, false);
    red = &table.AddBall("Red", BallColor::red, BallKind::solid, redAt);
    table.launcher->tip = tip;
    const float cut = cutDegrees * platform::kDegToRad;
    const Vec3 ghost = redAt + kBallWidth * Vec3(-std::cos(cut), 0.0f, std::sin(cut));
    table.PointerTo(ghost);
    table.Frames();
    table.launcher->EnableAim();
    table.Frames(2);
    table.launcher->DisableAim();
    table.Frames();
  }

  std::vector<Vec2> Drawn() {
    std::vector<Vec2> points;
    for (const Vec3& point : table.GhostLine().Positions()) points.push_back(Flat(point));
    return points;
  }

  // Shoots at the aid's speed and records the cue ball's centre every frame until it stops.
  std::vector<Vec2> Played(float speed) {
    std::vector<Vec2> path{Flat(table.whiteBall->GetTransform().Position())};
    table.launcher->Launch(speed);
    for (int frame = 0; frame < 600 && (frame < 2 || glm::length(table.CueBody().Velocity()) > 1e-3f); ++frame) {
      table.Frames();
      path.push_back(Flat(table.whiteBall->GetTransform().Position()));
    }
    return path;
  }

  ShotTable table;
  platform::GameObject* red = nullptr;
  platform::Slider* slider = nullptr;
  offline::LaunchButtonAI* button = nullptr;
};

// Degrees from the path's first stretch to its last, positive towards the red's side (+x).
float Bend(const std::vector<Vec2>& path) {
  const Vec2 first = path[1] - path[0];
  const Vec2 last = path.back() - path[path.size() - 2];
  const float turn = std::atan2(first.x * last.y - first.y * last.x, glm::dot(first, last)) / platform::kDegToRad;
  return first.y < 0.0f ? turn : -turn;
}

float MediumSpeed() {
  return shot::PowerCurve::Speed(shot::PowerSliderBase::kFirstValue, static_cast<float>(platform::Shot::kMaxSpeed));
}

struct TipCase {
  const char* name;
  Vec2 tip;
  float leastBend;  // signed: forward (towards the red's side) is positive
  float mostBend;
};

// A cut of 30 degrees: stun leaves on the tangent, follow bends forward, draw back, each drawn
// where the shot then goes on the table.
TEST(SpinPathAid, TheDrawnPathIsTheOneTheShotTakesForStunFollowAndDraw) {
  const TipCase cases[] = {{"stun", {0.0f, 0.0f}, -4.0f, 4.0f},
                           {"follow", {0.0f, 0.45f}, 8.0f, 60.0f},
                           {"draw", {0.0f, -0.45f}, -90.0f, -15.0f}};
  std::vector<std::vector<Vec2>> drawnByTip;
  for (const TipCase& tip : cases) {
    SCOPED_TRACE(tip.name);
    CutOnRed shot(30.0f, tip.tip, kNearRed);
    shot.slider->SetValue(kSoft);
    shot.table.Frames();
    ASSERT_TRUE(shot.table.launcher->snappedOnBall);
    const std::vector<Vec2> drawn = shot.Drawn();
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_NEAR(glm::length(drawn.front() - Flat(shot.table.GhostCentre())), 0.0f, 1e-3f) << "from the ghost on";
    EXPECT_GT(Length(drawn), 1.0f);
    const float bend = Bend(drawn);
    EXPECT_GT(bend, tip.leastBend);
    EXPECT_LT(bend, tip.mostBend);
    if (std::abs(bend) > 2.0f) {
      EXPECT_GT(drawn.size(), 4u) << "a bend is drawn in many points";
    }
    const std::vector<Vec2> played = shot.Played(shot.button->SpeedFor(kSoft));
    for (const Vec2 point : drawn) EXPECT_LT(DistanceToPath(point, played), 0.5f * kBallWidth);
    // The shot clears the whole path, not only its first stretch.
    for (const Vec3& point : shot.table.GhostLine().Positions()) EXPECT_EQ(point, Vec3(0.0f));
    drawnByTip.push_back(drawn);
  }
  // The three are told apart where they end.
  EXPECT_GT(glm::length(drawnByTip[1].back() - drawnByTip[0].back()), kBallWidth);
  EXPECT_GT(glm::length(drawnByTip[2].back() - drawnByTip[0].back()), kBallWidth);
}

TEST(SpinPathAid, ThePathStopsAtTheFirstBallOrCushionInItsWay) {
  CutOnRed shot(30.0f, {0.0f, 0.45f});
  const std::vector<Vec2> open = shot.Drawn();
  ASSERT_GT(Length(open), 1.5f);
  // A ball on the bend, a little off the drawn line: the path ends where the cue ball meets it.
  float left = 1.2f;
  for (std::size_t i = 1; i < open.size(); ++i) {
    const float stretch = glm::length(open[i] - open[i - 1]);
    if (stretch >= left) {
      const Vec2 at = open[i - 1] + (open[i] - open[i - 1]) * (left / stretch);
      const Vec2 blue = at + Vec2(0.1f, 0.0f);
      shot.table.AddBall("Blue", BallColor::blue, BallKind::solid, {blue.x, kBallHeight, blue.y});
      shot.table.Frames(2);
      const std::vector<Vec2> stopped = shot.Drawn();
      EXPECT_LT(Length(stopped), 1.2f);
      EXPECT_NEAR(glm::length(stopped.back() - blue), kBallWidth, 2e-3f);
      break;
    }
    left -= stretch;
  }

  // A red near the bottom cushion, cut on its -z side: the path ends on the cushion.
  const float bottom = shot.table.launcher->tableYDown;
  CutOnRed nearCushion(-30.0f, {0.0f, 0.0f}, {kRed.x, kBallHeight, bottom + 0.6f});
  ASSERT_TRUE(nearCushion.table.launcher->snappedOnBall);
  const std::vector<Vec2> toCushion = nearCushion.Drawn();
  EXPECT_NEAR(toCushion.back().y, bottom, 1e-3f);
  EXPECT_LT(Length(toCushion), 1.0f);
}

// Right-hand side squirts the ball to the cue's left (+z for a cue along +x): the ghost sits on
// that line, moves when only the tip changes while the cue stays put, and the shot goes there.
TEST(SpinPathAid, SideSpinPutsTheGhostOnTheSquirtedLine) {
  CutOnRed shot(20.0f, {0.0f, 0.0f});
  auto& launcher = *shot.table.launcher;
  const Vec3 cueBall = shot.table.whiteBall->GetTransform().Position();
  const float cue = launcher.angle;
  const float squirt =
      static_cast<float>(platform::CueStrike(launcher.BallRadius()).SquirtAngle(0.5)) / platform::kDegToRad;
  ASSERT_GT(squirt, 1.0f);
  for (const float side : {0.5f, -0.5f}) {
    launcher.tip = {side, 0.0f};
    shot.table.Frames();
    const Vec3 ghost = shot.table.GhostCentre();
    EXPECT_NEAR(shot::AimGeometry::HeadingDegrees(cueBall, ghost) - cue, side > 0 ? squirt : -squirt, 1e-2f);
    EXPECT_NEAR(glm::length(Flat(ghost - kRed)), kBallWidth, 1e-3f) << "still touching the red";
    EXPECT_NEAR(launcher.angle, cue, 1e-4f) << "the cue does not turn";
    EXPECT_NEAR(shot::AimGeometry::HeadingDegrees(cueBall, shot.table.GuideLine().GetPosition(1)) - cue,
                side > 0 ? squirt : -squirt, 1e-2f);
  }
  const Vec3 ghost = shot.table.GhostCentre();
  launcher.Launch(MediumSpeed());
  const Vec3 leaving = shot.table.CueBody().Velocity();
  EXPECT_NEAR(shot::AimGeometry::HeadingDegrees(Vec3(0.0f), leaving), shot::AimGeometry::HeadingDegrees(cueBall, ghost),
              1e-2f);
}

// While POWER is pulled the path is traced for the slider's speed; at rest, for the last shot's
// (a medium one before the first).
TEST(SpinPathAid, ThePathFollowsThePowerSliderWhileItIsPulled) {
  CutOnRed shot(30.0f, {0.0f, -0.45f});
  platform::Slider& slider = *shot.slider;
  const offline::LaunchButtonAI& button = *shot.button;
  const auto tracedAt = [&](float speed) {
    const Vec3 cueBall = shot.table.whiteBall->GetTransform().Position();
    return shot::CueBallPath::Trace(
               {.cueBall = Flat(cueBall),
                .shot = shot.table.launcher->AimedShot(speed),
                .objectBall = Flat(kRed),
                .ballRadius = shot.table.launcher->BallRadius(),
                .length = 0.25f * (shot.table.launcher->tableXRight - shot.table.launcher->tableXLeft + kBallWidth),
                .spacing = shot::WhiteBallOutline::kPathSpacing})
        .path;
  };
  const auto expectDrawnAlong = [&](const std::vector<Vec2>& traced) {
    const std::vector<Vec2> drawn = shot.Drawn();
    EXPECT_NEAR(Length(drawn), Length(traced), 0.05f);
    for (const Vec2 point : drawn) EXPECT_LT(DistanceToPath(point, traced), 0.01f);
  };
  for (const float value : {0.2f, 0.9f}) {
    SCOPED_TRACE(value);
    slider.SetValue(value);
    shot.table.Frames();
    EXPECT_FLOAT_EQ(button.AidSpeed(), button.SpeedFor(value));
    expectDrawnAlong(tracedAt(button.SpeedFor(value)));
  }
  slider.SetValue(0.0f);
  shot.table.Frames();
  EXPECT_FLOAT_EQ(button.AidSpeed(), MediumSpeed());
  expectDrawnAlong(tracedAt(MediumSpeed()));
}

}  // namespace
