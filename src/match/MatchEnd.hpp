#pragma once
// How a match ended, as the autoplay runs and the level table count it: on the black (won by the
// shooter), lost by the black (early or in a pocket other than the called one), by the
// opponent's departure, or given up as stalled (void, the fee paid back).
#include "match/Foul.hpp"
#include "match/MatchState.hpp"

namespace match {

enum class MatchEnd {
  Black,
  WrongPocket,
  EarlyBlack,
  Departure,
  Stalled,
  // Nobody won (an online match both players were away from, or the service lost).
  Void,
};

inline constexpr const char* Name(MatchEnd end) {
  switch (end) {
    case MatchEnd::Black:
      return "black";
    case MatchEnd::WrongPocket:
      return "wrong-pocket";
    case MatchEnd::EarlyBlack:
      return "early-black";
    case MatchEnd::Departure:
      return "departure";
    case MatchEnd::Stalled:
      return "stalled";
    case MatchEnd::Void:
      return "void";
  }
  return "stalled";
}

// A decided match by the rules' word on its last shot; undecided, it was given up.
inline MatchEnd EndOf(const MatchState& state) {
  if (state.winner == MatchState::kNoSeat) return MatchEnd::Stalled;
  if (state.foul == Foul::BlackEarly) return MatchEnd::EarlyBlack;
  if (state.foul == Foul::BlackWrongPocket) return MatchEnd::WrongPocket;
  return MatchEnd::Black;
}

}  // namespace match
