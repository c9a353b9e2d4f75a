#pragma once
// What the referee tells the other device after every shot: the shared match state (the same
// match::MatchState the offline match keeps) and how the match ended, if it has. Packed into and
// checked out of the arguments of SetMatchState_RPC here, so nothing the wire brings reaches the
// state unchecked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/MatchState.hpp"

namespace referee {

enum class Outcome : std::int32_t {
  None = 0,
  // The shooter cleared the group and potted the black (in the called pocket where calls count).
  Won = 1,
  // The black went down before the shooter's group was cleared.
  BlackBallEarly = 2,
  // The black went into a pocket other than the called one.
  WrongHole = 3,
  // The opponent left, closed the game or stayed away past its grace.
  Departure = 4,
  // Nobody won: both players were away when a grace ended, or the service lost the match.
  Void = 5,
};

struct Ruling {
  match::MatchState state;
  Outcome outcome = Outcome::None;

  bool Decided() const { return outcome != Outcome::None; }
  // The seat's group is cleared: the black is its target.
  bool OnTheBlack(std::int32_t seat) const;
  // Range and consistency checks for a ruling that arrived from the network.
  bool Plausible() const;

  // The potted balls in order, one letter each.
  static std::string EncodePotted(const std::vector<match::PottedBall>& potted);
  static std::optional<std::vector<match::PottedBall>> DecodePotted(std::string_view text);
  // 0..13 for the group balls (colour × 2 + kind), 14 for the black.
  static std::int32_t BallIndex(match::BallColor color, match::BallKind kind);
};

}  // namespace referee
