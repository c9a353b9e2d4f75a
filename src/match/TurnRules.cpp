/*
 * Judges a finished shot from the facts handed in and keeps nothing between calls. Resolve looks
 * at the groups first, because an open choice overrides the turn, and FoulOf derives the foul from
 * that same verdict, so the two agree. The black is judged apart, by JudgeBlack.
 */
#include "match/TurnRules.hpp"

#include <algorithm>

namespace match {

ShotVerdict TurnRules::Resolve(const ShotFacts& facts) {
  const GroupChange groups = Groups(facts);
  if (groups == GroupChange::OpenChoice) return {groups, TurnChange::Keep};
  return {groups, Turn(facts)};
}

Foul TurnRules::FoulOf(const ShotFacts& facts) {
  if (Resolve(facts).turn != TurnChange::PassWithBallInHand) return Foul::None;
  return facts.cueBallPocketed ? Foul::Scratch : Foul::OtherGroup;
}

BlackVerdict TurnRules::JudgeBlack(const BlackFacts& facts) {
  std::vector<PotEvent> pots = facts.pots;
  // Sorts a copy, since the facts are const; pots of equal order keep the sequence they came in.
  std::stable_sort(pots.begin(), pots.end(), [](const PotEvent& a, const PotEvent& b) { return a.order < b.order; });
  const auto black =
      std::find_if(pots.begin(), pots.end(), [](const PotEvent& p) { return p.color == BallColor::black; });
  if (black == pots.end()) return BlackVerdict::NotDown;
  const bool inCalledPocket = facts.calledPocket != MatchState::kNoPocket && black->pocket == facts.calledPocket;
  // In this mode a shooter held to calls who made none gets WrongPocket; below, a missing call is
  // let pass.
  if (facts.pocketDecides) return !facts.callsCount || inCalledPocket ? BlackVerdict::Won : BlackVerdict::WrongPocket;
  const auto ownAfterBlack = std::count_if(std::next(black), pots.end(), [&](const PotEvent& p) {
    return p.kind == facts.group && p.color != BallColor::black && p.color != BallColor::white;
  });
  // With ownCount at kFullRack and one own ball down after the black, the difference is one short:
  // Early.
  const bool cleared = facts.groupsGiven && facts.ownCount - ownAfterBlack >= MatchState::kFullRack;
  if (!cleared) return BlackVerdict::Early;
  if (facts.callsCount && facts.calledPocket != MatchState::kNoPocket && !inCalledPocket)
    return BlackVerdict::WrongPocket;
  return BlackVerdict::Won;
}

Foul TurnRules::FoulOf(BlackVerdict verdict) {
  if (verdict == BlackVerdict::Early) return Foul::BlackEarly;
  if (verdict == BlackVerdict::WrongPocket) return Foul::BlackWrongPocket;
  return Foul::None;
}

GroupChange TurnRules::Groups(const ShotFacts& facts) {
  if (facts.groupsSettled || facts.ownCount == 0) return GroupChange::None;
  const bool ownRackGrew = facts.ownCount != facts.ownCountBefore;
  // Both racks going from 0 to 1 gives OpenChoice, and the shooter stays on though Turn would pass
  // for the opponent's ball. With the cue ball down too, the groups settle and the turn passes.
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
