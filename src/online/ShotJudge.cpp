#include "online/ShotJudge.hpp"

#include "match/TurnRules.hpp"

namespace online {

namespace {
std::int32_t GroupOfPlayer1(std::int32_t player, match::BallKind kind) {
  return static_cast<std::int32_t>(player == 1 ? kind : match::Other(kind));
}
}  // namespace

MatchState ShotJudge::Judge(const MatchState& before, const ShotRecord& shot) {
  MatchState state = before;
  state.freeBall = false;
  std::int32_t blackPocket = 0;
  for (const PottedBall& ball : shot.potted) {
    if (ball.index == MatchState::kBlackIndex) {
      blackPocket = ball.pocket;
      state.potted |= 1 << ball.index;
      continue;
    }
    TakeBall(state, ball, shot.shooter);
  }
  if (blackPocket != 0) {
    JudgeBlack(state, shot, blackPocket);
  } else {
    PassTurn(state, before, shot);
  }
  state.calledPocket = 0;
  return state;
}

// The first ball gives its group to the shooter; during an open choice the ball decides for the
// player who potted it, whichever number that player has.
void ShotJudge::TakeBall(MatchState& state, const PottedBall& ball, std::int32_t shooter) {
  if (!state.HasGroup()) {
    state.group1 = GroupOfPlayer1(shooter, ball.kind);
  } else if (state.choosing) {
    state.group1 = GroupOfPlayer1(shooter, ball.kind);
    state.groupsSettled = true;
    state.choosing = false;
  }
  state.potted |= 1 << ball.index;
}

void ShotJudge::JudgeBlack(MatchState& state, const ShotRecord& shot, std::int32_t blackPocket) {
  const std::int32_t opponent = MatchState::Opponent(shot.shooter);
  const bool cleared = state.CountOf(shot.shooter) == MatchState::kFullRack;
  const bool callHeld = !shot.callsCount || state.calledPocket == 0 || state.calledPocket == blackPocket;
  if (cleared && callHeld) {
    state.winner = shot.shooter;
    state.outcome = Outcome::Won;
  } else {
    state.winner = opponent;
    state.outcome = cleared ? Outcome::WrongHole : Outcome::BlackBallEarly;
  }
  state.turn = shot.shooter;
}

void ShotJudge::PassTurn(MatchState& state, const MatchState& before, const ShotRecord& shot) {
  MatchState earlier = state;
  earlier.potted = before.potted;
  const std::int32_t opponent = MatchState::Opponent(shot.shooter);
  const match::ShotFacts facts{
      .groupsSettled = state.groupsSettled,
      .ownCount = state.CountOf(shot.shooter),
      .ownCountBefore = earlier.CountOf(shot.shooter),
      .opponentCount = state.CountOf(opponent),
      .opponentCountBefore = earlier.CountOf(opponent),
      .cueBallPocketed = shot.cueBallPotted,
  };
  const match::ShotVerdict verdict = match::TurnRules::Resolve(facts);
  if (verdict.groups == match::GroupChange::Settle) {
    state.groupsSettled = true;
    state.choosing = false;
  } else if (verdict.groups == match::GroupChange::OpenChoice) {
    state.choosing = true;
  }
  state.turn = verdict.turn == match::TurnChange::Keep ? shot.shooter : opponent;
  state.freeBall = verdict.turn == match::TurnChange::PassWithBallInHand;
}

}  // namespace online
