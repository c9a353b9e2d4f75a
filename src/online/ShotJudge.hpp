#pragma once
// The referee's ruling on one finished shot: what went down, the groups, the turn, ball in hand
// and the outcome. Pure, so both the referee and the tests run the same rules; the turn itself
// follows the rules both matches share (match::TurnRules).
#include <cstdint>
#include <vector>

#include "online/MatchState.hpp"

namespace online {

struct PottedBall {
  std::int32_t index = 0;  // MatchState::BallIndex
  match::BallKind kind = match::BallKind::solid;
  std::int32_t pocket = 0;  // 1..6
};

struct ShotRecord {
  std::int32_t shooter = 1;
  // In the order the balls went down.
  std::vector<PottedBall> potted;
  bool cueBallPotted = false;
  // On every table but the cheapest the black must go into the called pocket (if one was called).
  bool callsCount = false;
};

class ShotJudge {
 public:
  static MatchState Judge(const MatchState& before, const ShotRecord& shot);

 private:
  static void TakeBall(MatchState& state, const PottedBall& ball, std::int32_t shooter);
  static void JudgeBlack(MatchState& state, const ShotRecord& shot, std::int32_t blackPocket);
  static void PassTurn(MatchState& state, const MatchState& before, const ShotRecord& shot);
};

}  // namespace online
