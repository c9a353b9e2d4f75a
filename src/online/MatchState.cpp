/*
 * Keeps the potted balls as bits of one integer, with the two kinds on alternating bits, so that a
 * group can be counted by stepping two bits at a time.
 */
#include "online/MatchState.hpp"

#include <bit>

namespace online {

std::int32_t MatchState::BallIndex(match::BallColor color, match::BallKind kind) {
  if (color == match::BallColor::black) return kBlackIndex;
  if (color == match::BallColor::white) return -1;
  return static_cast<std::int32_t>(color) * 2 + static_cast<std::int32_t>(kind);
}

// Before groups are given this still answers, reading player 1 as kind 0, so CountOf tests
// HasGroup first.
match::BallKind MatchState::KindOf(std::int32_t player) const {
  const auto first = static_cast<match::BallKind>(group1 == kNoGroup ? 0 : group1);
  return player == 1 ? first : match::Other(first);
}

std::int32_t MatchState::CountOf(std::int32_t player) const {
  if (!HasGroup()) return 0;
  const std::int32_t kind = static_cast<std::int32_t>(KindOf(player));
  std::int32_t count = 0;
  // Kind 1 visits bits 1, 3 and so on up to 13: seven balls, stopping short of the black at 14.
  for (std::int32_t index = kind; index < kBlackIndex; index += 2) count += IsPotted(index) ? 1 : 0;
  return count;
}

bool MatchState::Plausible() const {
  const bool turnOk = turn == 0 || turn == 1 || turn == 2;
  const bool groupOk = group1 == kNoGroup || group1 == 0 || group1 == 1;
  // The sign is tested first because the cast would turn a negative into a large value; fifteen
  // bits allow at most 32767.
  const bool pottedOk = potted >= 0 && std::bit_width(static_cast<std::uint32_t>(potted)) <= kObjectBalls;
  const bool callOk = calledPocket >= 0 && calledPocket <= 6;
  const bool winnerOk = winner == 0 || winner == 1 || winner == 2;
  const auto out = static_cast<std::int32_t>(outcome);
  const bool outcomeOk = out >= 0 && out <= static_cast<std::int32_t>(Outcome::Departure) && (winner != 0) == Decided();
  return turnOk && groupOk && pottedOk && callOk && winnerOk && outcomeOk;
}

}  // namespace online
