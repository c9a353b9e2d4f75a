/*
 * Builds the planner's table from one seat's point of view: first the match flags and the placing
 * area, then every ball not yet destroyed, with a role that depends on those flags.
 */
#include "offline/TableSnapshot.hpp"

#include <algorithm>

#include "offline/BallAI.hpp"
#include "platform/core/Scene.hpp"

namespace offline {

ai::TableState TableSnapshot::Take(const platform::Scene& scene, const match::MatchState& state, std::int32_t seat,
                                   const shot::TableBounds& bounds) {
  ai::TableState table;
  // Until a ball has gone down, or while a first pot of each left them undecided, every
  // object ball but the black is fair game.
  table.groupsOpen = !state.groupsGiven || state.groupsOpen;
  table.onBlack = state.ScoredBalls(seat) == match::MatchState::kFullRack;
  table.opponentOnBlack = state.ScoredBalls(match::MatchState::OtherSeat(seat)) == match::MatchState::kFullRack;
  table.ballInHand = state.HasBallInHand(seat);
  // The bounds' sides may come in either order: xLeft 4 and xRight -4 still give -4 as the
  // smallest x.
  table.placeMin = {std::min(bounds.xLeft, bounds.xRight), std::min(bounds.yUp, bounds.yDown)};
  table.placeMax = {std::max(bounds.xLeft, bounds.xRight), std::max(bounds.yUp, bounds.yDown)};
  const match::BallKind group = state.Group(seat);
  for (const BallAI* ball : scene.FindObjectsOfType<BallAI>()) {
    if (ball->GetObject().IsDestroyed()) continue;
    const platform::Vec3 at = ball->GetTransform().Position();
    // Own stands unless a test below replaces it. Cue ball and black are tested first, so their
    // ballKind is never compared with the group.
    ai::BallRole role = ai::BallRole::Own;
    if (ball->IsCueBall()) {
      role = ai::BallRole::Cue;
    } else if (ball->IsBlackBall()) {
      role = ai::BallRole::Black;
    } else if (!table.groupsOpen && ball->ballKind != group) {
      role = ai::BallRole::Other;
    }
    table.balls.push_back({{at.x, at.z}, role});
  }
  return table;
}

}  // namespace offline
