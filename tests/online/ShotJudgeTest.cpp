/*
 * Gives ShotJudge::Judge a match state and the record of one shot, then compares the state it
 * returns with the expected one. Small builders make the potted balls and the mid-game states, and
 * two tables hold the cases: one for turns, groups and ball in hand, one for shots that pot the
 * black. Each judged state must also pass Plausible(), whose own limits the last test checks on
 * hand-made states.
 */
#include <gtest/gtest.h>

#include "online/ShotJudge.hpp"

namespace {

using match::BallColor;
using match::BallKind;
using online::MatchState;
using online::Outcome;
using online::PottedBall;
using online::ShotJudge;
using online::ShotRecord;

// The index comes from the same BallIndex mapping that SolidsFor1 uses for its potted bits, so a
// ball built here and a bit set there agree on which ball they mean.
PottedBall Ball(BallColor color, BallKind kind, std::int32_t pocket = 1) {
  return {.index = MatchState::BallIndex(color, kind), .kind = kind, .pocket = pocket};
}

PottedBall Black(std::int32_t pocket) { return {.index = MatchState::kBlackIndex, .pocket = pocket}; }

// Player 1 on solids with `down` of them potted, player 2 on stripes with none.
MatchState SolidsFor1(int down, std::int32_t turn = 1) {
  // Group 0 is solids and 1 is stripes, always seen from player 1; player 2 holds the other one.
  MatchState state{.started = true, .turn = turn, .group1 = 0, .groupsSettled = true};
  // One bit per ball, taken in kGroupColors order: with `down` at 6 only kGroupColors[6] is left,
  // and 7 clears the group.
  for (int i = 0; i < down; ++i) state.potted |= 1 << MatchState::BallIndex(match::kGroupColors[i], BallKind::solid);
  return state;
}

struct TurnCase {
  const char* name;
  MatchState before;
  ShotRecord shot;
  // From here on the fields are the values expected after the shot.
  std::int32_t turn;
  bool freeBall;
  std::int32_t group1;
  bool choosing;
};

TEST(ShotJudge, TurnsGroupsAndBallInHand) {
  const MatchState open{.started = true, .turn = 1};
  const MatchState open2{.started = true, .turn = 2};
  // While the choice is open, group1 is only provisional: when player 2 pots a solid, player 2
  // takes solids and group1 goes from 0 to 1.
  const MatchState choosing2{.started = true, .turn = 2, .group1 = 0, .choosing = true};
  const TurnCase cases[] = {
      {"nothing down passes", open, {.shooter = 1}, 2, false, MatchState::kNoGroup, false},
      {"the first ball gives its group to the shooter",
       open,
       {.shooter = 1, .potted = {Ball(BallColor::red, BallKind::stripe)}},
       1,
       false,
       1,
       false},
      {"player 2's first ball gives player 1 the other group",
       open2,
       {.shooter = 2, .potted = {Ball(BallColor::red, BallKind::stripe)}},
       2,
       false,
       0,
       false},
      {"one of each opens the choice and keeps the turn",
       open,
       {.shooter = 1, .potted = {Ball(BallColor::red, BallKind::solid), Ball(BallColor::blue, BallKind::stripe)}},
       1,
       false,
       0,
       true},
      {"an open choice goes to the player who potted, here player 2",
       choosing2,
       {.shooter = 2, .potted = {Ball(BallColor::green, BallKind::solid)}},
       2,
       false,
       1,
       false},
      {"the cue ball down gives ball in hand",
       SolidsFor1(2),
       {.shooter = 1, .potted = {Ball(BallColor::green, BallKind::solid)}, .cueBallPotted = true},
       2,
       true,
       0,
       false},
      {"an opponent's ball gives ball in hand",
       SolidsFor1(2),
       {.shooter = 1, .potted = {Ball(BallColor::red, BallKind::stripe)}},
       2,
       true,
       0,
       false},
      {"an own ball keeps the turn",
       SolidsFor1(2),
       {.shooter = 1, .potted = {Ball(BallColor::green, BallKind::solid)}},
       1,
       false,
       0,
       false},
  };
  for (const TurnCase& c : cases) {
    const MatchState after = ShotJudge::Judge(c.before, c.shot);
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the name tells
    // which row broke.
    EXPECT_EQ(after.turn, c.turn) << c.name;
    EXPECT_EQ(after.freeBall, c.freeBall) << c.name;
    EXPECT_EQ(after.group1, c.group1) << c.name;
    EXPECT_EQ(after.choosing, c.choosing) << c.name;
    // No row in this table pots the black, so the match must still be undecided.
    EXPECT_EQ(after.outcome, Outcome::None) << c.name;
    EXPECT_TRUE(after.Plausible()) << c.name;
  }
}

struct BlackCase {
  const char* name;
  MatchState before;
  ShotRecord shot;
  std::int32_t calledPocket;
  std::int32_t winner;
  Outcome outcome;
};

TEST(ShotJudge, TheBlackDecidesTheMatchOnce) {
  // All seven solids are down, leaving player 1 on the black. A call of 0 means none was made.
  const auto onBlack = [](std::int32_t called) {
    MatchState state = SolidsFor1(7);
    state.calledPocket = called;
    return state;
  };
  // Player 1 shoots in every row, so winner 1 is a win for the shooter and 2 a loss. With pocket 5
  // called and the black in 2, the result turns on callsCount: WrongHole when set, Won when not.
  const BlackCase cases[] = {
      {"an early black loses", SolidsFor1(3), {.shooter = 1, .potted = {Black(2)}}, 0, 2, Outcome::BlackBallEarly},
      {"the black on the break loses",
       MatchState{.started = true, .turn = 1},
       {.shooter = 1, .potted = {Black(4)}},
       0,
       2,
       Outcome::BlackBallEarly},
      {"the seventh ball and the black in one shot win",
       SolidsFor1(6),
       {.shooter = 1, .potted = {Ball(match::kGroupColors[6], BallKind::solid), Black(3)}},
       0,
       1,
       Outcome::Won},
      {"the black in the called pocket wins",
       onBlack(5),
       {.shooter = 1, .potted = {Black(5)}, .callsCount = true},
       5,
       1,
       Outcome::Won},
      {"the black in another pocket loses",
       onBlack(5),
       {.shooter = 1, .potted = {Black(2)}, .callsCount = true},
       5,
       2,
       Outcome::WrongHole},
      {"a skipped call lets the black count in any pocket",
       onBlack(0),
       {.shooter = 1, .potted = {Black(2)}, .callsCount = true},
       0,
       1,
       Outcome::Won},
      {"on the cheapest table the call is not judged",
       onBlack(5),
       {.shooter = 1, .potted = {Black(2)}},
       5,
       1,
       Outcome::Won},
  };
  for (const BlackCase& c : cases) {
    const MatchState after = ShotJudge::Judge(c.before, c.shot);
    EXPECT_EQ(after.winner, c.winner) << c.name;
    EXPECT_EQ(after.outcome, c.outcome) << c.name;
    EXPECT_EQ(after.calledPocket, 0) << c.name << ": a call lasts one shot";
    EXPECT_TRUE(after.Plausible()) << c.name;
  }
}

TEST(MatchState, RefusesStatesNoRefereeCouldSend) {
  // The default state is the baseline: each state below changes a single field of it, so a refusal
  // can only come from that field.
  EXPECT_TRUE(MatchState{}.Plausible());
  EXPECT_FALSE((MatchState{.turn = 3}).Plausible());
  EXPECT_FALSE((MatchState{.group1 = 2}).Plausible());
  // Fifteen balls take bits 0 to 14, so bit 15 is the first that stands for no ball; -1 has every
  // bit set.
  EXPECT_FALSE((MatchState{.potted = 1 << 15}).Plausible());
  EXPECT_FALSE((MatchState{.potted = -1}).Plausible());
  // Pockets run from 1 to 6 and 0 means no call, so 7 is the first value out of range.
  EXPECT_FALSE((MatchState{.calledPocket = 7}).Plausible());
  EXPECT_FALSE((MatchState{.winner = 1}).Plausible()) << "a winner needs an outcome";
  EXPECT_FALSE((MatchState{.outcome = Outcome::Won}).Plausible()) << "an outcome needs a winner";
}

}  // namespace
