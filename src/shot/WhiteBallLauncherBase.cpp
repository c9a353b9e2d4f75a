/*
 * Aims, strikes and carries the cue ball. Each frame goes to one of three steps: carrying the ball
 * in hand, following the pointer while aiming, or redrawing the aim after a tip change. Every aim,
 * whether dragged, turned or passed in as a shot, ends in ShowAimAlong, which stores the cue's
 * heading and places the ghost, guide line and snap state. A shot is then read back from that
 * state: AimedShot uses the stored heading and tip, CalculateVelocity the ghost's position, so an
 * aim must be shown before either is meaningful.
 */
#include "shot/WhiteBallLauncherBase.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "match/MatchTags.hpp"
#include "platform/App.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "shot/AimGeometry.hpp"
#include "shot/FingerAim.hpp"
#include "shot/FreeCloth.hpp"
#include "shot/SweptAim.hpp"

namespace shot {

using platform::Vec3;

namespace {

using platform::Vec2;

// Drops the height: world z becomes the y of the table-plane vector.
Vec2 Flat(Vec3 v) { return {v.x, v.z}; }

// The shortest guide line: a cue ball frozen on a cushion and aimed into it.
constexpr float kLeastReach = 0.01f;

// Back to two points at the origin: the ghost's line may hold a whole bent path.
void ClearLine(platform::LineRenderer* line) {
  // The guide line is later written by index, points 0 and 1, so it keeps two points instead of
  // none.
  if (line) line->SetPositions({Vec3(0.0f), Vec3(0.0f)});
}

}  // namespace

void WhiteBallLauncherBase::Start() {
  if (platform::LineRenderer* guide = FindGuideLine()) lineRenderer = platform::RefTo(*guide);
  if (platform::Camera* camera = platform::Camera::Main(GetScene())) mainCamera = platform::RefTo(*camera);
  if (arrows) arrows->SetEnabled(false);
  ShowGhost(false);
  if (platform::AudioSource* sound = GetObject().GetComponent<platform::AudioSource>()) sound->clip = launchSound;
}

// Ball in hand takes precedence over aiming. ShowDropState comes last because CarryStep may set or
// clear the refusal in the same frame.
void WhiteBallLauncherBase::Update() {
  ShowBallInHand();
  if (freeBall) {
    CarryStep();
  } else if (aim) {
    AimingStep();
  } else {
    FollowTip();
  }
  ShowDropState();
}

// All three drag points start at the same place, so the drag begins with zero movement.
void WhiteBallLauncherBase::EnableAim() {
  aim = true;
  startPos = initStartPos = endPos = GetMousePosRaw();
  mouseDown = true;
}

void WhiteBallLauncherBase::DisableAim() {
  aim = false;
  mouseDown = false;
}

// Without a camera the result is the table's origin, which callers can't tell from a real pointer
// position.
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

// The ghost's position is lost here, so CalculateVelocity has to be read before the reset. The
// cue's heading and the tip survive, and AimedShot still returns the last aim.
void WhiteBallLauncherBase::ResetLine() {
  ClearLine(lineRenderer.Get());
  ClearLine(GhostLine());
  if (outline) outline->GetTransform().SetPosition(Vec3(0.0f));
  ShowGhost(false);
}

// Records the snap without moving the ghost: circleAngle is taken from where the ghost stands now,
// and the drag restarts at the current pointer.
void WhiteBallLauncherBase::SetCircle(Vec3 center, float radius) {
  circleAngle = AimGeometry::HeadingDegrees(center, GhostCentre());
  initStartPos = startPos = GetMousePosRaw();
  K = center;
  r = radius;
  snappedOnBall = true;
}

// K and r keep their old values, so readers must check snappedOnBall first. The next ShowAimAlong
// snaps again if its line meets a ball.
void WhiteBallLauncherBase::Detach() {
  snappedOnBall = false;
  if (lineRenderer) lineRenderer->SetPosition(0, GetTransform().Position());
  ShowGhost(true);
}

void WhiteBallLauncherBase::TurnAim(float degrees) {
  platform::GameObject* ghost = outline.Get();
  if (!ghost || !ghost->ActiveSelf() || freeBall || !std::isfinite(degrees)) return;
  const Vec3 ball = GetTransform().Position();
  // Turns the cue's own direction, not the ghost's position. The ghost already lies on the
  // squirted line, and ShowAimAlong adds the squirt again, so turning the ghost would count it
  // twice.
  const Vec3 turned = AimGeometry::TurnedAbout(ball, ball + Vec3(cueAlong.x, 0.0f, cueAlong.y), degrees);
  ShowAimAlong(ball, Flat(turned - ball), OtherBallCentres());
}

void WhiteBallLauncherBase::ShowAim(const platform::Shot& shot) {
  if (!std::isfinite(shot.heading) || !std::isfinite(shot.tipX) || !std::isfinite(shot.tipY)) return;
  // The heading is in radians from +x towards +z: 0 gives (1, 0) and a quarter turn gives (0, 1).
  const Vec2 along{static_cast<float>(std::cos(shot.heading)), static_cast<float>(std::sin(shot.heading))};
  // ShowAimAlong takes the tip from the member, so the shot's tip is lent to it for the call and
  // the pad's is put back afterwards.
  const Vec2 padTip = tip;
  tip = {static_cast<float>(shot.tipX), static_cast<float>(shot.tipY)};
  ShowAimAlong(GetTransform().Position(), along, OtherBallCentres());
  tip = padTip;
}

bool WhiteBallLauncherBase::AimShown() const { return outline && outline->ActiveSelf(); }

// The direction comes from the ghost, not from cueAlong, which is how squirt gets in. The body's
// vertical speed is passed along so that a dropping ball keeps falling.
Vec3 WhiteBallLauncherBase::CalculateVelocity(float magnitude) const {
  const platform::Rigidbody* body = Body();
  const float vertical = body ? body->Velocity().y : 0.0f;
  return AimGeometry::LaunchVelocity(GetTransform().Position(), GhostCentre(), magnitude, vertical);
}

// The inverse of ShowAim's cosine and sine: cueAlong (0, 1) gives a heading of π/2. The heading is
// in radians, unlike the member angle, which is in degrees.
platform::Shot WhiteBallLauncherBase::AimedShot(float speed) const {
  return {.heading = std::atan2(static_cast<double>(cueAlong.y), static_cast<double>(cueAlong.x)),
          .speed = static_cast<double>(speed),
          .tipX = static_cast<double>(tip.x),
          .tipY = static_cast<double>(tip.y)};
}

platform::StrikeResult WhiteBallLauncherBase::StrikeOf(const platform::Shot& shot) const {
  platform::StrikeResult struck = platform::CueStrike(BallRadius()).Strike(shot);
  if (const platform::Rigidbody* body = Body()) struck.velocity.y = body->Velocity().y;
  return struck;
}

void WhiteBallLauncherBase::StrikeCueBall(const platform::Shot& shot) {
  platform::Rigidbody* body = Body();
  if (!body) return;
  const platform::StrikeResult struck = StrikeOf(shot);
  body->SetVelocity(Vec3(struck.velocity));
  body->SetAngularVelocity(Vec3(struck.angularVelocity));
  // Kept to be played again ("Replay").
  GetApp().Physics().RecordNextShot();
}

platform::Rigidbody* WhiteBallLauncherBase::Body() const { return GetObject().GetComponent<platform::Rigidbody>(); }

// SweptHit::ball is an index into the list that was swept, so the same list must serve the sweep
// and the lookup of the ball met.
std::vector<Vec2> WhiteBallLauncherBase::OtherBallCentres() const {
  std::vector<Vec2> centres;
  for (const platform::SphereCollider* sphere : GetScene().FindObjectsOfType<platform::SphereCollider>()) {
    // Trigger volumes and spheres without a body are not balls, and the cue ball is no obstacle to
    // itself.
    if (sphere->IsTrigger() || !sphere->AttachedRigidbody() || &sphere->GetObject() == &GetObject()) continue;
    centres.push_back(Flat(sphere->WorldShape().centre));
  }
  return centres;
}

// Takes the x scale as the ball's diameter, so a scale of 0.6 gives a radius of 0.3; the ball must
// be scaled evenly.
float WhiteBallLauncherBase::BallRadius() const { return 0.5f * GetTransform().LossyScale().x; }

bool WhiteBallLauncherBase::DropRefused() const {
  return refusedAt >= 0.0 && GetApp().GetClock().Now() - refusedAt < kRefusedSeconds;
}

void WhiteBallLauncherBase::OnMouseDown() {
  if (!LocalPlayerHasFreeBall()) return;
  aim = false;
  freeBall = true;
  mouseDown = false;
  // Gives a refused drop a place to return to even before CarryStep has found free cloth.
  lastFree = GetTransform().Position();
}

// Leaves freeBall as it is; the caller learns from the result whether the ball was put down.
bool WhiteBallLauncherBase::DropOnFreeCloth() {
  const Vec3 at = GetTransform().Position();
  if (FreeCloth::IsFree(Flat(at), BallRadius(), OtherBallCentres(), Bounds())) return true;
  GetTransform().SetPosition(lastFree);
  refusedAt = GetApp().GetClock().Now();
  return false;
}

void WhiteBallLauncherBase::OnMouseUp() { PutDown(); }

void WhiteBallLauncherBase::PlayLaunchSound(double speed) {
  if (platform::AudioSource* sound = GetObject().GetComponent<platform::AudioSource>())
    sound->PlayClick(static_cast<float>(speed));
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
  // With ball in hand the collider and body are left as they are. In every other frame both are
  // restored, so a collider switched off or a body made kinematic for the carry doesn't stay that
  // way.
  if (inHand) return;
  if (auto* sphere = GetObject().GetComponent<platform::SphereCollider>()) sphere->SetEnabled(true);
  if (platform::Rigidbody* body = Body()) body->SetKinematic(false);
}

// The ball follows the pointer over occupied cloth too; lastFree stays behind at the last place
// where it could be dropped.
void WhiteBallLauncherBase::CarryStep() {
  const Vec3 carried = GetMousePos();
  GetTransform().SetPosition(carried);
  if (FreeCloth::IsFree(Flat(carried), BallRadius(), OtherBallCentres(), Bounds())) {
    lastFree = carried;
    refusedAt = -1.0;
  } else {
    // Renewed each frame, so the warning lasts while the ball hovers here. Reaching free cloth
    // clears it at once, without waiting out kRefusedSeconds.
    refusedAt = GetApp().GetClock().Now();
  }
  ShowGhost(false);
  ClearLine(GhostLine());
}

// Red arrows over a place the ball may not go, and for a moment after a refused drop.
void WhiteBallLauncherBase::ShowDropState() {
  if (arrows) arrows->color = DropRefused() ? kRefusedColor : platform::Color::White();
}

void WhiteBallLauncherBase::AimingStep() {
  BeforeAimingStep();
  const Vec3 ball = GetTransform().Position();
  if (platform::GameObject* cue = GetScene().FindWithTag(match::MatchTags::kCue)) cue->GetTransform().SetPosition(ball);
  // Shifted before the new reading, so startPos and endPos hold the previous and the current
  // pointer points.
  startPos = endPos;
  endPos = GetMousePosRaw();
  const std::vector<Vec2> balls = OtherBallCentres();
  const std::optional<Vec2> pointed =
      FingerAim::Direction(Flat(ball), Flat(PointerWorld()), BallRadius(), balls, Bounds());
  // A finger on the cue ball itself points nowhere: the aim stays where it was.
  const Vec2 held = outline && outline->ActiveSelf() ? cueAlong : Vec2(1.0f, 0.0f);
  // With no ghost shown, the fallback is +x, so a new aim starting on the ball doesn't inherit the
  // last shot's heading.
  ShowAimAlong(ball, pointed.value_or(held), balls);
}

// ShowAimAlong copies tip into placedTip, so this redraws once per change. The aiming step needs
// no such check, as it redraws every frame.
void WhiteBallLauncherBase::FollowTip() {
  if (tip == placedTip || !outline || !outline->ActiveSelf()) return;
  ShowAimAlong(GetTransform().Position(), cueAlong, OtherBallCentres());
}

// The ghost sits where the struck cue ball, leaving along the cue's `direction` turned by its
// squirt, first meets a ball or a cushion; a ball met is the one the aim is snapped onto.
void WhiteBallLauncherBase::ShowAimAlong(Vec3 ball, Vec2 direction, const std::vector<Vec2>& balls) {
  const Vec2 cue = platform::SafeNormalize(direction);
  // A zero direction keeps the last heading, so cueAlong remains a unit vector.
  if (glm::dot(cue, cue) > 0.0f) cueAlong = cue;
  placedTip = tip;
  // AimedShot reads cueAlong and tip, so the heading has to be stored first. The speed is zero
  // because just the direction of departure is wanted.
  const glm::dvec3 departure = platform::CueStrike(BallRadius()).Departure(AimedShot(0.0f));
  const Vec2 unit{static_cast<float>(departure.x), static_cast<float>(departure.z)};
  const SweptHit hit = SweptAim::FirstHit(Flat(ball), unit, BallRadius(), balls, Bounds());
  // Frozen on a cushion and aimed into it: the ghost keeps a hair's breadth from the ball, so
  // the shot still has a heading.
  const Vec2 at = Flat(ball) + unit * std::max(hit.distance, kLeastReach);
  const Vec3 aimPoint{at.x, ball.y, at.y};
  ShowGhost(true);
  if (outline) outline->GetTransform().SetPosition(aimPoint);
  if (threshold) threshold->GetTransform().SetPosition(aimPoint);
  if (lineRenderer) {
    lineRenderer->SetPosition(0, ball);
    // The guide ends at the ghost and so shows the line the ball takes, not the cue's.
    lineRenderer->SetPosition(1, aimPoint);
  }
  snappedOnBall = hit.kind == SweptHit::Kind::Ball;
  if (snappedOnBall) {
    K = {balls[hit.ball].x, ball.y, balls[hit.ball].y};
    // Touching balls have their centres two radii apart: a radius of 0.3 gives a circle of 0.6.
    r = 2.0f * BallRadius();
    circleAngle = AimGeometry::HeadingDegrees(K, aimPoint);
  }
  // Measured along the cue, not towards the ghost; with side spin the two differ, and the stick
  // must lie on the cue's line.
  angle = AimGeometry::HeadingDegrees(ball, ball + Vec3(cueAlong.x, 0.0f, cueAlong.y));
}

}  // namespace shot
