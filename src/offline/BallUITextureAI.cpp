/*
 * Draws one rack icon from the match state, taking picture and kind from the seat's group before
 * asking whether that ball is down; in the other direction it pots or unpots its ball in that
 * state.
 */
#include "offline/BallUITextureAI.hpp"

#include "match/RackIconShade.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"

namespace offline {

void BallUITextureAI::EnableTexture() { board.In(GetScene()).Pot(ballColor, ballKind); }

void BallUITextureAI::DisableTexture() { board.In(GetScene()).Unpot(ballColor, ballKind); }

void BallUITextureAI::SetSolidTexture() {
  if (platform::Image* image = Picture()) image->picture = solid;
  ballKind = match::BallKind::solid;
}

void BallUITextureAI::SetStripeTexture() {
  if (platform::Image* image = Picture()) image->picture = stripe;
  ballKind = match::BallKind::stripe;
}

void BallUITextureAI::Draw(const match::MatchState& state, match::BallKind group) {
  if (group == match::BallKind::solid) {
    SetSolidTexture();
  } else {
    SetStripeTexture();
  }
  // Asked after the kind is set, since the lookup goes by colour and kind: a blue icon just
  // switched to stripes must report the blue stripe.
  scored = state.IsPotted(ballColor, ballKind);
  if (platform::Image* image = Picture()) match::RackIconShade::Apply(*image, state.groupsGiven, scored);
}

platform::Image* BallUITextureAI::Picture() const { return GetObject().GetComponent<platform::Image>(); }

}  // namespace offline
