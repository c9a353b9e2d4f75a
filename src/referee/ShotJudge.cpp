/*
 * Turns the ruling before a shot and the record of that shot into the next ruling, working on a
 * copy so the caller's ruling stays as it was. The fallen balls are entered first, in falling
 * order, because the verdict on the black and the counts for the turn are both read from the
 * updated state. A fallen black then ends the match through Decide; otherwise PassTurn settles the
 * groups and says who shoots next. The foul is recorded on either path, and the marks that belong
 * to one shot are cleared last.
 */
#include "referee/ShotJudge.hpp"

#include <algorithm>

namespace referee {

using match::MatchState;

Ruling ShotJudge::Judge(const Ruling& before, const ShotRecord& shot) {
  Ruling ruling = before;
  MatchState& state = ruling.state;
  state.ballInHand = false;
  std::vector<match::PotEvent> fell = shot.potted;
  // The first entry can decide the groups, so the list must follow the order of fall; the stable
  // sort leaves balls with equal order numbers as they were recorded.
  std::stable_sort(fell.begin(), fell.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  for (const match::PotEvent& ball : fell) {
    // The black skips TakeBall, so it can never hand a group to the shooter.
    if (ball.color == match::BallColor::black) {
      state.Pot(ball.color, ball.kind);
      continue;
    }
    TakeBall(state, ball, shot.shooter);
  }
  const match::BlackVerdict verdict = match::TurnRules::JudgeBlack({.pots = fell,
                                                                    .groupsGiven = state.groupsGiven,
                                                                    .group = state.Group(shot.shooter),
                                                                    .ownCount = state.ScoredBalls(shot.shooter),
                                                                    .callsCount = shot.callsCount,
                                                                    .calledPocket = state.calledPocket});
  if (verdict != match::BlackVerdict::NotDown) {
    Decide(ruling, shot.shooter, verdict);
    state.JudgeShot(shot.shooter, match::TurnRules::FoulOf(verdict));
  } else {
    // PassTurn runs before JudgeShot is entered, so the turn has already been given when the foul
    // is recorded.
    state.JudgeShot(shot.shooter, PassTurn(state, before.state, shot));
  }
  state.cueBallPotted = false;
  // The call counts for one shot. It is cleared here and not earlier because JudgeBlack reads it
  // above.
  state.calledPocket = MatchState::kNoPocket;
  return ruling;
}

// The first ball gives its group to the shooter; during an open choice the ball decides for the
// player who potted it, whichever number that player has.
void ShotJudge::TakeBall(MatchState& state, const match::PotEvent& ball, std::int32_t shooter) {
  if (!state.groupsGiven) {
    // A second ball in the same shot finds groupsGiven set and groupsOpen still false, so it is
    // just potted.
    state.GiveGroups(shooter, ball.kind);
    state.groupsGiven = true;
  } else if (state.groupsOpen) {
    state.GiveGroups(shooter, ball.kind);
    state.groupsSettled = true;
    state.groupsOpen = false;
  }
  state.Pot(ball.color, ball.kind);
}

// Expects a verdict for a black that went down: anything but Won gives the match to the other
// seat, and any loss but WrongPocket is recorded as BlackBallEarly.
void ShotJudge::Decide(Ruling& ruling, std::int32_t shooter, match::BlackVerdict verdict) {
  const bool won = verdict == match::BlackVerdict::Won;
  ruling.state.winner = won ? shooter : MatchState::OtherSeat(shooter);
  if (won) {
    ruling.outcome = Outcome::Won;
  } else {
    ruling.outcome = verdict == match::BlackVerdict::WrongPocket ? Outcome::WrongHole : Outcome::BlackBallEarly;
  }
}

match::Foul ShotJudge::PassTurn(MatchState& state, const MatchState& before, const ShotRecord& shot) {
  // The earlier counts use the old pots with the new groups. If this shot gave out the groups,
  // before alone would not hold them, and the two counts would not be comparable.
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
  state.GiveTurn(verdict.turn == match::TurnChange::Keep ? shot.shooter : opponent,
                 verdict.turn == match::TurnChange::PassWithBallInHand);
  return match::TurnRules::FoulOf(facts);
}

}  // namespace referee
