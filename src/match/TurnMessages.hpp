#pragma once
// The words of the match screen: the short banner of whose turn it is and the foul line that says
// what happened and what follows. Both matches use them; the opponent is "Computer" offline and
// the other player's name online.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "match/BallKind.hpp"
#include "match/Foul.hpp"

namespace match {

struct Opponent {
  std::string name = "Computer";
  bool isComputer = true;
};

class TurnMessages {
 public:
  // The banner when the shot clock runs out.
  static constexpr std::string_view kTimeUp = "Time's up";

  explicit TurnMessages(Opponent opponent) : opponent(std::move(opponent)) {}

  // "Your turn", "Ball in hand" (this device's player to shoot from hand) or "Computer's turn".
  std::string Banner(bool localToShoot, bool ballInHand) const;
  // What the foul was and what follows; `localFouled` tells who committed it. Empty for None.
  std::string FoulLine(Foul foul, bool localFouled) const;
  // The winner screen's title: "You win!" or "Computer wins".
  std::string WinnerTitle(bool localWon) const;
  // The black early or in the wrong pocket: the foul that ends the match.
  static bool LosesTheMatch(Foul foul);
  // This device's player's group, once the groups are settled: "You are Solid!" / "You are Stripes!".
  static std::string_view GroupLine(BallKind group);
  // What the winner takes: "Prize: 50 coins".
  static std::string PrizeLine(std::int64_t prize);
  // What the match came to, for the table choice: "You won 200 coins" or "You lost 100 coins".
  static std::string ResultLine(bool localWon, std::int64_t coins);

 private:
  // The opponent inside a sentence: "the computer", or the player's name.
  std::string OpponentInSentence() const;
  static std::string_view What(Foul foul);

  Opponent opponent;
};

}  // namespace match
