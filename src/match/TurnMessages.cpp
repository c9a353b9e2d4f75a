/*
 * Builds the match screen's sentences from a foul or a result and from whom it concerns. FoulLine
 * joins the wording of What with a consequence that LosesTheMatch chooses: the end of the match or
 * ball in hand.
 */
#include "match/TurnMessages.hpp"

namespace match {

std::string TurnMessages::Banner(bool localToShoot, bool ballInHand) const {
  // The opponent's ball in hand is not told here: its banner reads the same either way.
  if (!localToShoot) return opponent.name + "'s turn";
  return ballInHand ? "Ball in hand" : "Your turn";
}

std::string TurnMessages::FoulLine(Foul foul, bool localFouled) const {
  if (foul == Foul::None) return "";
  const std::string what(What(foul));
  // The black potted early by the local player gives "Black potted early: Computer wins"; a
  // scratch by the opponent gives "Scratch: ball in hand for you".
  if (LosesTheMatch(foul)) return what + ": " + (localFouled ? opponent.name + " wins" : "You win");
  return what + ": ball in hand for " + (localFouled ? OpponentInSentence() : "you");
}

std::string TurnMessages::WinnerTitle(bool localWon) const { return localWon ? "You win!" : opponent.name + " wins"; }

std::string TurnMessages::PrizeLine(std::int64_t prize) { return "Prize: " + std::to_string(prize) + " coins"; }

std::string TurnMessages::ResultLine(bool localWon, std::int64_t coins) {
  // The words carry the sign, so a loss is passed as a positive amount.
  return (localWon ? "You won " : "You lost ") + std::to_string(coins) + " coins";
}

std::string TurnMessages::OpponentInSentence() const { return opponent.isComputer ? "the computer" : opponent.name; }

std::string_view TurnMessages::What(Foul foul) {
  switch (foul) {
    case Foul::Scratch:
      return "Scratch";
    case Foul::OtherGroup:
      return "Ball of the other group potted";
    case Foul::BlackEarly:
      return "Black potted early";
    case Foul::BlackWrongPocket:
      return "Black in the wrong pocket";
    case Foul::None:
      break;
  }
  return "";
}

bool TurnMessages::LosesTheMatch(Foul foul) { return foul == Foul::BlackEarly || foul == Foul::BlackWrongPocket; }

std::string_view TurnMessages::GroupLine(BallKind group) {
  return group == BallKind::stripe ? "You are Stripes!" : "You are Solid!";
}

}  // namespace match
