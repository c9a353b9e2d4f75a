/*
 * Checks how a shot turns one ruling into the next, and which rulings count as believable. The
 * builders at the top compose the state before the shot: an open table, groups dealt with some
 * balls down, or a choice left open. Two case tables then pass such a state and a shot record to
 * ShotJudge::Judge, one for shots that leave the match running and one for the black. Each ruling
 * judged there must also pass Plausible(), whose refusals a later test probes directly, and the
 * last test round-trips the text form of potted balls.
 */
#include <gtest/gtest.h>

#include "referee/ShotJudge.hpp"

namespace {

using match::BallColor;
using match::BallKind;
using match::MatchState;
using referee::Outcome;
using referee::Ruling;
using referee::ShotJudge;
using referee::ShotRecord;

// `order` stays at its default, so balls built here tie on it, and the cases below expect tied
// balls to be judged in the order they are listed.
match::PotEvent Ball(BallColor color, BallKind kind, std::int32_t pocket = 1) {
  return {.color = color, .kind = kind, .pocket = pocket};
}

match::PotEvent Black(std::int32_t pocket) { return {.color = BallColor::black, .pocket = pocket}; }

// Works on its own copy of the event, so a ball can be given a falling order that differs from its
// place in the list.
match::PotEvent FellAt(match::PotEvent ball, std::uint64_t order) {
  ball.order = order;
  return ball;
}

Ruling Open(std::int32_t turn) {
  Ruling ruling;
  ruling.state.turn = turn;
  return ruling;
}

// `seat` plays `kind`, with the first `down` balls of it potted; the other seat has none down.
Ruling Given(std::int32_t seat, BallKind kind, int down, std::int32_t turn) {
  Ruling ruling = Open(turn);
  ruling.state.GiveGroups(seat, kind);
  // Both flags are set by hand so that the judge starts from a finished deal; otherwise the next
  // ball down could be taken as the one that decides the groups.
  ruling.state.groupsGiven = ruling.state.groupsSettled = true;
  // Colours go down in kGroupColors order: with `down` = 6, indexes 0 to 5 are potted and
  // kGroupColors[6] is the one ball left, which the black-ball cases rely on.
  for (int i = 0; i < down; ++i) ruling.state.Pot(match::kGroupColors[i], kind);
  return ruling;
}

Ruling SolidsFor1(int down) { return Given(1, BallKind::solid, down, 1); }

// Groups given but still open is the state left by a shot that pots one ball of each kind; the
// next pot settles who plays what.
Ruling ChoosingFor(std::int32_t turn) {
  Ruling ruling = Open(turn);
  ruling.state.groupsGiven = ruling.state.groupsOpen = true;
  return ruling;
}

struct TurnCase {
  const char* name;
  Ruling before;
  ShotRecord shot;
  std::int32_t turn;
  bool ballInHand;
  // The group expected for seat 1, whoever shoots. Where no group is settled yet, as after an
  // empty first shot, the expected solid is just what Group(1) reports by default.
  BallKind group1;
  bool open;
};

TEST(ShotJudge, TurnsGroupsAndBallInHand) {
  const TurnCase cases[] = {
      {"nothing down passes", Open(1), {.shooter = 1}, 2, false, BallKind::solid, false},
      {"the first ball gives its group to the shooter",
       Open(1),
       {.shooter = 1, .potted = {Ball(BallColor::red, BallKind::stripe)}},
       1,
       false,
       BallKind::stripe,
       false},
      {"player 2's first ball gives player 1 the other group",
       Open(2),
       {.shooter = 2, .potted = {Ball(BallColor::red, BallKind::stripe)}},
       2,
       false,
       BallKind::solid,
       false},
      {"one of each opens the choice and keeps the turn",
       Open(1),
       {.shooter = 1, .potted = {Ball(BallColor::red, BallKind::solid), Ball(BallColor::blue, BallKind::stripe)}},
       1,
       false,
       BallKind::solid,
       true},
      {"an open choice goes to the player who potted, here player 2",
       ChoosingFor(2),
       {.shooter = 2, .potted = {Ball(BallColor::green, BallKind::solid)}},
       2,
       false,
       BallKind::stripe,
       false},
      {"the cue ball down gives ball in hand",
       SolidsFor1(2),
       {.shooter = 1, .potted = {Ball(BallColor::green, BallKind::solid)}, .cueBallPotted = true},
       2,
       true,
       BallKind::solid,
       false},
      {"an opponent's ball gives ball in hand",
       SolidsFor1(2),
       {.shooter = 1, .potted = {Ball(BallColor::red, BallKind::stripe)}},
       2,
       true,
       BallKind::solid,
       false},
      {"an own ball keeps the turn",
       SolidsFor1(2),
       {.shooter = 1, .potted = {Ball(BallColor::green, BallKind::solid)}},
       1,
       false,
       BallKind::solid,
       false},
  };
  for (const TurnCase& c : cases) {
    const Ruling after = ShotJudge::Judge(c.before, c.shot);
    EXPECT_EQ(after.state.turn, c.turn) << c.name;
    EXPECT_EQ(after.state.ballInHand, c.ballInHand) << c.name;
    EXPECT_EQ(after.state.Group(1), c.group1) << c.name;
    EXPECT_EQ(after.state.groupsOpen, c.open) << c.name;
    // None of these shots pots the black, so the match has to stay undecided in each case.
    EXPECT_EQ(after.outcome, Outcome::None) << c.name;
    EXPECT_TRUE(after.Plausible()) << c.name;
  }
}

// Expected end of the match for a shot that pots the black; `winner` is a seat number, so a loss
// by shooter 1 is written as winner 2.
struct BlackCase {
  const char* name;
  Ruling before;
  ShotRecord shot;
  std::int32_t winner;
  Outcome outcome;
};

TEST(ShotJudge, TheBlackDecidesTheMatchOnce) {
  // Seat 1 has all seven solids down and has called a pocket. With 5 called and the black in 2,
  // the shooter loses if callsCount is set and wins if it is not.
  const auto onBlack = [](std::int32_t called) {
    Ruling ruling = SolidsFor1(7);
    ruling.state.calledPocket = called;
    return ruling;
  };
  const BlackCase cases[] = {
      {"an early black loses", SolidsFor1(3), {.shooter = 1, .potted = {Black(2)}}, 2, Outcome::BlackBallEarly},
      {"the black on the break loses", Open(1), {.shooter = 1, .potted = {Black(4)}}, 2, Outcome::BlackBallEarly},
      {"the seventh ball and then the black in one shot win",
       SolidsFor1(6),
       {.shooter = 1, .potted = {Ball(match::kGroupColors[6], BallKind::solid), Black(3)}},
       1,
       Outcome::Won},
      {"the black before the seventh ball in one shot loses",
       SolidsFor1(6),
       {.shooter = 1, .potted = {Black(3), Ball(match::kGroupColors[6], BallKind::solid)}},
       2,
       Outcome::BlackBallEarly},
      {"the order is the order the balls fell, not the order they were told",
       SolidsFor1(6),
       {.shooter = 1, .potted = {FellAt(Black(3), 9), FellAt(Ball(match::kGroupColors[6], BallKind::solid), 8)}},
       1,
       Outcome::Won},
      {"the black with the cue ball after clearing wins",
       SolidsFor1(7),
       {.shooter = 1, .potted = {Black(3)}, .cueBallPotted = true},
       1,
       Outcome::Won},
      {"player 2 on the black wins the same way",
       Given(2, BallKind::stripe, 7, 2),
       {.shooter = 2, .potted = {Black(1)}},
       2,
       Outcome::Won},
      {"the black in the called pocket wins",
       onBlack(5),
       {.shooter = 1, .potted = {Black(5)}, .callsCount = true},
       1,
       Outcome::Won},
      {"the black in another pocket loses",
       onBlack(5),
       {.shooter = 1, .potted = {Black(2)}, .callsCount = true},
       2,
       Outcome::WrongHole},
      {"a skipped call lets the black count in any pocket",
       onBlack(0),
       {.shooter = 1, .potted = {Black(2)}, .callsCount = true},
       1,
       Outcome::Won},
      {"on the cheapest table the call is not judged",
       onBlack(5),
       {.shooter = 1, .potted = {Black(2)}},
       1,
       Outcome::Won},
  };
  for (const BlackCase& c : cases) {
    const Ruling after = ShotJudge::Judge(c.before, c.shot);
    EXPECT_EQ(after.state.winner, c.winner) << c.name;
    EXPECT_EQ(after.outcome, c.outcome) << c.name;
    // Checked for cases with no call as well, so the field must end up cleared whether or not the
    // call was judged.
    EXPECT_EQ(after.state.calledPocket, MatchState::kNoPocket) << c.name << ": a call lasts one shot";
    EXPECT_TRUE(after.Plausible()) << c.name;
  }
}

TEST(Ruling, RefusesRulingsNoRefereeCouldSend) {
  // The default ruling passes, so each refusal below comes from the fields changed on top of it.
  EXPECT_TRUE(Ruling{}.Plausible());
  Ruling badTurn;
  badTurn.state.turn = 3;
  Ruling sameGroups;
  sameGroups.state.groups = {BallKind::solid, BallKind::solid};
  Ruling badCall;
  badCall.state.calledPocket = 7;
  Ruling winnerWithoutOutcome;
  winnerWithoutOutcome.state.winner = 1;
  Ruling outcomeWithoutWinner;
  outcomeWithoutWinner.outcome = Outcome::Won;
  Ruling unknownOutcome;
  // A winner is set here so that the refusal can't come from the rule that pairs a winner with an
  // outcome; only the unknown enum value is left to object to.
  unknownOutcome.state.winner = 1;
  unknownOutcome.outcome = static_cast<Outcome>(9);
  const std::pair<const char*, Ruling> cases[] = {{"a third seat's turn", badTurn},
                                                  {"both seats on one group", sameGroups},
                                                  {"a seventh pocket called", badCall},
                                                  {"a winner without an outcome", winnerWithoutOutcome},
                                                  {"an outcome without a winner", outcomeWithoutWinner},
                                                  {"an outcome no referee sends", unknownOutcome}};
  for (const auto& [name, ruling] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ruling.Plausible());
  }
}

TEST(Ruling, PottedBallsTravelInOrderAndNothingElsePasses) {
  // Two balls that differ in both colour and kind: vector equality depends on order, so a decoder
  // that swapped them would fail.
  const std::vector<match::PottedBall> potted = {{BallColor::yellow, BallKind::stripe},
                                                 {BallColor::blue, BallKind::solid}};
  const auto back = Ruling::DecodePotted(Ruling::EncodePotted(potted));
  // Stops the test on an empty optional, because the next line dereferences it.
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, potted);
  for (const char* text : {"aa", "o", "`", "A"}) EXPECT_FALSE(Ruling::DecodePotted(text)) << text;
}

}  // namespace
