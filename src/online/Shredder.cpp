/*
 * Takes a ball that enters the trigger out of play, or returns it if it is the cue ball.
 */
#include "online/Shredder.hpp"

#include "online/Ball.hpp"
#include "online/GameManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace online {

void Shredder::OnTriggerEnter(platform::Collider& other) {
  Ball* ball = other.GetObject().GetComponent<Ball>();
  // A ball already hidden is ignored, so it is not reported twice.
  if (!ball || !ball->GetObject().ActiveSelf()) return;
  // Reported before the ball is moved or hidden.
  if (GameManager* manager = GetScene().FindObjectOfType<GameManager>()) manager->BallPotted(*ball);
  if (ball->IsCueBall()) {
    Respot(*ball);
  } else {
    ball->GetObject().SetActive(false);
  }
}

void Shredder::Respot(Ball& ball) {
  // Without this the ball would keep its falling speed after the move.
  if (platform::Rigidbody* body = ball.Body()) {
    body->SetVelocity(platform::Vec3(0.0f));
    body->SetAngularVelocity(platform::Vec3(0.0f));
  }
  ball.GetTransform().SetPosition(ball.initialPos);
}

}  // namespace online
