/*
 * Runs the turn rules over a table of shots, with no scene behind them. Each row pairs the facts
 * of one shot with the verdict expected, and the single parameterised test resolves the facts and
 * compares. A verdict has two halves, what happens to the groups and who plays next, and both must
 * match.
 */
#include <gtest/gtest.h>

#include "match/TurnRules.hpp"

namespace {

using match::GroupChange;
using match::ShotFacts;
using match::ShotVerdict;
using match::TurnChange;
using match::TurnRules;

struct Case {
  // Shown only when a row fails. The generated test names use the row's index, since these texts
  // contain spaces, so inserting a row renumbers those after it.
  const char* name;
  // Filled by position, so reordering the integer fields of ShotFacts would still compile but
  // change what the rows mean.
  ShotFacts facts;
  ShotVerdict expected;
};

class TurnRulesCases : public ::testing::TestWithParam<Case> {};

// Counts are totals before and after the shot, so the difference tells what fell. In {true, 4, 3,
// 2, 2, false} own goes from 3 to 4 and the opponent stays at 2: one own ball, turn kept. If the
// opponent's also rises from 2 to 3, the turn passes with ball in hand.
TEST_P(TurnRulesCases, Resolve) {
  EXPECT_EQ(TurnRules::Resolve(GetParam().facts), GetParam().expected) << GetParam().name;
}

// Facts: settled, own, own before, opponent, opponent before, cue ball down.
INSTANTIATE_TEST_SUITE_P(
    Shots, TurnRulesCases,
    ::testing::Values(
        Case{"nothing pocketed passes without ball in hand",
             {true, 3, 3, 2, 2, false},
             {GroupChange::None, TurnChange::Pass}},
        Case{"own ball only keeps the turn", {true, 4, 3, 2, 2, false}, {GroupChange::None, TurnChange::Keep}},
        Case{"scratch with own ball gives ball in hand",
             {true, 4, 3, 2, 2, true},
             {GroupChange::None, TurnChange::PassWithBallInHand}},
        Case{"opponent ball gives ball in hand",
             {true, 4, 3, 3, 2, false},
             {GroupChange::None, TurnChange::PassWithBallInHand}},
        Case{"scratch alone gives ball in hand",
             {true, 3, 3, 2, 2, true},
             {GroupChange::None, TurnChange::PassWithBallInHand}},
        Case{"open table, nothing down", {false, 0, 0, 0, 0, false}, {GroupChange::None, TurnChange::Pass}},
        Case{"first ball of one group settles and keeps",
             {false, 1, 0, 0, 0, false},
             {GroupChange::Settle, TurnChange::Keep}},
        Case{"one of each opens the choice and keeps",
             {false, 1, 0, 1, 0, false},
             {GroupChange::OpenChoice, TurnChange::Keep}},
        Case{"one of each with a scratch settles and passes",
             {false, 1, 0, 1, 0, true},
             {GroupChange::Settle, TurnChange::PassWithBallInHand}},
        Case{"open choice, next shot pots nothing: settle and pass",
             {false, 1, 1, 1, 1, false},
             {GroupChange::Settle, TurnChange::Pass}},
        Case{"provisional rack grows unevenly: settle, opponent ball passes",
             {false, 2, 0, 1, 0, false},
             {GroupChange::Settle, TurnChange::PassWithBallInHand}},
        Case{"shooter's rack empty while the other grew: no group change",
             {false, 0, 0, 1, 0, false},
             {GroupChange::None, TurnChange::PassWithBallInHand}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

}  // namespace
