/*
 * Checks rulings for consistency and packs the list of potted balls into letters, one a ball.
 * BallIndex gives the number behind each letter, and DecodePotted reverses it, refusing the whole
 * text over one bad letter.
 */
#include "referee/Ruling.hpp"

#include <algorithm>

namespace referee {

namespace {
constexpr std::int32_t kBlackIndex = 14;
constexpr char kFirstLetter = 'a';

bool IsSeat(std::int32_t seat) { return seat == 1 || seat == 2; }
}  // namespace

// A group ball with colour value 3 and kind value 1 gets 7; the cue ball has no index here and
// gives -1.
std::int32_t Ruling::BallIndex(match::BallColor color, match::BallKind kind) {
  if (color == match::BallColor::black) return kBlackIndex;
  if (color == match::BallColor::white) return -1;
  return static_cast<std::int32_t>(color) * 2 + static_cast<std::int32_t>(kind);
}

bool Ruling::OnTheBlack(std::int32_t seat) const {
  // Before the groups are given no seat is on the black, whatever its score.
  return state.groupsGiven && state.ScoredBalls(seat) == match::MatchState::kFullRack;
}

bool Ruling::Plausible() const {
  const bool turnOk = state.turn == match::MatchState::kNoSeat || IsSeat(state.turn);
  const bool groupsOk = state.groups[0] != state.groups[1];
  const bool callOk = state.calledPocket >= 0 && state.calledPocket <= 6;
  const auto out = static_cast<std::int32_t>(outcome);
  const bool outcomeOk = out >= 0 && out <= static_cast<std::int32_t>(Outcome::Void);
  // A void match has no winner; every other decided one has one.
  const bool wins = Decided() && outcome != Outcome::Void;
  // Outcome and winner must agree: a win without a winner fails, and so does a winner in an
  // undecided or void match.
  const bool winnerOk = (state.winner != match::MatchState::kNoSeat) == wins &&
                        (state.winner == match::MatchState::kNoSeat || IsSeat(state.winner));
  return turnOk && groupsOk && callOk && outcomeOk && winnerOk;
}

std::string Ruling::EncodePotted(const std::vector<match::PottedBall>& potted) {
  std::string text;
  for (const match::PottedBall& ball : potted)
    text.push_back(static_cast<char>(kFirstLetter + BallIndex(ball.color, ball.kind)));
  return text;
}

std::optional<std::vector<match::PottedBall>> Ruling::DecodePotted(std::string_view text) {
  std::vector<match::PottedBall> potted;
  for (const char letter : text) {
    const std::int32_t index = letter - kFirstLetter;
    // Only a to n pass; the black's index of 14, letter o, is refused.
    if (index < 0 || index >= kBlackIndex) return std::nullopt;
    // Letter h is 7, which splits into colour 3 and kind 1.
    const match::PottedBall ball{.color = static_cast<match::BallColor>(index / 2),
                                 .kind = static_cast<match::BallKind>(index % 2)};
    if (std::find(potted.begin(), potted.end(), ball) != potted.end()) return std::nullopt;
    potted.push_back(ball);
  }
  return potted;
}

}  // namespace referee
