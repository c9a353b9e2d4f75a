#pragma once
// The shared state of an online match: who has the turn, the groups, which balls are down and
// how the match ended. The referee (player 1's device) alone writes it; the other device holds a
// copy that only the referee's calls change. Racks, panels and the info text draw from it.
#include <cstdint>

#include "match/BallColor.hpp"
#include "match/BallKind.hpp"

namespace online {

enum class Outcome : std::int32_t {
  None = 0,
  // The shooter cleared the group and potted the black (in the called pocket where calls count).
  Won = 1,
  // The black went down before the shooter's group was cleared.
  BlackBallEarly = 2,
  // The black went into a pocket other than the called one.
  WrongHole = 3,
  // The opponent left or lost the connection.
  Departure = 4,
};

struct MatchState {
  static constexpr std::int32_t kNoGroup = -1;
  static constexpr std::int32_t kFullRack = 7;
  static constexpr std::int32_t kBlackIndex = 14;
  static constexpr std::int32_t kObjectBalls = 15;

  bool started = false;
  std::int32_t turn = 0;
  bool freeBall = false;
  // Player 1's group (a BallKind), kNoGroup until the first ball goes down.
  std::int32_t group1 = kNoGroup;
  bool groupsSettled = false;
  // Both racks grew alike on one shot: the next ball potted decides.
  bool choosing = false;
  // One bit per object ball (BallIndex) that has been potted.
  std::int32_t potted = 0;
  // The pocket (1..6) the shooter called for the black this shot, 0 for none.
  std::int32_t calledPocket = 0;
  std::int32_t winner = 0;
  Outcome outcome = Outcome::None;

  bool operator==(const MatchState&) const = default;

  // 0..13 for the group balls (colour × 2 + kind), kBlackIndex for the black; -1 for the cue ball.
  static std::int32_t BallIndex(match::BallColor color, match::BallKind kind);
  static std::int32_t Opponent(std::int32_t player) { return player == 1 ? 2 : 1; }

  bool Decided() const { return outcome != Outcome::None; }
  bool IsPotted(std::int32_t index) const { return index >= 0 && (potted >> index & 1) != 0; }
  bool HasGroup() const { return group1 != kNoGroup; }
  match::BallKind KindOf(std::int32_t player) const;
  // The potted balls of the player's group (0 before groups are given).
  std::int32_t CountOf(std::int32_t player) const;
  // The player's group is cleared: the black is the target.
  bool OnTheBlack(std::int32_t player) const { return CountOf(player) == kFullRack; }
  // Range and consistency checks for a state that arrived from the network.
  bool Plausible() const;
};

}  // namespace online
