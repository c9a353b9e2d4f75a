/*
 * Ties a ball to its sounds, its warning sign and the pointer. Start looks up the seats, the
 * manager, the launcher and the table once, and the other methods work through those Refs. Update
 * sets the sign afresh each frame from the launcher's aim and the match state, while collision
 * events drive the click and mouse events on object balls pass to the table.
 */
#include "offline/BallAI.hpp"

#include "match/BallClick.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/TableAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/App.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "shot/LineCollider.hpp"
#include "shot/WhiteBallOutline.hpp"

namespace offline {

void BallAI::Start() {
  for (PlayerAI* seat : GetScene().FindObjectsOfType<PlayerAI>()) PLayers.push_back(platform::RefTo(*seat));
  if (auto* manager = GetScene().FindObjectOfType<GameManagerAI>()) GMAI = platform::RefTo(*manager);
  if (auto* launcher = GetScene().FindObjectOfType<offline::WhiteBallLauncherAI>())
    WhiteBallLauncher = platform::RefTo(*launcher);
  if (auto* cloth = GetScene().FindObjectOfType<TableAI>()) table = platform::RefTo(*cloth);
  initialPos = GetTransform().Position();
  if (platform::AudioSource* source = Sound()) source->clip = collisionSound;
  if (!IsCueBall()) {
    if (auto* found = GetObject().GetComponentInChildren<platform::SpriteRenderer>(true))
      sign = platform::RefTo(*found);
  }
  // Comes after the sign has been looked up, so that the sign starts hidden.
  DisableWarning();
}

void BallAI::EnableWarning() {
  if (!IsCueBall() && sign) sign->SetEnabled(true);
}

void BallAI::DisableWarning() {
  if (!IsCueBall() && sign) sign->SetEnabled(false);
}

// Both ends go to the same point, which leaves a line of no length without removing the renderer.
void BallAI::RemoveLine() {
  if (IsCueBall()) return;
  if (auto* line = GetObject().GetComponent<platform::LineRenderer>()) {
    line->SetPosition(0, platform::Vec3(0.0f));
    line->SetPosition(1, platform::Vec3(0.0f));
  }
  DisableWarning();
}

platform::Rigidbody* BallAI::Body() const { return GetObject().GetComponent<platform::Rigidbody>(); }

platform::AudioSource* BallAI::Sound() const { return match::BallClick::SourceOf(GetObject()); }

void BallAI::OnCollisionEnter(const platform::Collision& collision) {
  BallAI* other = collision.gameObject ? collision.gameObject->GetComponent<BallAI>() : nullptr;
  // Claimed before the checks below, so it happens even when no click follows; OnCollisionExit
  // releases without asking whether one was played.
  if (other) match::BallClick::ClaimContact(Sound(), other->Sound());
  platform::Rigidbody* body = Body();
  if (!body || !GMAI || !GMAI->gameStarted) return;
  match::BallClick::Play(*body, Sound(), collision.RelativeSpeed());
}

void BallAI::OnCollisionExit(const platform::Collision&) { match::BallClick::Release(Sound()); }

// The sign warns on the ball the aim is snapped to, while it is of the other group.
void BallAI::Update() {
  if (IsCueBall()) return;
  const PlayerAI* human = HumanShooter();
  // The test for human comes first because the seat is null during the computer's turn.
  const bool aimedAt = human && WhiteBallLauncher && WhiteBallLauncher->aim && WhiteBallLauncher->snappedOnBall &&
                       glm::length(WhiteBallLauncher->K - GetTransform().Position()) < kSameBall;
  const match::MatchState& state = board.In(GetScene());
  const bool groupsKnown = !state.groupsOpen && state.groupsGiven;
  // aimedAt already implies a human shooter, so following the pointer here is sound. The black
  // belongs to neither group and never shows the sign.
  if (aimedAt && groupsKnown && !IsBlackBall() && ballKind != human->GetBallKind()) {
    EnableWarning();
  } else {
    DisableWarning();
  }
}

void BallAI::OnMouseDown() {
  // The cue ball is left out, so a press on it is not passed on as a press on the cloth.
  if (!IsCueBall() && table) table->OnMouseDown();
}

void BallAI::OnMouseUp() {
  if (!IsCueBall() && table) table->OnMouseUp();
}

// A seat must be both local and the holder of the turn; otherwise the result is null and no ball
// warns.
PlayerAI* BallAI::HumanShooter() const {
  if (!GMAI) return nullptr;
  for (const platform::Ref<PlayerAI>& seat : PLayers) {
    if (seat && seat->isLocal && seat->id == GMAI->PlayerHasTurn()) return seat.Get();
  }
  return nullptr;
}

}  // namespace offline
