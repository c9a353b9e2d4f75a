#pragma once
// What a finished shot does to the turn and to the groups. The online and the offline match
// resolve a shot by the same rules; only how they carry the result out differs.
#include <cstdint>

#include "match/Foul.hpp"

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

class TurnRules {
 public:
  static ShotVerdict Resolve(const ShotFacts& facts);
  // The foul behind a pass with ball in hand (the cue ball first), None otherwise.
  static Foul FoulOf(const ShotFacts& facts);
  // The foul of a shooter who loses on the black: too early, or with the group cleared into a
  // pocket it did not call.
  static Foul BlackFoul(std::int32_t ownCount);

 private:
  static GroupChange Groups(const ShotFacts& facts);
  static TurnChange Turn(const ShotFacts& facts);
};

}  // namespace match
