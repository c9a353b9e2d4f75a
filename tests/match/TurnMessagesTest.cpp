// The words of the match screen, offline against the computer and online against a named player.
#include <gtest/gtest.h>

#include "match/TurnMessages.hpp"

namespace {

using match::Foul;
using match::Opponent;
using match::TurnMessages;

// One row of the table below. With localFouled set the local player made the foul, so the gain in
// the expected line goes to the opponent; otherwise it goes to "you".
struct FoulCase {
  Opponent opponent;
  Foul foul;
  bool localFouled;
  const char* line;
};

class FoulLine : public ::testing::TestWithParam<FoulCase> {};

TEST_P(FoulLine, SaysWhatHappenedAndWhatFollows) {
  const FoulCase& c = GetParam();
  EXPECT_EQ(TurnMessages(c.opponent).FoulLine(c.foul, c.localFouled), c.line);
}

// A default opponent is the computer, written "the computer" inside a sentence and "Computer"
// where it stands as a name.
const Opponent kComputer{};
const Opponent kAlice{.name = "Alice", .isComputer = false};

// Scratch and a ball of the other group hand over the ball, while either foul on the black ends
// the match, so those lines name a winner. No foul gives an empty line.
INSTANTIATE_TEST_SUITE_P(
    Fouls, FoulLine,
    ::testing::Values(FoulCase{kComputer, Foul::Scratch, true, "Scratch: ball in hand for the computer"},
                      FoulCase{kComputer, Foul::Scratch, false, "Scratch: ball in hand for you"},
                      FoulCase{kAlice, Foul::Scratch, true, "Scratch: ball in hand for Alice"},
                      FoulCase{kComputer, Foul::OtherGroup, true,
                               "Ball of the other group potted: ball in hand for the computer"},
                      FoulCase{kComputer, Foul::BlackEarly, true, "Black potted early: Computer wins"},
                      FoulCase{kAlice, Foul::BlackEarly, false, "Black potted early: You win"},
                      FoulCase{kAlice, Foul::BlackWrongPocket, true, "Black in the wrong pocket: Alice wins"},
                      FoulCase{kComputer, Foul::None, true, ""}));

TEST(TurnMessages, TheBannerNamesTheShooter) {
  const TurnMessages offline(kComputer);
  EXPECT_EQ(offline.Banner(true, false), "Your turn");
  EXPECT_EQ(offline.Banner(true, true), "Ball in hand");
  // Ball in hand is announced for the local player alone; with the opponent shooting, the flag
  // changes nothing in the banner.
  EXPECT_EQ(offline.Banner(false, true), "Computer's turn");
  EXPECT_EQ(TurnMessages(kAlice).Banner(false, false), "Alice's turn");
  EXPECT_EQ(TurnMessages(kAlice).WinnerTitle(false), "Alice wins");
  EXPECT_EQ(offline.WinnerTitle(true), "You win!");
}

}  // namespace
