// The match against the computer in the real "AI" scene, on the virtual clock.
#include <gtest/gtest.h>

#include "OfflineTable.hpp"
#include "art/GamePictures.hpp"
#include "match/RackIconShade.hpp"
#include "offline/BallAI.hpp"
#include "offline/BallUITextureAI.hpp"
#include "offline/BallsUIAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/HoleAI.hpp"
#include "offline/KindMenuAI.hpp"
#include "offline/PlayerAI.hpp"
#include "offline/PlayerPropertiesAI.hpp"
#include "offline/ShredderAI.hpp"
#include "offline/TableAI.hpp"
#include "offline/WhiteBallLauncherAI.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PictureLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/AIScene.hpp"
#include "support/TestDevice.hpp"

namespace {

using match::BallColor;
using match::BallKind;
using offline::BallAI;
using platform::Vec3;
using testing_support::OfflineTable;
using testing_support::OfflineTableSetup;
using G = platform::TableGeometry;

// The index is the position in the geometry's pocket list, not the id the scene gives its pockets;
// PocketWithId below looks up by that id. Height zero is the plane the balls are placed on.
Vec3 HoleCentre(int placeIndex) {
  const platform::PocketPlace& place = G::kPockets[static_cast<std::size_t>(placeIndex)];
  return {static_cast<float>(place.x), 0.0f, static_cast<float>(place.z)};
}

// Marks balls of a seat's group as pocketed until its rack counts `count`, and takes them off
// the table.
void Pot(OfflineTable& table, int seat, int count) {
  // The count is the total wanted, not a number to add: asking for 6 and later for 7 pots one more
  // ball. The group must have been given to the seat beforehand.
  match::MatchState& state = table.State();
  const BallKind group = state.Group(seat);
  for (const BallColor color : match::kGroupColors) {
    // Tested before potting, so a rack that already has the count is left alone. Colours go in the
    // order of the list, so from an empty rack a count of 6 leaves the seventh colour on the
    // table.
    if (state.ScoredBalls(seat) == count) break;
    state.Pot(color, group);
    // The ball may already be gone from the table, in which case the state alone is updated.
    if (BallAI* ball = table.Ball(color, group)) table.Remove(*ball);
  }
  // Removed balls leave at the end of a frame, and the racks also get a frame to show the new
  // state.
  table.App().Step(testing_support::kFrame);
}

// A ball held exactly over a pocket's hole, so it drops as soon as the solver moves it.
void OverHole(OfflineTable& table, BallAI& ball, int placeIndex) {
  const Vec3 hole = HoleCentre(placeIndex);
  table.Place(ball, hole.x, hole.z);
}

// True as soon as one pocket shows its button; the tests use it for whether a call is on offer at
// all.
bool CallButtonsShown(OfflineTable& table) {
  for (offline::HoleAI* hole : table.App().GetScene().FindObjectsOfType<offline::HoleAI>(true)) {
    if (hole->chooseButton->GetObject().ActiveSelf()) return true;
  }
  return false;
}

TEST(OfflineMatch, OpensWithTheHumanToShootAndChargesTheFee) {
  OfflineTable table({.coins = 1000, .wage = 500});
  EXPECT_EQ(table.State().turn, 1);
  EXPECT_TRUE(table.Human().HasTurn());
  EXPECT_FALSE(table.Human().HasFreeBall());
  EXPECT_FALSE(table.Computer().HasTurn());
  // The fee of 500 leaves the balance at the start of the match, while the wage text shows both
  // sides' stakes together, 2 * 500 = 1000.
  EXPECT_EQ(table.Coins(), 500);
  EXPECT_EQ(table.Manager().wageUI->GetText(), "1000");
  EXPECT_EQ(table.Human().properties->usernameUI->GetText(), "Tester");
  EXPECT_EQ(table.Computer().properties->usernameUI->GetText(), "Computer");
  EXPECT_EQ(table.Computer().properties->avatar->picture,
            table.App().GetRenderer().Pictures().Get(art::GamePictures::AvatarName(scenes::AIScene::kComputerAvatar)));
  EXPECT_TRUE(table.Human().properties->timer->Enabled());
  EXPECT_FALSE(table.Computer().properties->timer->Enabled());
}

TEST(OfflineMatch, APressOnAnObjectBallStartsAimingButNotOnTheComputersTurn) {
  OfflineTable table;
  const Vec3 apex = table.Ball(BallColor::yellow, BallKind::solid)->GetTransform().Position();
  table.PressAt(table.Screen(apex));
  EXPECT_TRUE(table.Launcher().aim);
  table.ReleaseAt(table.Screen(apex));
  EXPECT_FALSE(table.Launcher().aim);
  // The same press at the same spot is repeated after the turn has passed, so the turn is what
  // makes the difference.
  table.Manager().GiveNextTurn(false);
  table.PressAt(table.Screen(apex));
  EXPECT_FALSE(table.Launcher().aim);
}

TEST(OfflineMatch, TheFallBackWithoutATableChoicePlaysForTwentyFiveOnBlue) {
  OfflineTable table({.coins = 30, .wage = std::nullopt});
  // 30 - 25 = 5 coins left, and the wage text shows twice the fee, 50.
  EXPECT_EQ(table.Coins(), 5);
  EXPECT_EQ(table.Manager().wageUI->GetText(), "50");
  auto* cloth = table.App().GetScene().Find("Cloth")->GetComponent<platform::MeshRenderer>();
  EXPECT_EQ(cloth->GetMaterial(), table.Table().blueTable);
}

// A start no table gated, with the balance below the fee (a bot with too little money for any
// table went down to -7,500 this way): nothing is taken, and the match plays for nothing.
TEST(OfflineMatch, AFeeAboveTheBalanceIsNotTakenAndTheMatchPlaysForNothing) {
  OfflineTable table({.coins = 60, .wage = 100});
  EXPECT_EQ(table.Coins(), 60);
  // The wage itself drops to zero, not just the charge; a wage left at 100 would let a win pay out
  // a prize nobody staked for.
  EXPECT_EQ(table.Manager().wage, 0);
  EXPECT_EQ(table.Manager().wageUI->GetText(), "0");
  table.Human().Win();
  EXPECT_EQ(table.Coins(), 60) << "no prize from a match played for nothing";
}

TEST(OfflineMatch, AScratchPutsTheCueBallBackAndGivesTheComputerBallInHand) {
  OfflineTable table;
  BallAI& cue = table.CueBall();
  // The place a scratched cue ball must come back to, read before the ball is moved.
  const Vec3 start = cue.initialPos;
  const Vec3 corner = HoleCentre(0);
  // Offsets of 0.8 and 0.6 put the cue ball exactly 1.0 from the hole, and the aim point below, at
  // 0.4 and 0.3, lies halfway along the same line. With nothing in between, the ball rolls into
  // the pocket.
  table.Place(cue, corner.x - 0.8f, corner.z - 0.6f);
  table.App().Step(testing_support::kFrame);
  table.AimGhostAt({0, 0, -2}, {corner.x - 0.4f, 0, corner.z - 0.3f});
  table.Shoot(0.3f);
  ASSERT_TRUE(table.Human().launched);
  // Runs until the turn passes, with a limit of 600 frames so that a shot that never resolves
  // fails the check below.
  for (int frame = 0; frame < 600 && table.State().turn == 1; ++frame) table.App().Step(testing_support::kFrame);
  EXPECT_EQ(table.State().turn, 2);
  EXPECT_TRUE(table.Computer().HasFreeBall());
  // The mark of a potted cue ball must be cleared with the turn, or it would still stand when the
  // next shot is judged.
  EXPECT_FALSE(table.State().cueBallPotted);
  const Vec3 back = cue.GetTransform().Position();
  EXPECT_NEAR(back.x, start.x, 1e-3f);
  EXPECT_NEAR(back.z, start.z, 1e-3f);
}

TEST(OfflineMatch, BallInHandIsCarriedByThePointerAndPutDown) {
  OfflineTable table;
  // Pretends the computer was on turn, so that handing over gives the person the ball in hand.
  table.State().turn = 2;
  table.Manager().GiveNextTurn(true);
  ASSERT_TRUE(table.Human().HasFreeBall());
  table.Run(0.1);
  BallAI& cue = table.CueBall();
  const Vec3 spot{-2.0f, 0.0f, 1.5f};
  table.PressAt(table.Screen(cue.GetTransform().Position()));
  ASSERT_TRUE(table.Launcher().freeBall);
  table.MoveTo(table.Screen(spot));
  table.ReleaseAt(table.Screen(spot));
  EXPECT_FALSE(table.Launcher().freeBall);
  // The spot goes to screen coordinates and back through the pointer, so the landing place is
  // compared with a small tolerance.
  EXPECT_NEAR(cue.GetTransform().Position().x, spot.x, 0.02f);
  EXPECT_NEAR(cue.GetTransform().Position().z, spot.z, 0.02f);
  // Letting go of the ball ends the carrying but not the ball in hand.
  EXPECT_TRUE(table.Human().HasFreeBall());
}

TEST(OfflineMatch, TheFirstPottingShotWithOneOfEachKeepsTheTurnAndLeavesTheGroupsOpen) {
  OfflineTable table;
  // One solid and one stripe over different pockets fall in the same shot, so neither group can be
  // picked from what went down.
  OverHole(table, *table.Ball(BallColor::blue, BallKind::solid), 2);
  OverHole(table, *table.Ball(BallColor::red, BallKind::stripe), 3);
  // Starts a shot without aiming, so that what falls next is judged as the result of the person's
  // shot.
  table.Human().LaunchBall();
  table.Settle();
  EXPECT_EQ(table.Rack(1).ScoredBalls(), 1);
  EXPECT_EQ(table.Rack(2).ScoredBalls(), 1);
  EXPECT_TRUE(table.State().groupsOpen);
  EXPECT_FALSE(table.State().groupsSettled);
  EXPECT_TRUE(table.Human().HasTurn());
  EXPECT_FALSE(table.Human().HasFreeBall());

  // The next pocketed ball, a stripe, makes the human stripes whoever shot it; the lit icons
  // move with their groups.
  OverHole(table, *table.Ball(BallColor::green, BallKind::stripe), 1);
  table.Human().LaunchBall();
  table.Settle();
  EXPECT_TRUE(table.State().groupsSettled);
  EXPECT_EQ(table.Human().GetBallKind(), BallKind::stripe);
  // The red stripe from the first shot and the green one from this shot make two for the person.
  // The blue solid from the first shot now counts for the computer.
  EXPECT_EQ(table.Rack(1).ScoredBalls(), 2);
  EXPECT_EQ(table.Rack(2).ScoredBalls(), 1);
  EXPECT_EQ(table.InfoText(), "You are Stripes!");
}

TEST(OfflineMatch, AGroupExchangeCarriesEveryLitIconAcross) {
  OfflineTable table;
  match::MatchState& state = table.State();
  // The groups are given but still open, the one state in which a choice may swap them. Each group
  // gets two balls down in different colours.
  state.GiveGroups(1, BallKind::solid);
  state.groupsGiven = true;
  state.groupsOpen = true;
  for (const BallColor color : {BallColor::blue, BallColor::red}) state.Pot(color, BallKind::solid);
  for (const BallColor color : {BallColor::green, BallColor::yellow}) state.Pot(color, BallKind::stripe);
  table.KindMenu().ChooseStripes();
  table.App().Step(testing_support::kFrame);
  // Both counts are 2 before and after the swap, so they alone could not show that it happened.
  // The loops below check the colours to prove that the lit icons moved with their group.
  EXPECT_EQ(table.Rack(1).ScoredBalls(), 2);
  EXPECT_EQ(table.Rack(2).ScoredBalls(), 2);
  EXPECT_TRUE(state.groupsSettled);
  for (offline::BallUITextureAI* icon : table.Rack(1).Icons()) {
    EXPECT_EQ(icon->ballKind, BallKind::stripe);
    EXPECT_EQ(icon->scored, icon->ballColor == BallColor::green || icon->ballColor == BallColor::yellow);
  }
  for (offline::BallUITextureAI* icon : table.Rack(2).Icons()) {
    EXPECT_EQ(icon->ballKind, BallKind::solid);
    EXPECT_EQ(icon->scored, icon->ballColor == BallColor::blue || icon->ballColor == BallColor::red);
  }
}

// The group's seven icons show, dimmed, from the moment the groups are given; each lights up
// once its ball is down. Before that the racks are empty.
TEST(OfflineMatch, TheGroupsIconsShowDimmedFromTheMomentGroupsAreGiven) {
  OfflineTable table;
  const auto image = [](offline::BallUITextureAI* icon) { return icon->GetObject().GetComponent<platform::Image>(); };
  table.App().Step(testing_support::kFrame);
  // Until groups are given an icon has no ball to stand for, so its image is switched off.
  for (offline::BallUITextureAI* icon : table.Rack(1).Icons()) EXPECT_FALSE(image(icon)->Enabled());
  match::MatchState& state = table.State();
  state.GiveGroups(1, BallKind::solid);
  state.groupsGiven = true;
  state.Pot(BallColor::red, BallKind::solid);
  table.App().Step(testing_support::kFrame);
  ASSERT_EQ(table.Rack(1).Icons().size(), 7u);
  for (offline::BallUITextureAI* icon : table.Rack(1).Icons()) {
    ASSERT_TRUE(image(icon)->Enabled());
    const bool down = icon->ballColor == BallColor::red;
    EXPECT_EQ(image(icon)->color.a, down ? 1.0f : match::RackIconShade::kDimmedAlpha + 0.3f);
  }
  // The computer's rack shows its icons too, although none of its balls is down.
  for (offline::BallUITextureAI* icon : table.Rack(2).Icons()) EXPECT_TRUE(image(icon)->Enabled());
}

TEST(OfflineMatch, AnOpenChoiceGoesToTheComputerWhenTheComputerPotsTheDecidingBall) {
  OfflineTable table;
  match::MatchState& state = table.State();
  state.GiveGroups(1, BallKind::solid);
  state.groupsGiven = true;
  state.groupsOpen = true;
  // The choice applies to the seat on turn. With the turn given to seat 2, choosing solids hands
  // them to the computer and reverses the groups given above.
  state.GiveTurn(2, false);
  table.KindMenu().ChooseSolid();
  EXPECT_EQ(state.Group(2), BallKind::solid);
  EXPECT_EQ(table.Human().GetBallKind(), BallKind::stripe);
  EXPECT_TRUE(state.groupsSettled);
}

TEST(OfflineMatch, TheFirstBallOnTheComputersTurnGivesItThatGroup) {
  OfflineTable table;
  table.Manager().GiveNextTurn(false);
  BallAI& stripe = *table.Ball(BallColor::purple, BallKind::stripe);
  // Reports the stripe to the trigger directly, without physics, so the result depends only on
  // whose turn it is and which ball fell.
  table.Shredder().OnTriggerEnter(*stripe.GetObject().GetComponent<platform::Collider>());
  EXPECT_EQ(table.Computer().GetBallKind(), BallKind::stripe);
  EXPECT_EQ(table.Human().GetBallKind(), BallKind::solid);
  EXPECT_EQ(table.Rack(2).ScoredBalls(), 1);
  EXPECT_EQ(table.Rack(1).ScoredBalls(), 0);
}

TEST(OfflineMatch, TheComputerShootsStraightAtTheBlackOnceItsRackShowsSeven) {
  OfflineTable table;
  table.HumanIsSolids();
  Pot(table, 2, 7);
  // Guards the set-up: with fewer than seven down the computer would play for its own group and
  // the aim checks below would mean nothing.
  ASSERT_EQ(table.Rack(2).ScoredBalls(), 7);
  table.Manager().GiveNextTurn(false);
  platform::Rigidbody& cue = *table.CueBall().Body();
  // Taken before the stroke, as the expected direction runs from where the cue ball stood.
  const Vec3 from = table.CueBall().GetTransform().Position();
  int frames = 0;
  // Ends on the first frame with movement, so the velocity read below is that of the stroke
  // itself, before the ball has hit anything.
  for (; frames < 120 && cue.Velocity() == Vec3(0.0f); ++frames) table.App().Step(testing_support::kFrame);
  const Vec3 aim = platform::SafeNormalize(table.Ball(BallColor::black)->GetTransform().Position() - from);
  const Vec3 v = cue.Velocity();
  EXPECT_NEAR(frames * testing_support::kFrame, offline::PlayerAI::kThinkingSeconds + offline::PlayerAI::kAimSeconds,
              2 * testing_support::kFrame);
  EXPECT_NEAR(glm::length(v), 26.25f, 1e-3f);
  EXPECT_EQ(v.y, 0.0f);
  // Dividing by the speed gives a direction of length one, which can be set against the normalised
  // line to the black.
  EXPECT_NEAR(v.x / 26.25f, aim.x, 1e-4f);
  EXPECT_NEAR(v.z / 26.25f, aim.z, 1e-4f);
}

// Which table category is played, and whether a call should be offered on it.
struct PocketCallCase {
  std::int32_t category;
  bool offered;
};

class CalledPocket : public ::testing::TestWithParam<PocketCallCase> {};

TEST_P(CalledPocket, IsOfferedOnceTheHumansRackReachesSevenExceptOnTheBeginnerTable) {
  OfflineTable table({.category = GetParam().category});
  table.HumanIsSolids();
  // Six balls come first to show that the offer waits for the seventh and is not simply there
  // whenever groups are settled.
  Pot(table, 1, 6);
  table.Run(0.2);
  EXPECT_FALSE(CallButtonsShown(table));
  Pot(table, 1, 7);
  table.Run(0.2);
  EXPECT_EQ(CallButtonsShown(table), GetParam().offered);
  // The flag is already true when the call is offered, before a pocket has been picked, so it does
  // not mean that a choice was made.
  EXPECT_EQ(table.Human().choseHole, GetParam().offered);
  if (!GetParam().offered) return;
  // Whichever pocket the search returns will do, since the rule is the same for all of them.
  offline::HoleAI* called = table.App().GetScene().FindObjectOfType<offline::HoleAI>();
  called->chooseButton->Click();
  EXPECT_TRUE(called->IsDeclared());
  EXPECT_EQ(table.State().calledPocket, called->id);
  // The called pocket's button stays up to show the call, while the loop below checks that the
  // others have gone.
  EXPECT_TRUE(called->chooseButton->GetObject().ActiveSelf());
  for (offline::HoleAI* hole : table.App().GetScene().FindObjectsOfType<offline::HoleAI>(true)) {
    if (hole != called) {
      EXPECT_FALSE(hole->chooseButton->GetObject().ActiveSelf());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, CalledPocket, ::testing::Values(PocketCallCase{1, false}, PocketCallCase{0, true}));

TEST(OfflineMatch, TheBlackAfterSevenWinsThePrizeAndReturnsToTheLobby) {
  // 1000 - 500 leaves 500, and the prize of twice the wage brings the balance to 1500.
  OfflineTable table({.coins = 1000, .wage = 500});
  table.HumanIsSolids();
  Pot(table, 1, 7);
  OverHole(table, *table.Ball(BallColor::black), 5);
  table.Human().LaunchBall();
  table.Run(0.5);
  EXPECT_EQ(table.InfoText(), "Tester won!");
  EXPECT_TRUE(table.Human().IsWinner());
  EXPECT_FALSE(table.Manager().gameStarted);
  EXPECT_EQ(table.Coins(), 1500);
  EXPECT_TRUE(table.App().GetScene().Find("Return Rail")->FindChild("Black Ball")->ActiveSelf());
  table.Run(2.0);
  // About 2.5 seconds after the shot the result is still on show in the match scene; at 3.5
  // seconds the lobby has taken over.
  EXPECT_EQ(table.App().Scenes().CurrentName(), "AI");
  table.Run(1.0);
  EXPECT_EQ(table.App().Scenes().CurrentName(), "AI Lobby");
  // Read again after the change of scene, to show that the prize was paid once and kept.
  EXPECT_EQ(table.Coins(), 1500);
}

TEST(OfflineMatch, TheBlackTooEarlyLosesAndPaysNothing) {
  OfflineTable table({.coins = 1000, .wage = 500});
  table.HumanIsSolids();
  // With three of seven down the black is not yet allowed, so potting it ends the match as a loss.
  Pot(table, 1, 3);
  OverHole(table, *table.Ball(BallColor::black), 5);
  table.Human().LaunchBall();
  table.Run(0.5);
  EXPECT_EQ(table.InfoText(), "Black ball scored. Computer won!");
  EXPECT_FALSE(table.Human().IsWinner());
  EXPECT_EQ(table.State().winner, 2);
  // The balance stays at what the fee left, 1000 - 500.
  EXPECT_EQ(table.Coins(), 500);
}

// The order in which the two balls fall, and the message that order must lead to.
struct BlackInOneShotCase {
  bool blackFirst;
  const char* message;
};

class BlackInOneShot : public ::testing::TestWithParam<BlackInOneShotCase> {};

// The seventh ball and the black in one shot: judged once, with the table still, by which fell
// first; a ball still rolling keeps the match open.
TEST_P(BlackInOneShot, IsJudgedOnceTheTableIsStillByTheOrderTheBallsFell) {
  OfflineTable table({.coins = 1000, .wage = 100});
  table.HumanIsSolids();
  Pot(table, 1, 6);
  // Potting six balls goes through the colours in order, so index 6 is the one solid still on the
  // table.
  BallAI& seventh = *table.Ball(match::kGroupColors[6], BallKind::solid);
  BallAI& black = *table.Ball(BallColor::black);
  table.Human().LaunchBall();
  // Set after the launch so that this speed holds. The cue ball has to be rolling still when both
  // object balls are down.
  table.CueBall().Body()->SetVelocity({0.0f, 0.0f, 2.0f});
  OverHole(table, GetParam().blackFirst ? black : seventh, 2);
  // The short run lets the first ball drop before the second is placed, which fixes the order of
  // the falls.
  table.Run(0.1);
  OverHole(table, GetParam().blackFirst ? seventh : black, 5);
  table.Run(0.6);
  // A winner of 0 means undecided. Both balls have had time to fall by now, so just the rolling
  // cue ball holds the judgement back.
  EXPECT_EQ(table.State().winner, 0) << "the cue ball still rolls";
  // Steps until a winner is set, so the stillness check that follows is made at the moment of the
  // decision.
  for (int frame = 0; frame < 150 && table.State().winner == 0; ++frame) table.App().Step(testing_support::kFrame);
  EXPECT_TRUE(table.Table().allBallsAreStill);
  EXPECT_EQ(table.InfoText(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Orders, BlackInOneShot,
                         ::testing::Values(BlackInOneShotCase{false, "Tester won!"},
                                           BlackInOneShotCase{true, "Black ball scored. Computer won!"}));

// Who shoots, which pocket was called, where the black falls, and the message that should come of
// it.
struct CalledBlackCase {
  bool computerShoots;
  // Pocket ids as the scene numbers them; 0: none called.
  int called;
  int dropsInto;
  const char* message;
};

class CalledBlack : public ::testing::TestWithParam<CalledBlackCase> {};

// Finds a pocket by the scene's id. An unknown id throws, so a mistake in a case's numbers fails
// the test at once instead of going on with the wrong pocket.
offline::HoleAI& PocketWithId(OfflineTable& table, int id) {
  for (offline::HoleAI* hole : table.App().GetScene().FindObjectsOfType<offline::HoleAI>(true)) {
    if (hole->id == id) return *hole;
  }
  throw std::logic_error("no pocket");
}

// With called pockets the pocket that takes the black decides: the computer wins in any pocket,
// the human only in the pocket it called.
TEST_P(CalledBlack, ThePocketJudgesTheBlack) {
  const CalledBlackCase& c = GetParam();
  OfflineTable table;
  // Switched on by hand after the scene has started, so that the pocket judges the black itself.
  table.Manager().holeDeclaration = true;
  table.HumanIsSolids();
  // The seat that is going to shoot gets the full rack; otherwise the black would count as potted
  // too early.
  Pot(table, c.computerShoots ? 2 : 1, 7);
  if (c.called) PocketWithId(table, c.called).Choose();
  // The turn is passed before the black is placed, so that it falls on the computer's turn.
  if (c.computerShoots) table.Manager().GiveNextTurn(false);
  BallAI& black = *table.Ball(BallColor::black);
  const Vec3 hole = PocketWithId(table, c.dropsInto).GetTransform().Position();
  table.Place(black, hole.x, hole.z);
  table.Run(0.5);
  EXPECT_EQ(table.InfoText(), c.message);
  EXPECT_FALSE(table.Manager().gameStarted);
}

// The wage stands for the table played at. The rest is the pocket called, with 0 for none, the
// pocket the black falls into, and the expected message.
struct CallOnTableCase {
  std::int32_t wage;
  int called;
  int dropsInto;
  const char* message;
};

class CalledPocketOnTable : public ::testing::TestWithParam<CallOnTableCase> {};

// Without the pocket judging every black, the outcome check still holds the person to a call,
// except on the cheapest table.
TEST_P(CalledPocketOnTable, ThePersonsLatestCallCountsOnEveryTableButTheCheapest) {
  const CallOnTableCase& c = GetParam();
  // The balance is far above the fees used here, because a fee that cannot be paid sets the wage
  // to zero and the case would no longer test its own table.
  OfflineTable table({.coins = 100000, .wage = c.wage});
  table.HumanIsSolids();
  Pot(table, 1, 7);
  if (c.called) PocketWithId(table, c.called).Choose();
  BallAI& black = *table.Ball(BallColor::black);
  const Vec3 hole = PocketWithId(table, c.dropsInto).GetTransform().Position();
  table.Place(black, hole.x, hole.z);
  table.Run(0.5);
  EXPECT_EQ(table.InfoText(), c.message);
  EXPECT_FALSE(table.Manager().gameStarted);
}

// At a wage of 500 a wrong call loses, while a right call or no call wins. At 100 the same wrong
// call, 3 against 5, still wins.
INSTANTIATE_TEST_SUITE_P(
    Tables, CalledPocketOnTable,
    ::testing::Values(CallOnTableCase{500, 3, 5, "Player put black ball to wrong hole. Computer won!"},
                      CallOnTableCase{500, 5, 5, "Tester won!"}, CallOnTableCase{500, 0, 5, "Tester won!"},
                      CallOnTableCase{100, 3, 5, "Tester won!"}));

TEST(OfflineMatch, ACallLastsOneTurnAndIsOfferedAgainOnTheNext) {
  OfflineTable table({.wage = 500});
  table.HumanIsSolids();
  Pot(table, 1, 7);
  table.Run(0.2);
  PocketWithId(table, 3).Choose();
  table.Manager().GiveNextTurn(false);
  // Passing the turn clears the call in the shared state, so it cannot be held against a later
  // shot.
  EXPECT_EQ(table.State().calledPocket, 0);
  table.Run(0.2);
  EXPECT_FALSE(CallButtonsShown(table)) << "no call shows on the computer's turn";
  // The second hand-over brings the turn back to the person, whose rack still stands at seven.
  table.Manager().GiveNextTurn(false);
  table.Run(0.2);
  EXPECT_TRUE(table.Human().choseHole) << "offered again";
  // Checked on the very pocket that was called before, since its label would be the one to keep a
  // trace of the old call.
  EXPECT_EQ(PocketWithId(table, 3).chooseButton->GetObject().GetComponentInChildren<platform::Text>(true)->GetText(),
            "CALL");
}

// The computer's case calls nothing and wins in pocket 2. The person's two cases drop the black
// into pocket 5 and differ only in the call, 3 or 5.
INSTANTIATE_TEST_SUITE_P(Pockets, CalledBlack,
                         ::testing::Values(CalledBlackCase{true, 0, 2, "Black ball scored. Computer won!"},
                                           CalledBlackCase{false, 3, 5,
                                                           "Player put black ball to wrong hole. Computer won!"},
                                           CalledBlackCase{false, 5, 5, "Tester won!"}));

TEST(OfflineMatch, EachMessagesEraserClearsTheTextFourSecondsAfterItsOwnMessage) {
  OfflineTable table;
  // The eraser for this message falls due at 4.0 seconds, and nothing cancels it when the second
  // message is set at 3.0.
  table.Human().SetInfoUIText_Local("first");
  table.Run(3.0);
  table.Human().SetInfoUIText_Local("second");
  table.Run(0.9);
  // At 3.9 seconds neither eraser is due yet.
  EXPECT_EQ(table.InfoText(), "second");
  table.Run(0.2);
  // At 4.1 seconds the first message's eraser has run and cleared the second text, which had been
  // up for just 1.1 seconds.
  EXPECT_EQ(table.InfoText(), "");
}

}  // namespace
