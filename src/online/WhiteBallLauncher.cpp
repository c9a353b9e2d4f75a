/*
 * Turns local input into requests to the match manager and draws whichever aim is current, the
 * local player's or the other's. Each frame the base updates first, then the other player's
 * preview is applied, and the cue is placed last because it needs the angle and power those steps
 * leave behind. Launch and PutDown only send; neither moves the ball.
 */
#include "online/WhiteBallLauncher.hpp"

#include <optional>
#include <utility>

#include "match/MatchTags.hpp"
#include "match/ShotReplay.hpp"
#include "online/AimPreview.hpp"
#include "online/Ball.hpp"
#include "online/GameManager.hpp"
#include "online/SpinControllerAI.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Slider.hpp"
#include "shot/CueStick.hpp"
#include "shot/PowerCurve.hpp"

namespace online {

void WhiteBallLauncher::Start() {
  WhiteBallLauncherBase::Start();
  if (auto* found = GetScene().FindObjectOfType<GameManager>()) manager = platform::RefTo(*found);
  if (auto* found = GetScene().FindObjectOfType<AimPreview>()) preview = platform::RefTo(*found);
  platform::GameObject* cue = GetScene().FindWithTag(match::MatchTags::kCue);
  // The resting offset is read once, before PlaceCue first shifts the stick.
  if (auto* stick = cue ? cue->GetComponentInChildren<platform::SpriteRenderer>(true) : nullptr)
    stickRest = stick->GetTransform().LocalPosition();
}

void WhiteBallLauncher::Update() {
  WhiteBallLauncherBase::Update();
  ShowOtherPlayersAim();
  PlaceCue();
}

void WhiteBallLauncher::ShowOtherPlayersAim() {
  const bool replaying = match::ShotReplay::Running(GetScene());
  // A running replay hides the preview, so a remote aim is not drawn over it.
  const std::optional<platform::Shot> other = preview && !replaying ? preview->Shown() : std::nullopt;
  if (other) {
    showingOther = true;
    otherPower = shot::PowerCurve::ValueFor(static_cast<float>(other->speed), GameManager::kMaxShotSpeed);
    // The remote shot goes through the shared aim drawing, so it changes the same guide line that
    // ClearAim later resets.
    ShowAim(*other);
  } else if (std::exchange(showingOther, false)) {
    ClearAim();
  }
}

void WhiteBallLauncher::PlaceCue() {
  platform::GameObject* cue = GetScene().FindWithTag(match::MatchTags::kCue);
  auto* stick = cue ? cue->GetComponentInChildren<platform::SpriteRenderer>(true) : nullptr;
  if (!stick) return;
  const bool local =
      manager && manager->LocalHasTurn() && !LocalPlayerHasFreeBall() && !match::ShotReplay::Running(GetScene());
  stick->SetEnabled(local || showingOther);
  if (!stick->Enabled()) return;
  platform::GameObject* power = GetScene().FindWithTag(match::MatchTags::kLaunchSlider);
  const auto* slider = power ? power->GetComponent<platform::Slider>() : nullptr;
  // The local player's slider wins over a remote power; with no slider the stick stays at its
  // rest.
  const float drawn = local ? (slider ? slider->Value() : 0.0f) : otherPower;
  cue->GetTransform().SetPosition(GetTransform().Position());
  cue->GetTransform().SetEulerAngles({0.0f, -angle, 0.0f});
  // Measured from stickRest, not from the present position, or the stick would slide further back
  // each frame.
  stick->GetTransform().SetLocalPosition(stickRest - platform::Vec3(shot::CueStick::kDrawBack * drawn, 0.0f, 0.0f));
}

void WhiteBallLauncher::Launch(float magnitude) {
  if (!manager || !manager->LocalHasTurn()) return;
  // The shot is taken as a value before the aim and spin are reset, so neither reset can change
  // what is sent.
  const platform::Shot shot = AimedShot(magnitude);
  ClearAim();
  PlayLaunchSound(shot.speed);
  if (SpinControllerAI* spin = GetScene().FindObjectOfType<SpinControllerAI>(true)) spin->resetPositions();
  manager->Shoot(shot);
}

void WhiteBallLauncher::ClearAim() {
  aim = false;
  mouseDown = false;
  // Putting the end point on the start point shrinks the guide line to nothing.
  if (lineRenderer) lineRenderer->SetPosition(1, lineRenderer->GetPosition(0));
  for (Ball* ball : GetScene().FindObjectsOfType<Ball>()) {
    ball->DisableWarning();
    // The cue ball's own line is left out of this loop.
    if (auto* line = ball->IsCueBall() ? nullptr : ball->GetObject().GetComponent<platform::LineRenderer>()) {
      line->SetPosition(0, platform::Vec3(0.0f));
      line->SetPosition(1, platform::Vec3(0.0f));
    }
  }
  snappedOnBall = false;
  ResetLine();
}

bool WhiteBallLauncher::LocalPlayerHasFreeBall() { return manager && manager->LocalHasFreeBall(); }

platform::LineRenderer* WhiteBallLauncher::FindGuideLine() {
  platform::GameObject* line = GetScene().Find(kGuideLineName, true);
  return line ? line->GetComponent<platform::LineRenderer>() : nullptr;
}

void WhiteBallLauncher::BeforeAimingStep() {
  if (platform::Rigidbody* body = Body()) body->SetKinematic(false);
}

void WhiteBallLauncher::PutDown() {
  // The flag falls before the placement is sent, so a second call, such as the clock running out
  // just after a release, sends nothing.
  if (!freeBall) return;
  freeBall = false;
  if (manager) manager->PlaceCueBall(GetTransform().Position());
}

}  // namespace online
