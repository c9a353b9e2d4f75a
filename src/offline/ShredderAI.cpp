#include "offline/ShredderAI.hpp"

#include "offline/BallAI.hpp"
#include "offline/BallUITextureAI.hpp"
#include "offline/BallsUIAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/KindMenuAI.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace offline {

void ShredderAI::OnTriggerEnter(platform::Collider& other) {
  BallAI* ball = other.GetObject().GetComponent<BallAI>();
  if (!ball || ball->GetObject().IsDestroyed()) return;
  if (ball->IsCueBall()) {
    RespotCueBall(*ball);
  } else {
    Record(*ball);
  }
}

// Held above its spot until the launcher lets it drop (or the human carries it).
void ShredderAI::RespotCueBall(BallAI& ball) {
  whiteBallScored = true;
  if (platform::Rigidbody* body = ball.Body()) {
    body->SetVelocity(platform::Vec3(0.0f));
    body->SetAngularVelocity(platform::Vec3(0.0f));
    body->SetKinematic(true);
  }
  ball.GetTransform().SetPosition(ball.initialPos + platform::Vec3(0.0f, kRespotDrop, 0.0f));
}

// Groups first, then an open choice, then the icon: so the ball counts in the rack that owns
// its group once everything is decided.
void ShredderAI::Record(BallAI& ball) {
  if (ball.IsBlackBall()) blackBallScored = true;
  if (!isFirstBallScored) {
    GiveFirstGroups(ball);
    isFirstBallScored = true;
  }
  KindMenuAI* kindMenu = GetScene().FindObjectOfType<KindMenuAI>();
  if (kindMenu && kindMenu->choosing) {
    if (ball.ballKind == match::BallKind::solid) {
      kindMenu->ChooseSolid();
    } else {
      kindMenu->ChooseStripes();
    }
  }
  for (BallUITextureAI* icon : GetScene().FindObjectsOfType<BallUITextureAI>(true)) {
    if (icon->ballColor == ball.ballColor && icon->ballKind == ball.ballKind) icon->EnableTexture();
  }
  GetScene().Destroy(ball.GetObject());
}

void ShredderAI::GiveFirstGroups(const BallAI& ball) {
  const GameManagerAI* manager = GetScene().FindObjectOfType<GameManagerAI>();
  const std::int32_t shooter = manager ? manager->playerHasTurn : 0;
  for (BallsUIAI* rack : GetScene().FindObjectsOfType<BallsUIAI>()) {
    if (rack->player != shooter) continue;
    if (ball.ballKind == match::BallKind::stripe) {
      rack->MakeBallsStripe();
    } else {
      rack->MakeBallsSolid();
    }
  }
}

}  // namespace offline
