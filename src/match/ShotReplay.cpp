/*
 * Replays the last recorded shot by running it again through the solver and drawing the result on
 * display copies, while the renderers of the match's own balls are switched off. Update notes how
 * the balls look when a new shot is recorded, offers the button, and advances a running replay in
 * fixed steps. Play and Stop mirror each other, and whether a replay is showing is kept in the
 * app's context, where Running reads it.
 */
#include "match/ShotReplay.hpp"

#include <algorithm>
#include <cmath>

#include "art/BallRenderer.hpp"
#include "match/TableRules.hpp"
#include "platform/App.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Text.hpp"

namespace match {

using platform::Vec3;

namespace {
constexpr const char* kSlowLabel = "Slow";
constexpr const char* kNormalLabel = "Normal";
}  // namespace

bool ShotReplay::Running(const platform::Scene& scene) { return scene.GetApp().Context().Get<ReplayShowing>().on; }

void ShotReplay::Start() {
  // The flag sits in the app's context rather than in this component, so it is set afresh here.
  SetShowing(false);
  // Shots recorded before this point belong to earlier play: Available asks for a higher count,
  // and TakeLooks waits for a different one.
  shotsBefore = looksOfShot = GetApp().Physics().ShotsRecorded();
}

void ShotReplay::OnDestroy() {
  if (Playing()) SetShowing(false);
}

void ShotReplay::SetShowing(bool on) { GetApp().Context().Get<ReplayShowing>().on = on; }

bool ShotReplay::Available() const {
  const platform::PhysicsWorld& world = GetApp().Physics();
  const platform::ShotRecording* last = world.LastShot();
  // The count alone is not enough: the recording must also be complete and its shot over.
  return world.ShotsRecorded() > shotsBefore && last && last->Complete() && last->Over();
}

void ShotReplay::Play() {
  if (Playing() || !Available() || (offered && !offered())) return;
  // The replay works on its own copy of the recording, apart from the one the physics world holds.
  recording = std::make_unique<platform::ShotRecording>(*GetApp().Physics().LastShot());
  rerun = std::make_unique<platform::ShotRerun>(*recording);
  pots.clear();
  pending = 0.0;
  // The copies come first, because ShowRealBalls finds the balls to hide through the list made
  // here.
  MakeCopies();
  ShowRealBalls(false);
  ShowStep();
  if (cover) cover->SetActive(true);
  SetShowing(true);
}

void ShotReplay::ToggleSpeed() {
  speed = Slowed() ? 1.0 : kSlowSpeed;
  // Read after the change, so the label names the speed the next press will bring.
  if (speedLabel) speedLabel->SetText(Slowed() ? kNormalLabel : kSlowLabel);
}

void ShotReplay::Stop() {
  if (!Playing()) return;
  for (Shown& ball : shown) {
    if (platform::GameObject* copy = ball.copy.Get()) GetScene().Destroy(*copy);
  }
  // Must run before the list is cleared; with an empty list no ball would match and the real ones
  // would stay hidden.
  ShowRealBalls(true);
  shown.clear();
  // The rerun was built on the recording, so it goes first.
  rerun.reset();
  recording.reset();
  if (cover) cover->SetActive(false);
  SetShowing(false);
}

void ShotReplay::Update() {
  TakeLooks();
  if (button) {
    const bool offer = !Playing() && Available() && (!offered || offered());
    if (button->ActiveSelf() != offer) button->SetActive(offer);
  }
  if (!Playing()) return;
  // A moving ball on the real table ends the replay at once, as does the scene's own condition
  // when it no longer holds.
  if (TableMoved() || (holdsOn && !holdsOn())) return Stop();
  // Frame time is saved up and spent in whole solver steps: a frame worth 2.5 steps runs two and
  // leaves half a step for the next. Slow motion only fills this more slowly, so the path is the
  // same at both speeds.
  pending += GetApp().GetClock().DeltaTime() * speed;
  while (pending >= platform::BilliardsSolver::kStep && Playing()) {
    pending -= platform::BilliardsSolver::kStep;
    rerun->Step();
    TakePots();
    // Measured in replayed time, not time on screen, so slow motion does not reach the limit
    // sooner.
    const double seconds = static_cast<double>(rerun->Steps()) * platform::BilliardsSolver::kStep;
    if (AtRest() || seconds >= kLongestSeconds) return Stop();
  }
  ShowStep();
}

// Taken as a new shot starts, before any of its balls goes down.
void ShotReplay::TakeLooks() {
  const platform::PhysicsWorld& world = GetApp().Physics();
  // Runs once for each new count of recorded shots; the other frames leave here.
  if (world.ShotsRecorded() == looksOfShot || !world.LastShot()) return;
  looksOfShot = world.ShotsRecorded();
  looks.clear();
  const std::vector<std::uint64_t>& bodies = world.LastShot()->Bodies();
  for (platform::Rigidbody* body : GetScene().FindObjectsOfType<platform::Rigidbody>(true)) {
    const art::BallRenderer* drawn = body->GetObject().GetComponent<art::BallRenderer>();
    // Only bodies that took part in the shot and are drawn as balls are kept.
    if (!drawn || std::find(bodies.begin(), bodies.end(), body->Serial()) == bodies.end()) continue;
    looks.push_back({.body = body->Serial(),
                     .look = drawn->look,
                     .sortingOrder = drawn->sortingOrder,
                     .scale = body->GetTransform().LossyScale(),
                     .rotation = body->GetTransform().Rotation()});
  }
}

// One display copy per ball of the shot, drawn as that ball was.
void ShotReplay::MakeCopies() {
  shown.clear();
  const std::vector<std::uint64_t>& bodies = recording->Bodies();
  for (const Look& look : looks) {
    const auto found = std::find(bodies.begin(), bodies.end(), look.body);
    if (found == bodies.end()) continue;
    platform::GameObject& copy = GetScene().CreateObject("Replay Ball");
    copy.GetTransform().SetLocalScale(look.scale);
    copy.GetTransform().SetRotation(look.rotation);
    auto& drawn = copy.AddComponent<art::BallRenderer>();
    drawn.look = look.look;
    drawn.sortingOrder = look.sortingOrder;
    // The place in the recording's body list is also the ball's index in the solver, which
    // ShowStep and TakePots rely on.
    shown.push_back({.body = look.body, .copy = copy.Handle(), .ball = static_cast<int>(found - bodies.begin())});
  }
}

// A ball below the cloth has gone down a hole: its copy is hidden, as the match hides its ball.
void ShotReplay::ShowStep() {
  platform::BilliardsSolver& solver = rerun->Solver();
  for (const Shown& ball : shown) {
    platform::GameObject* copy = ball.copy.Get();
    if (!copy) continue;
    const platform::SolverBall& at = solver.Ball(ball.ball);
    const Vec3 position(at.position);
    // The limit is one radius below zero: with a radius of 0.3, a ball at -0.2 still shows and one
    // at -0.3 does not.
    copy->SetActive(at.present && position.y > -static_cast<float>(at.radius));
    copy->GetTransform().SetPosition(position);
    // The turn is a vector whose direction is the axis and whose length is the angle in radians:
    // (0, 0.5, 0) turns the ball half a radian about y. A zero turn is skipped, as it has no axis
    // and would divide by zero.
    const glm::dvec3 turned = solver.TakeTurn(ball.ball);
    const double angle = std::sqrt(glm::dot(turned, turned));
    if (angle > 0.0) {
      const platform::Quat turn = glm::angleAxis(static_cast<float>(angle), Vec3(turned / angle));
      // The new turn goes on the left, so it is applied about the world's axes after the earlier
      // rotation; normalizing keeps rounding errors from building up.
      copy->GetTransform().SetRotation(glm::normalize(turn * copy->GetTransform().Rotation()));
    }
  }
}

// The tables' still test, on the rerun's balls.
bool ShotReplay::AtRest() const {
  const platform::BilliardsSolver& solver = rerun->Solver();
  for (int i = 0; i < solver.BallCount(); ++i) {
    const platform::SolverBall& ball = solver.Ball(i);
    // Balls that are absent, kinematic or pocketed cannot hold up the end of the replay.
    if (!ball.present || ball.kinematic || ball.motion == platform::BallMotion::Pocketed) continue;
    if (TableRules::IsMoving(Vec3(ball.velocity))) return false;
  }
  return true;
}

bool ShotReplay::TableMoved() const {
  for (const platform::Rigidbody* body : GetScene().FindObjectsOfType<platform::Rigidbody>()) {
    if (TableRules::IsMoving(body->Velocity())) return true;
  }
  return false;
}

// The match's own balls, hidden while their copies show the replay.
void ShotReplay::ShowRealBalls(bool on) {
  for (platform::Rigidbody* body : GetScene().FindObjectsOfType<platform::Rigidbody>(true)) {
    const bool ofTheShot =
        std::any_of(shown.begin(), shown.end(), [&](const Shown& b) { return b.body == body->Serial(); });
    // Only the renderer is switched; the ball's object and body keep their state for the match.
    if (auto* drawn = body->GetObject().GetComponent<art::BallRenderer>(); drawn && ofTheShot) drawn->SetEnabled(on);
  }
}

void ShotReplay::TakePots() {
  platform::BilliardsSolver& solver = rerun->Solver();
  for (const platform::SolverPot& pot : solver.Pots()) {
    pots.push_back({.body = recording->Bodies()[static_cast<std::size_t>(pot.ball)], .pocket = pot.pocket});
  }
  // Cleared once read, so a pot is not added again after the next step.
  solver.ClearPots();
}

std::optional<Vec3> ShotReplay::ShownAt(std::uint64_t body) const {
  for (const Shown& ball : shown) {
    const platform::GameObject* copy = ball.copy.Get();
    if (ball.body == body && copy && copy->ActiveSelf()) return copy->GetTransform().Position();
  }
  // Reached for a body with no copy and for one whose copy is hidden, as after a fall into a
  // pocket.
  return std::nullopt;
}

}  // namespace match
