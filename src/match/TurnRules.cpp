/*
 * Judges a shot from the counts before and after it: groups first, then the turn. The foul is read
 * back from that verdict, so the two agree.
 */
#include "match/TurnRules.hpp"

#include "match/MatchState.hpp"

namespace match {

ShotVerdict TurnRules::Resolve(const ShotFacts& facts) {
  const GroupChange groups = Groups(facts);
  // An open choice skips the turn rules: racks going from 0 and 0 to 1 and 1 keep the turn, though
  // Turn would punish the opponent's ball.
  if (groups == GroupChange::OpenChoice) return {groups, TurnChange::Keep};
  return {groups, Turn(facts)};
}

Foul TurnRules::FoulOf(const ShotFacts& facts) {
  if (Resolve(facts).turn != TurnChange::PassWithBallInHand) return Foul::None;
  return facts.cueBallPocketed ? Foul::Scratch : Foul::OtherGroup;
}

Foul TurnRules::BlackFoul(std::int32_t ownCount) {
  // With 6 own balls down the black is early; with 7 only the pocket can be wrong.
  return ownCount < MatchState::kFullRack ? Foul::BlackEarly : Foul::BlackWrongPocket;
}

GroupChange TurnRules::Groups(const ShotFacts& facts) {
  if (facts.groupsSettled || facts.ownCount == 0) return GroupChange::None;
  const bool ownRackGrew = facts.ownCount != facts.ownCountBefore;
  // A scratch rules out the open choice, so equal racks then settle.
  if (ownRackGrew && !facts.cueBallPocketed && facts.ownCount == facts.opponentCount) return GroupChange::OpenChoice;
  return GroupChange::Settle;
}

// The first rule that applies decides; nothing else (first contact, cushions) is a foul.
TurnChange TurnRules::Turn(const ShotFacts& facts) {
  if (facts.cueBallPocketed) return TurnChange::PassWithBallInHand;
  if (facts.opponentCount != facts.opponentCountBefore) return TurnChange::PassWithBallInHand;
  if (facts.ownCount == facts.ownCountBefore) return TurnChange::Pass;
  return TurnChange::Keep;
}

}  // namespace match
