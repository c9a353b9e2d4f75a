#include "offline/BallsUIAI.hpp"

#include "offline/BallUITextureAI.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace offline {

void BallsUIAI::MakeBallsSolid() { MakeBalls(false); }

void BallsUIAI::MakeBallsStripe() { MakeBalls(true); }

void BallsUIAI::MakeBallsSolidOnly() {
  for (BallUITextureAI* icon : Icons()) icon->SetSolidTexture();
}

void BallsUIAI::MakeBallsStripeOnly() {
  for (BallUITextureAI* icon : Icons()) icon->SetStripeTexture();
}

std::vector<BallUITextureAI*> BallsUIAI::Icons() const {
  return GetObject().GetComponentsInChildren<BallUITextureAI>();
}

void BallsUIAI::MakeBalls(bool stripe) {
  for (BallsUIAI* rack : GetScene().FindObjectsOfType<BallsUIAI>()) {
    const bool takesThisGroup = rack->player == player;
    if (takesThisGroup == stripe) {
      rack->MakeBallsStripeOnly();
    } else {
      rack->MakeBallsSolidOnly();
    }
  }
}

}  // namespace offline
