/*
 * Works out the ruling after one shot from the ruling before it and the record of what fell. Judge
 * changes a copy, potting the balls in order, and then takes one of two ways: a potted black ends
 * the match, otherwise the counts before and after go to match::TurnRules for the next turn.
 */
#include "online/ShotJudge.hpp"

#include "match/TurnRules.hpp"

namespace online {

using match::MatchState;

Ruling ShotJudge::Judge(const Ruling& before, const ShotRecord& shot) {
  Ruling ruling = before;
  MatchState& state = ruling.state;
  state.ballInHand = false;
  // Pockets count from 1, so 0 means the black did not fall.
  std::int32_t blackPocket = 0;
  for (const PottedOnShot& ball : shot.potted) {
    if (ball.color == match::BallColor::black) {
      blackPocket = ball.pocket;
      state.Pot(ball.color, ball.kind);
      continue;
    }
    TakeBall(state, ball, shot.shooter);
  }
  // Judged after the loop, so group balls from the same shot count towards clearing even if they
  // fell after the black.
  if (blackPocket != 0) {
    JudgeBlack(ruling, shot, blackPocket);
  } else {
    PassTurn(state, before.state, shot);
  }
  state.cueBallPotted = false;
  // A call lasts one shot; it is cleared only after JudgeBlack has read it.
  state.calledPocket = MatchState::kNoPocket;
  return ruling;
}

// The first ball gives its group to the shooter; during an open choice the ball decides for the
// player who potted it, whichever number that player has.
void ShotJudge::TakeBall(MatchState& state, const PottedOnShot& ball, std::int32_t shooter) {
  if (!state.groupsGiven) {
    state.GiveGroups(shooter, ball.kind);
    state.groupsGiven = true;
  } else if (state.groupsOpen) {
    state.GiveGroups(shooter, ball.kind);
    state.groupsSettled = true;
    // Closing the choice here lets only the first ball decide; later balls of the shot are just
    // potted.
    state.groupsOpen = false;
  }
  state.Pot(ball.color, ball.kind);
}

void ShotJudge::JudgeBlack(Ruling& ruling, const ShotRecord& shot, std::int32_t blackPocket) {
  MatchState& state = ruling.state;
  const std::int32_t opponent = MatchState::OtherSeat(shot.shooter);
  const bool cleared = ruling.OnTheBlack(shot.shooter);
  // With calls counting, pocket 3 called and the black in 5, this is false; with no call made, any
  // pocket will do.
  const bool callHeld =
      !shot.callsCount || state.calledPocket == MatchState::kNoPocket || state.calledPocket == blackPocket;
  if (cleared && callHeld) {
    state.winner = shot.shooter;
    ruling.outcome = Outcome::Won;
  } else {
    state.winner = opponent;
    // An uncleared group takes precedence, so a black that is both early and in the wrong pocket
    // is reported as BlackBallEarly.
    ruling.outcome = cleared ? Outcome::WrongHole : Outcome::BlackBallEarly;
  }
}

void ShotJudge::PassTurn(MatchState& state, const MatchState& before, const ShotRecord& shot) {
  // The old potted list is counted under the new groups, so a seat's two counts differ only by
  // this shot's balls.
  MatchState earlier = state;
  earlier.potted = before.potted;
  const std::int32_t opponent = MatchState::OtherSeat(shot.shooter);
  const match::ShotFacts facts{
      .groupsSettled = state.groupsSettled,
      .ownCount = state.ScoredBalls(shot.shooter),
      .ownCountBefore = earlier.ScoredBalls(shot.shooter),
      .opponentCount = state.ScoredBalls(opponent),
      .opponentCountBefore = earlier.ScoredBalls(opponent),
      .cueBallPocketed = shot.cueBallPotted,
  };
  const match::ShotVerdict verdict = match::TurnRules::Resolve(facts);
  if (verdict.groups == match::GroupChange::Settle) {
    state.groupsSettled = true;
    state.groupsOpen = false;
  } else if (verdict.groups == match::GroupChange::OpenChoice) {
    state.groupsOpen = true;
  }
  // Every verdict but Keep passes the turn to the opponent.
  state.GiveTurn(verdict.turn == match::TurnChange::Keep ? shot.shooter : opponent,
                 verdict.turn == match::TurnChange::PassWithBallInHand);
}

}  // namespace online
