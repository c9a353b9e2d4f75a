#pragma once
// The referee's ruling on one finished shot: what went down, the groups, the turn, ball in hand,
// the shot's foul and the outcome. Pure; the turn and the black follow the rules both matches
// share (match::TurnRules).
#include <cstdint>
#include <vector>

#include "match/TurnRules.hpp"
#include "referee/Ruling.hpp"

namespace referee {

struct ShotRecord {
  std::int32_t shooter = 1;
  // The balls that went down (the cue ball apart), each with its place in the order they fell.
  std::vector<match::PotEvent> potted;
  bool cueBallPotted = false;
  // On every table but the cheapest the black must go into the called pocket (if one was called).
  bool callsCount = false;
};

class ShotJudge {
 public:
  static Ruling Judge(const Ruling& before, const ShotRecord& shot);

 private:
  static void TakeBall(match::MatchState& state, const match::PotEvent& ball, std::int32_t shooter);
  static void Decide(Ruling& ruling, std::int32_t shooter, match::BlackVerdict verdict);
  // The turn and groups after a shot that left the black on the table; returns the shot's foul.
  static match::Foul PassTurn(match::MatchState& state, const match::MatchState& before, const ShotRecord& shot);
};

}  // namespace referee
