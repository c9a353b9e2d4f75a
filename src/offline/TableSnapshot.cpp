/*
 * Turns the scene's balls and the match state into the plain table the planner reads. The scene
 * overload only gathers the balls and hands them to the span overload, which holds all the rules,
 * so both callers get the same roles and flags.
 */
#include "offline/TableSnapshot.hpp"

#include <algorithm>

#include "offline/BallAI.hpp"
#include "platform/core/Scene.hpp"

namespace offline {

ai::TableState TableSnapshot::Take(const platform::Scene& scene, const match::MatchState& state, std::int32_t seat,
                                   const shot::TableBounds& bounds) {
  std::vector<TableBall> balls;
  for (const BallAI* ball : scene.FindObjectsOfType<BallAI>()) {
    // A ball whose object is already destroyed must not reach the planner as a target or an
    // obstacle.
    if (!ball->GetObject().IsDestroyed())
      balls.push_back({ball->ballColor, ball->ballKind, ball->GetTransform().Position()});
  }
  return Take(balls, state, seat, bounds);
}

ai::TableState TableSnapshot::Take(std::span<const TableBall> balls, const match::MatchState& state, std::int32_t seat,
                                   const shot::TableBounds& bounds) {
  ai::TableState table;
  // Until a ball has gone down, or while a first pot of each left them undecided, every
  // object ball but the black is fair game.
  table.groupsOpen = !state.groupsGiven || state.groupsOpen;
  table.onBlack = state.ScoredBalls(seat) == match::MatchState::kFullRack;
  table.opponentOnBlack = state.ScoredBalls(match::MatchState::OtherSeat(seat)) == match::MatchState::kFullRack;
  table.ballInHand = state.HasBallInHand(seat);
  // The bounds name sides, not order, so each axis is sorted: xLeft 4 and xRight -4 give a minimum
  // of -4 and a maximum of 4.
  table.placeMin = {std::min(bounds.xLeft, bounds.xRight), std::min(bounds.yUp, bounds.yDown)};
  table.placeMax = {std::max(bounds.xLeft, bounds.xRight), std::max(bounds.yUp, bounds.yDown)};
  const match::BallKind group = state.Group(seat);
  for (const TableBall& ball : balls) {
    // Own is the default, so while the groups are open every ball but the cue and black stays Own,
    // and the seat's group is not consulted.
    ai::BallRole role = ai::BallRole::Own;
    if (ball.color == match::BallColor::white) {
      role = ai::BallRole::Cue;
    } else if (ball.color == match::BallColor::black) {
      role = ai::BallRole::Black;
    } else if (!table.groupsOpen && ball.kind != group) {
      role = ai::BallRole::Other;
    }
    table.balls.push_back({{ball.position.x, ball.position.z}, role});
  }
  return table;
}

}  // namespace offline
