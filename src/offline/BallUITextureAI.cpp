#include "offline/BallUITextureAI.hpp"

#include "offline/BallsUIAI.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"

namespace offline {

void BallUITextureAI::EnableTexture() {
  if (platform::Image* image = Picture()) image->SetEnabled(true);
  scored = true;
  if (BallsUIAI* rack = Rack()) rack->scoredBalls += 1;
}

void BallUITextureAI::DisableTexture() {
  if (platform::Image* image = Picture()) image->SetEnabled(false);
  scored = false;
  BallsUIAI* rack = Rack();
  if (rack && rack->scoredBalls > 0) rack->scoredBalls -= 1;
}

void BallUITextureAI::SetSolidTexture() {
  if (platform::Image* image = Picture()) image->picture = solid;
  ballKind = match::BallKind::solid;
}

void BallUITextureAI::SetStripeTexture() {
  if (platform::Image* image = Picture()) image->picture = stripe;
  ballKind = match::BallKind::stripe;
}

platform::Image* BallUITextureAI::Picture() const { return GetObject().GetComponent<platform::Image>(); }

BallsUIAI* BallUITextureAI::Rack() const { return GetObject().GetComponentInParent<BallsUIAI>(); }

}  // namespace offline
