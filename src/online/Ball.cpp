/*
 * Gives an online ball its sounds and its response to the local player's aim. Start finds the
 * manager, launcher and warning sign that the later callbacks use. Collisions go to the shared
 * click logic, while trigger contacts with the aim volumes raise the warning and hook the aim onto
 * this ball.
 */
#include "online/Ball.hpp"

#include "match/BallClick.hpp"
#include "online/GameManager.hpp"
#include "online/WhiteBallLauncher.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "referee/Ruling.hpp"
#include "shot/LineCollider.hpp"
#include "shot/WhiteBallOutline.hpp"

namespace online {

namespace {
// Aim volumes are recognised by object name, so renaming either object in the scene without its
// constant would stop balls from reacting to the aim.
bool IsAimVolume(const platform::Collider& volume) {
  const std::string& name = volume.GetObject().Name();
  return name == shot::LineCollider::kBoxName || name == shot::WhiteBallOutline::kObjectName;
}
}  // namespace

void Ball::Start() {
  if (auto* found = GetScene().FindObjectOfType<GameManager>()) manager = platform::RefTo(*found);
  if (auto* found = GetScene().FindObjectOfType<WhiteBallLauncher>()) launcher = platform::RefTo(*found);
  initialPos = GetTransform().Position();
  if (platform::AudioSource* source = Sound()) source->clip = collisionSound;
  // The cue ball never gets a sign, which makes the warning calls do nothing on it.
  if (!IsCueBall()) {
    if (auto* found = GetObject().GetComponentInChildren<platform::SpriteRenderer>(true))
      sign = platform::RefTo(*found);
  }
  DisableWarning();
}

std::int32_t Ball::Index() const { return referee::Ruling::BallIndex(ballColor, ballKind); }

platform::Rigidbody* Ball::Body() const { return GetObject().GetComponent<platform::Rigidbody>(); }

platform::AudioSource* Ball::Sound() const { return match::BallClick::SourceOf(GetObject()); }

void Ball::EnableWarning() {
  if (sign) sign->SetEnabled(true);
}

void Ball::DisableWarning() {
  if (sign) sign->SetEnabled(false);
}

void Ball::OnCollisionEnter(const platform::Collision& collision) {
  // The contact is claimed with both balls' sources before the checks below, so this happens even
  // when the match has not started and no click is played.
  if (Ball* other = collision.gameObject ? collision.gameObject->GetComponent<Ball>() : nullptr)
    match::BallClick::ClaimContact(Sound(), other->Sound());
  platform::Rigidbody* body = Body();
  if (!body || !manager || !manager->started) return;
  match::BallClick::Play(*body, Sound(), collision.RelativeSpeed());
}

void Ball::OnCollisionExit(const platform::Collision&) { match::BallClick::Release(Sound()); }

void Ball::OnTriggerEnter(platform::Collider& other) {
  // Only the device whose player holds the turn reacts, and the cue ball is left out so that the
  // aim cannot hook onto the ball being shot.
  if (!manager || !manager->LocalHasTurn() || !IsAimVolume(other) || IsCueBall()) return;
  const match::MatchState& state = manager->State();
  // While the groups are not given or still open no ball can be the wrong one, so there is no
  // warning; the black ball never raises it either.
  const bool groupsKnown = state.groupsGiven && !state.groupsOpen;
  if (groupsKnown && !IsBlackBall() && ballKind != state.Group(manager->localNumber)) EnableWarning();
  // The aim hooks onto a ball of the other group as well: the warning informs but does not block
  // the shot.
  if (launcher) {
    launcher->SetCircle(GetTransform().Position(), GetTransform().LossyScale().x);
    launcher->snappedOnBall = true;
  }
}

void Ball::OnTriggerExit(platform::Collider&) { DisableWarning(); }

}  // namespace online
