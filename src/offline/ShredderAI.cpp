#include "offline/ShredderAI.hpp"

#include "offline/BallAI.hpp"
#include "offline/BallsUIAI.hpp"
#include "offline/KindMenuAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "shot/FreeCloth.hpp"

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

// Held above its spot until the launcher lets it drop (or the human carries it); a ball lying on
// the spot moves it to the nearest free cloth.
void ShredderAI::RespotCueBall(BallAI& ball) {
  board.In(GetScene()).cueBallPotted = true;
  if (platform::Rigidbody* body = ball.Body()) {
    body->SetVelocity(platform::Vec3(0.0f));
    body->SetAngularVelocity(platform::Vec3(0.0f));
    body->SetKinematic(true);
  }
  ball.GetTransform().SetPosition(FreeSpot(ball.initialPos) + platform::Vec3(0.0f, kRespotDrop, 0.0f));
}

platform::Vec3 ShredderAI::FreeSpot(platform::Vec3 spot) const {
  const WhiteBallLauncherAI* launcher = GetScene().FindObjectOfType<WhiteBallLauncherAI>();
  if (!launcher) return spot;
  const std::optional<platform::Vec2> free = shot::FreeCloth::Nearest({spot.x, spot.z}, launcher->BallRadius(),
                                                                      launcher->OtherBallCentres(), launcher->Bounds());
  return free ? platform::Vec3(free->x, spot.y, free->y) : spot;
}

// Groups first, then an open choice, then the count: so the ball counts for the group that owns
// it once everything is decided.
void ShredderAI::Record(BallAI& ball) {
  match::MatchState& state = board.In(GetScene());
  if (!state.groupsGiven) {
    GiveFirstGroups(ball, state.turn);
    state.groupsGiven = true;
  }
  KindMenuAI* kindMenu = GetScene().FindObjectOfType<KindMenuAI>();
  if (kindMenu && state.groupsOpen) {
    if (ball.ballKind == match::BallKind::solid) {
      kindMenu->ChooseSolid();
    } else {
      kindMenu->ChooseStripes();
    }
  }
  state.Pot(ball.ballColor, ball.ballKind);
  const platform::Rigidbody* body = ball.Body();
  state.shotPots.push_back({.color = ball.ballColor,
                            .kind = ball.ballKind,
                            .pocket = body ? body->Pocket() : 0,
                            .order = body ? body->FallOrder() : 0});
  GetScene().Destroy(ball.GetObject());
}

void ShredderAI::GiveFirstGroups(const BallAI& ball, std::int32_t shooter) {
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
