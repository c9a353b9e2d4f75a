#pragma once
// The referee's ruling on one finished shot: what went down, the groups, the turn, ball in hand
// and the outcome. Pure, so both the referee and the tests run the same rules; the turn itself
// follows the rules both matches share (match::TurnRules).
#include <cstdint>
#include <vector>

#include "online/Ruling.hpp"

namespace online {

struct PottedOnShot {
  match::BallColor color = match::BallColor::blue;
  match::BallKind kind = match::BallKind::solid;
  std::int32_t pocket = 0;  // 1..6
};

struct ShotRecord {
  std::int32_t shooter = 1;
  // In the order the balls went down.
  std::vector<PottedOnShot> potted;
  bool cueBallPotted = false;
  // On every table but the cheapest the black must go into the called pocket (if one was called).
  bool callsCount = false;
};

class ShotJudge {
 public:
  static Ruling Judge(const Ruling& before, const ShotRecord& shot);

 private:
  static void TakeBall(match::MatchState& state, const PottedOnShot& ball, std::int32_t shooter);
  static void JudgeBlack(Ruling& ruling, const ShotRecord& shot, std::int32_t blackPocket);
  static void PassTurn(match::MatchState& state, const match::MatchState& before, const ShotRecord& shot);
};

}  // namespace online
