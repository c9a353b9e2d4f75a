/*
 * Passes a seat's group changes and score queries to the match state and keeps no copy of either.
 * Each LateUpdate redraws the icons from that state, so they follow changes whoever made them.
 */
#include "offline/BallsUIAI.hpp"

#include "offline/BallUITextureAI.hpp"
#include "platform/core/GameObject.hpp"

namespace offline {

std::int32_t BallsUIAI::ScoredBalls() const { return State().ScoredBalls(player); }

void BallsUIAI::MakeBallsSolid() { State().GiveGroups(player, match::BallKind::solid); }

void BallsUIAI::MakeBallsStripe() { State().GiveGroups(player, match::BallKind::stripe); }

void BallsUIAI::MakeBallsSolidOnly() { State().SetGroup(player, match::BallKind::solid); }

void BallsUIAI::MakeBallsStripeOnly() { State().SetGroup(player, match::BallKind::stripe); }

// The children are searched on each call, so no list of icons can go stale.
std::vector<BallUITextureAI*> BallsUIAI::Icons() const {
  return GetObject().GetComponentsInChildren<BallUITextureAI>();
}

void BallsUIAI::LateUpdate() {
  const match::MatchState& state = State();
  for (BallUITextureAI* icon : Icons()) icon->Draw(state, state.Group(player));
}

match::MatchState& BallsUIAI::State() const { return board.In(GetScene()); }

}  // namespace offline
