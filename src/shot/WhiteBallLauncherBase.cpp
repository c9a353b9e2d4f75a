#include "shot/WhiteBallLauncherBase.hpp"

#include <cmath>

#include "match/MatchTags.hpp"
#include "platform/App.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "shot/AimGeometry.hpp"

namespace shot {

using platform::Vec3;

namespace {

void ClearLine(platform::LineRenderer* line) {
  if (!line) return;
  line->SetPosition(0, Vec3(0.0f));
  line->SetPosition(1, Vec3(0.0f));
}

}  // namespace

void WhiteBallLauncherBase::Start() {
  if (platform::LineRenderer* guide = FindGuideLine()) lineRenderer = platform::RefTo(*guide);
  if (platform::Camera* camera = platform::Camera::Main(GetScene())) mainCamera = platform::RefTo(*camera);
  if (arrows) arrows->SetEnabled(false);
  ShowGhost(false);
  if (platform::AudioSource* sound = GetObject().GetComponent<platform::AudioSource>()) sound->clip = launchSound;
}

void WhiteBallLauncherBase::Update() {
  ShowBallInHand();
  if (freeBall) {
    CarryStep();
    return;
  }
  if (aim) AimingStep();
}

void WhiteBallLauncherBase::EnableAim() {
  aim = true;
  startPos = initStartPos = GetMousePosRaw();
  mouseDown = true;
}

void WhiteBallLauncherBase::DisableAim() {
  aim = false;
  mouseDown = false;
}

Vec3 WhiteBallLauncherBase::PointerWorld() const {
  const platform::Camera* camera = mainCamera ? mainCamera.Get() : platform::Camera::Main(GetScene());
  if (!camera) return Vec3(0.0f);
  return camera->ScreenToWorld(GetApp().GetInput().MousePosition());
}

Vec3 WhiteBallLauncherBase::GetMousePos() const {
  Vec3 point = Bounds().Clamp(PointerWorld());
  point.y = GetTransform().Position().y;
  return point;
}

Vec3 WhiteBallLauncherBase::GetMousePosRaw() const {
  const Vec3 pointer = PointerWorld();
  return {pointer.x * speed, GetTransform().Position().y * speed, pointer.z * RawZScale()};
}

float WhiteBallLauncherBase::CalculateAngle() {
  if (lineRenderer) angle = AimGeometry::HeadingDegrees(lineRenderer->GetPosition(0), lineRenderer->GetPosition(1));
  return angle;
}

void WhiteBallLauncherBase::ResetLine() {
  ClearLine(lineRenderer.Get());
  ClearLine(GhostLine());
  if (outline) outline->GetTransform().SetPosition(Vec3(0.0f));
  ShowGhost(false);
}

void WhiteBallLauncherBase::SetCircle(Vec3 center, float radius) {
  circleAngle = AimGeometry::HeadingDegrees(center, GhostCentre());
  initStartPos = startPos = GetMousePosRaw();
  K = center;
  r = radius;
}

void WhiteBallLauncherBase::Detach() {
  snappedOnBall = false;
  if (lineRenderer) lineRenderer->SetPosition(0, GetTransform().Position());
  ShowGhost(true);
}

void WhiteBallLauncherBase::TurnAim(float degrees) {
  platform::GameObject* ghost = outline.Get();
  if (!ghost || !ghost->ActiveSelf() || freeBall || !std::isfinite(degrees)) return;
  const Vec3 ball = GetTransform().Position();
  Vec3 aimPoint = AimGeometry::TurnedAbout(ball, ghost->GetTransform().Position(), degrees);
  if (snappedOnBall) {
    Vec3 hit(0.0f);
    if (AimGeometry::MeetCircle(ball, aimPoint, K, r, hit)) {
      aimPoint = hit;
      circleAngle = AimGeometry::HeadingDegrees(K, hit);
    } else {
      snappedOnBall = false;
    }
  }
  ghost->GetTransform().SetPosition(aimPoint);
  if (threshold) threshold->GetTransform().SetPosition(aimPoint);
  if (lineRenderer) {
    lineRenderer->SetPosition(0, ball);
    lineRenderer->SetPosition(1, aimPoint);
  }
  CalculateAngle();
}

Vec3 WhiteBallLauncherBase::CalculateVelocity(float magnitude) const {
  const platform::Rigidbody* body = Body();
  const float vertical = body ? body->Velocity().y : 0.0f;
  return AimGeometry::LaunchVelocity(GetTransform().Position(), GhostCentre(), magnitude, vertical);
}

platform::Rigidbody* WhiteBallLauncherBase::Body() const { return GetObject().GetComponent<platform::Rigidbody>(); }

void WhiteBallLauncherBase::OnMouseDown() {
  if (!LocalPlayerHasFreeBall()) return;
  aim = false;
  freeBall = true;
  mouseDown = false;
}

void WhiteBallLauncherBase::OnMouseUp() { PutDown(); }

void WhiteBallLauncherBase::PlayLaunchSound() {
  if (platform::AudioSource* sound = GetObject().GetComponent<platform::AudioSource>()) sound->Play();
}

void WhiteBallLauncherBase::ShowGhost(bool shown) {
  if (outline && outline->ActiveSelf() != shown) outline->SetActive(shown);
}

platform::LineRenderer* WhiteBallLauncherBase::GhostLine() const {
  return outline ? outline->GetComponent<platform::LineRenderer>() : nullptr;
}

Vec3 WhiteBallLauncherBase::GhostCentre() const { return outline ? outline->GetTransform().Position() : Vec3(0.0f); }

void WhiteBallLauncherBase::ShowBallInHand() {
  const bool inHand = LocalPlayerHasFreeBall();
  if (arrows) arrows->SetEnabled(inHand);
  if (trigger) trigger->SetEnabled(inHand);
  if (inHand) return;
  if (auto* sphere = GetObject().GetComponent<platform::SphereCollider>()) sphere->SetEnabled(true);
  if (platform::Rigidbody* body = Body()) body->SetKinematic(false);
}

void WhiteBallLauncherBase::CarryStep() {
  GetTransform().SetPosition(GetMousePos());
  ShowGhost(false);
  ClearLine(GhostLine());
}

void WhiteBallLauncherBase::AimingStep() {
  BeforeAimingStep();
  const Vec3 ball = GetTransform().Position();
  if (platform::GameObject* cue = GetScene().FindWithTag(match::MatchTags::kCue)) cue->GetTransform().SetPosition(ball);
  const Vec3 pointer = GetMousePosRaw();
  endPos = pointer;
  const Vec3 ghost = GhostCentre();
  Vec3 aimPoint = Bounds().Clamp({ghost.x + endPos.x - startPos.x, ball.y, ghost.z + endPos.z - startPos.z});
  if (snappedOnBall) {
    circleAngle += AimGeometry::OrbitTurnDegrees(startPos, pointer);
    // On the contact circle the aim point may leave the table bounds.
    aimPoint = AimGeometry::PointOnCircle(K, r, circleAngle, ball.y);
    if (glm::length(pointer - initStartPos) > AimGeometry::kDetachDistance) Detach();
  }
  startPos = pointer;
  if (threshold) threshold->GetTransform().SetPosition(aimPoint);
  if (lineRenderer) lineRenderer->SetPosition(0, ball);
  ShowGhost(true);
  if (lineRenderer) lineRenderer->SetPosition(1, aimPoint);
  if (outline) outline->GetTransform().SetPosition(aimPoint);
  CalculateAngle();
}

}  // namespace shot
