#pragma once
// What a finished shot does to the turn and to the groups. The online and the offline match
// resolve a shot by the same rules; only how they carry the result out differs.
#include <cstdint>
#include <vector>

#include "match/BallKind.hpp"
#include "match/Foul.hpp"
#include "match/MatchState.hpp"

namespace match {

// The facts of one finished shot as the shooter's side sees them.
struct ShotFacts {
  bool groupsSettled = false;
  std::int32_t ownCount = 0;
  std::int32_t ownCountBefore = 0;
  std::int32_t opponentCount = 0;
  std::int32_t opponentCountBefore = 0;
  bool cueBallPocketed = false;
};

enum class GroupChange {
  None,
  // The provisional groups become final.
  Settle,
  // Both racks grew alike: the next pocketed ball decides, and the shooter keeps the turn.
  OpenChoice,
};

enum class TurnChange {
  Keep,
  Pass,
  PassWithBallInHand,
};

struct ShotVerdict {
  GroupChange groups = GroupChange::None;
  TurnChange turn = TurnChange::Keep;
  bool operator==(const ShotVerdict&) const = default;
};

// What the black's shot looks like once the table is still.
struct BlackFacts {
  // The shot's balls down, in any order: the rules put them in the order they fell.
  std::vector<PotEvent> pots;
  bool groupsGiven = false;
  // The shooter's group and rack once every ball of the shot is counted.
  BallKind group = BallKind::solid;
  std::int32_t ownCount = 0;
  // The shooter is held to its call: the black must go where it was called, if it was.
  bool callsCount = false;
  std::int32_t calledPocket = MatchState::kNoPocket;
  // The offline table's called-pocket mode: the pocket alone decides, and a shooter who is not
  // held to calls wins in any pocket.
  bool pocketDecides = false;
};

enum class BlackVerdict {
  NotDown,
  Won,
  // Down before the shooter's group was cleared (a group ball after it in the same shot does
  // not count for it).
  Early,
  // Cleared, but into a pocket other than the called one.
  WrongPocket,
};

class TurnRules {
 public:
  static ShotVerdict Resolve(const ShotFacts& facts);
  // The foul behind a pass with ball in hand (the cue ball first), None otherwise.
  static Foul FoulOf(const ShotFacts& facts);
  // The black, judged once for both matches. The cue ball plays no part.
  static BlackVerdict JudgeBlack(const BlackFacts& facts);
  static Foul FoulOf(BlackVerdict verdict);

 private:
  static GroupChange Groups(const ShotFacts& facts);
  static TurnChange Turn(const ShotFacts& facts);
};

}  // namespace match
