// The computer's levels in the match against the computer: the stored choice, a planning level's
// shot through the launcher (ball in hand included), the bot playing at a level, and the figures
// a match's tally keeps.
#include <gtest/gtest.h>

#include "OfflineTable.hpp"
#include "economy/SavedData.hpp"
#include "front/LevelPicker.hpp"
#include "match/MatchState.hpp"
#include "offline/Autoplay.hpp"
#include "offline/AutoplayPointer.hpp"
#include "offline/AutoplaySession.hpp"
#include "offline/BallAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/HoleAI.hpp"
#include "offline/LevelChoice.hpp"
#include "offline/MatchTally.hpp"
#include "offline/PlayerAI.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "scenes/SceneCatalog.hpp"
#include "support/LevelMatch.hpp"
#include "support/TestDevice.hpp"

namespace {

using match::BallColor;
using match::BallKind;
using offline::BallAI;
using offline::PlayerAI;
using testing_support::OfflineTable;
using G = platform::TableGeometry;

// The level is looked up afresh on each call, so changes to the store and then to the override
// show up at once within one running app.
TEST(LevelChoice, IsEasyUntilChosenAndAnOverrideWinsForTheRun) {
  OfflineTable table;
  platform::App& app = table.App();
  EXPECT_EQ(offline::LevelChoice::Computer(app), ai::AILevel::Easy);
  EXPECT_EQ(table.Computer().level, ai::AILevel::Easy);
  offline::LevelChoice::Store(app, ai::AILevel::Pro);
  EXPECT_EQ(app.Store().GetInt("AI_LEVEL"), 3);
  EXPECT_EQ(offline::LevelChoice::Computer(app), ai::AILevel::Pro);
  app.Store().SetInt("AI_LEVEL", 9);
  EXPECT_EQ(offline::LevelChoice::Computer(app), ai::AILevel::Easy) << "a damaged value plays the default";
  // The damaged 9 is still in the store at this point, so Medium can only come from the override.
  app.Context().Get<offline::LevelOverride>().computer = ai::AILevel::Medium;
  EXPECT_EQ(offline::LevelChoice::Computer(app), ai::AILevel::Medium);
}

TEST(LevelPicker, ATapStoresTheLevelAndMarksItsButton) {
  platform::App app(testing_support::QuietConfig());
  scenes::SceneCatalog::Register(app.Scenes().Table());
  economy::SavedData::SaveUsername(app.Store(), "Tester");
  app.StartScene("AI Lobby");
  app.Step(testing_support::kFrame);
  auto* picker = app.GetScene().FindObjectOfType<front::LevelPicker>();
  ASSERT_NE(picker, nullptr);
  // Reads the picture anew on each call, so the same lambda serves before and after the tap.
  auto face = [&](std::size_t i) { return picker->buttons[i]->GetObject().GetComponent<platform::Image>()->picture; };
  EXPECT_EQ(face(0), picker->chosenFace);
  offline::AutoplayPointer::TapWidget(app, picker->buttons[2]->GetObject());
  // Gives the tap a few frames to be taken in before the store and the faces are read.
  for (int i = 0; i < 3; ++i) app.Step(testing_support::kFrame);
  // The button's index is the number stored: the third button, index 2, stores 2.
  EXPECT_EQ(app.Store().GetInt("AI_LEVEL"), 2);
  EXPECT_EQ(face(2), picker->chosenFace);
  EXPECT_EQ(face(0), picker->otherFace);
}

// The computer's group is stripes; one stripe sits straight in front of a corner, every other
// object ball is off the table.
void StraightPotForTheComputer(OfflineTable& table) {
  // Sets the match state directly instead of playing up to it. Giving seat 1 the solids leaves the
  // stripes to seat 2, the computer, and marking the groups settled keeps the coming pot from
  // deciding them again.
  match::MatchState& state = table.State();
  state.GiveGroups(1, BallKind::solid);
  state.groupsGiven = true;
  state.groupsSettled = true;
  for (BallAI* ball : table.App().GetScene().FindObjectsOfType<BallAI>()) {
    const bool kept = ball->ballColor == BallColor::purple && ball->ballKind == BallKind::stripe;
    if (!ball->IsCueBall() && !ball->IsBlackBall() && !kept) table.Remove(*ball);
  }
  // Both balls lie on one diagonal from the pocket, the stripe offset by 1.0 on each axis and the
  // cue ball by 2.5, so a straight shot pots the stripe.
  const auto& corner = G::kPockets[1];
  table.Place(*table.Ball(BallColor::purple, BallKind::stripe), static_cast<float>(corner.x - 1.0),
              static_cast<float>(corner.z + 1.0));
  table.Place(table.CueBall(), static_cast<float>(corner.x - 2.5), static_cast<float>(corner.z + 2.5));
  // The black goes well away from that diagonal, where it cannot block the shot or be knocked in
  // by it.
  table.Place(*table.Ball(BallColor::black), -3.0f, 1.5f);
  // Removed balls leave at the end of the frame.
  table.App().Step(testing_support::kFrame);
}

TEST(ComputerLevel, APlanningLevelPotsThroughTheLauncherWithinAPersonsRange) {
  OfflineTable table;
  StraightPotForTheComputer(table);
  // The level is set before the turn is handed over, so the whole of the computer's turn is played
  // at it.
  table.Computer().level = ai::AILevel::Pro;
  table.Manager().GiveNextTurn(false);
  platform::Rigidbody& cue = *table.CueBall().Body();
  int frames = 0;
  // Stops on the first frame in which the cue ball moves, so the frame count measures the wait
  // before the stroke. The cap of 120 frames keeps a computer that never shoots from hanging the
  // test.
  for (; frames < 120 && cue.Velocity() == platform::Vec3(0.0f); ++frames) table.App().Step(testing_support::kFrame);
  EXPECT_NEAR(frames * testing_support::kFrame, PlayerAI::kThinkingSeconds + PlayerAI::kAimSeconds,
              2 * testing_support::kFrame)
      << "thinks within the pause, then lines the shot up";
  EXPECT_LE(glm::length(cue.Velocity()), table.Computer().maxVelocity);
  EXPECT_EQ(cue.Velocity().y, 0.0f);
  table.Settle();
  // The lookup gives null once a ball has left the table, which is how a pot is recognised here.
  EXPECT_EQ(table.Ball(BallColor::purple, BallKind::stripe), nullptr) << "the stripe went down";
  EXPECT_EQ(table.State().turn, 2) << "and the computer keeps the table";
  EXPECT_EQ(table.Computer().lastPlannedKind, ai::ShotKind::Pot);
}

TEST(ComputerLevel, BallInHandIsPutWhereThePlannedShotGoes) {
  OfflineTable table;
  StraightPotForTheComputer(table);
  // Overrides the straight set-up with a far spot at (-4, -2), so that a cue ball left where it
  // was can be told from one carried to a planned place.
  table.Place(table.CueBall(), -4.0f, -2.0f);
  table.Computer().level = ai::AILevel::Hard;
  // Handing over the turn passes it to the other seat, so seat 1 must be on turn for the computer
  // to receive the ball in hand.
  table.State().turn = 1;
  table.Manager().GiveNextTurn(true);
  ASSERT_TRUE(table.Computer().HasFreeBall());
  // Carried where the person sees it go: half way through the carry it is on its way.
  table.Run(PlayerAI::kThinkingSeconds + PlayerAI::kCarrySeconds / 2.0);
  const platform::Vec3 carried = table.CueBall().GetTransform().Position();
  // One more full carry time from the halfway point ends half a carry time after the ball was put
  // down, while the shot is still being lined up.
  table.Run(PlayerAI::kCarrySeconds);
  const platform::Vec3 placed = table.CueBall().GetTransform().Position();
  // Adding 4 and 2 measures the distance from the starting spot (-4, -2). The next check shows
  // that the ball was still moving on after the halfway sample.
  EXPECT_GT(glm::length(platform::Vec3(carried.x + 4.0f, 0.0f, carried.z + 2.0f)), 0.1f);
  EXPECT_GT(glm::length(platform::Vec3(placed.x - carried.x, 0.0f, placed.z - carried.z)), 0.1f);
  EXPECT_TRUE(table.Computer().HasFreeBall()) << "still in hand till the stroke";
  // The half carry time already spent on aiming means this run ends after the stroke, which is
  // what uses up the ball in hand.
  table.Run(PlayerAI::kAimSeconds);
  EXPECT_GT(glm::length(platform::Vec3(placed.x + 4.0f, 0.0f, placed.z + 2.0f)), 0.5f);
  EXPECT_FALSE(table.Computer().HasFreeBall());
  table.Settle();
  EXPECT_EQ(table.Ball(BallColor::purple, BallKind::stripe), nullptr);
}

// The computer on the black, the black straight in front of one pocket and the cue ball behind
// it: the pocket it calls is the pocket the black drops into, and the call wins.
TEST(ComputerLevel, CallsThePocketItsBlackGoesIntoAtEveryPocket) {
  // A new table for each pocket, because the match is over once the black has dropped.
  for (const platform::PocketPlace& pocket : G::kPockets) {
    OfflineTable table({.coins = 1000, .wage = 500});
    match::MatchState& state = table.State();
    state.GiveGroups(1, BallKind::solid);
    state.groupsGiven = state.groupsSettled = true;
    for (BallAI* ball : table.App().GetScene().FindObjectsOfType<BallAI>()) {
      if (ball->IsCueBall() || ball->IsBlackBall()) continue;
      // The stripes are marked as pocketed as well as removed, which fills the computer's rack and
      // puts it on the black. The solids are just taken away, so the person's rack stays empty.
      if (ball->ballKind == BallKind::stripe) state.Pot(ball->ballColor, ball->ballKind);
      table.Remove(*ball);
    }
    const glm::vec2 hole2d(static_cast<float>(pocket.x), static_cast<float>(pocket.z));
    // The table's centre is the origin, so the negated hole position points inward. The black sits
    // 1.0 from the hole and the cue ball 2.2, which puts it 1.2 behind the black on the same line.
    const glm::vec2 inward = glm::normalize(-hole2d);
    const glm::vec2 black = hole2d + inward * 1.0f;
    const glm::vec2 cue = hole2d + inward * 2.2f;
    table.Place(*table.Ball(BallColor::black), black.x, black.y);
    table.Place(table.CueBall(), cue.x, cue.y);
    table.Computer().level = ai::AILevel::Hard;
    table.Manager().GiveNextTurn(false);
    // The pocket as the scene numbers it: the mouth over this hole.
    const offline::HoleAI* mouth = nullptr;
    for (const offline::HoleAI* hole : table.App().GetScene().FindObjectsOfType<offline::HoleAI>(true)) {
      const platform::Vec3 at = hole->GetTransform().Position();
      // The mouth is matched by position because the called pocket is compared with the scene's
      // own id. The geometry's id is used just to label a failure.
      if (glm::length(glm::vec2(at.x, at.z) - hole2d) < 0.1f) mouth = hole;
    }
    ASSERT_NE(mouth, nullptr);
    // Decided before the scene goes back to the lobby.
    table.Run(3.5);
    // The call must name the pocket the black really fell into; winning alone would not show that.
    EXPECT_EQ(state.calledPocket, mouth->id);
    EXPECT_EQ(table.InfoText(), "Computer won!") << "pocket " << pocket.id;
    EXPECT_EQ(state.winner, 2) << "pocket " << pocket.id;
  }
}

// Plays one match between the two levels, Medium and Hard, and returns its report. A match still
// running after 1800 virtual seconds yields shots = -1, which the caller must rule out before
// comparing.
offline::MatchReport PlayAtLevels(std::uint64_t seed) {
  platform::App app(testing_support::SeededConfig(seed));
  testing_support::StartLevelMatch(app, ai::AILevel::Medium, ai::AILevel::Hard);
  auto& session = app.Context().Get<offline::AutoplaySession>();
  for (double t = 0.0; t < 1800.0 && session.reports.empty(); t += testing_support::kFrame)
    app.Step(testing_support::kFrame);
  return session.reports.empty() ? offline::MatchReport{.shots = -1} : session.reports.front();
}

TEST(ComputerLevel, ABotMatchBetweenLevelsEndsTheSameForTheSameSeed) {
  const offline::MatchReport first = PlayAtLevels(5);
  const offline::MatchReport again = PlayAtLevels(5);
  ASSERT_GT(first.shots, 0);
  EXPECT_EQ(first.humanWon, again.humanWon);
  EXPECT_EQ(first.shots, again.shots);
  EXPECT_EQ(first.seats[0].attemptsPotted, again.seats[0].attemptsPotted);
  EXPECT_EQ(first.seats[1].ballsPotted, again.seats[1].ballsPotted);
  // Every shot belongs to one of the two seats, so the tallies must add up to the match's total.
  EXPECT_EQ(first.seats[0].shots + first.seats[1].shots, first.shots);
  // The planning level breaks at full power: the rack scatters to the cushions.
  EXPECT_EQ(first.breakPotted, again.breakPotted);
  EXPECT_EQ(first.breakCushions, again.breakCushions);
  EXPECT_GE(first.breakCushions, 8);
  // There are fifteen object balls, so no break can pot more.
  EXPECT_LE(first.breakPotted, 15);
}

TEST(MatchTally, CountsAttemptsVisitsBallsAndTheBreakAndRun) {
  // A shot is reported with the balls down before it, so its result is known from the next report
  // or from the finish. The break goes from {0, 0} to {1, 0}, one ball, but its false flag keeps
  // it out of the attempts.
  offline::MatchTally tally;
  tally.ShotLeaves(0, {0, 0}, false);  // the break, one ball down
  tally.ShotLeaves(0, {1, 0}, true);   // a miss
  tally.ShotLeaves(1, {1, 0}, true);   // pots two
  tally.ShotLeaves(1, {1, 2}, true);   // a miss
  tally.ShotLeaves(0, {1, 2}, true);   // wins on the black with seven down
  tally.Finish(0, {7, 2});
  const auto& bot = tally.Seats()[0];
  const auto& computer = tally.Seats()[1];
  EXPECT_EQ(bot.shots, 3);
  EXPECT_EQ(bot.attempts, 2);
  EXPECT_EQ(bot.attemptsPotted, 1);
  EXPECT_EQ(bot.visits, 2);
  // One on the break, six when the last shot takes the seat from 1 to 7, and one for the black,
  // which the counts passed in do not include.
  EXPECT_EQ(bot.ballsPotted, 1 + 6 + 1);
  EXPECT_EQ(computer.attempts, 2);
  EXPECT_EQ(computer.attemptsPotted, 1);
  EXPECT_EQ(computer.ballsPotted, 2);
  // The bot broke and won, but the computer had a visit in between.
  EXPECT_FALSE(tally.BreakAndRun());

  offline::MatchTally run;
  run.ShotLeaves(0, {0, 0}, false);
  run.ShotLeaves(0, {1, 0}, true);
  run.Finish(0, {7, 0});
  EXPECT_TRUE(run.BreakAndRun());
  // Two shots in a row by the same seat make a single visit, and winning within the visit that
  // began with the break is a break and run.
  EXPECT_EQ(run.Seats()[0].visits, 1);
}

}  // namespace
