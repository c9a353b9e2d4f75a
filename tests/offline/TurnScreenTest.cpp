// What the match screen tells in the real "AI" scene: the lit panel of the player to shoot, the
// banner and the foul line, read back from the drawn frame as a player would see them.
#include <gtest/gtest.h>

#include "OfflineTable.hpp"
#include "art/BallContrast.hpp"
#include "art/BallRenderer.hpp"
#include "match/LeaveQuestion.hpp"
#include "match/MatchState.hpp"
#include "match/TurnDisplay.hpp"
#include "match/WinnerScreen.hpp"
#include "offline/BallAI.hpp"
#include "offline/GameManagerAI.hpp"
#include "offline/PlayerAI.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/TableGeometry.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/TableChoice.hpp"
#include "support/TestDevice.hpp"

namespace {

using match::BallColor;
using match::BallKind;
using offline::BallAI;
using platform::Vec3;
using testing_support::OfflineTable;
using G = platform::TableGeometry;

// Half-open pixel rectangle: `right` and `bottom` are just outside it. {5, 20, 9, 110} covers 4
// columns by 90 rows, 360 pixels.
struct Region {
  int left, top, right, bottom;
};

// Canvas pixels of the 1280x720 screen: the frame's edge just outside each panel, the foul line.
constexpr Region kHumanFrameEdge{5, 20, 9, 110};
// The mirror image of the human's edge on the 1280 wide canvas (1280 - 9 = 1271, 1280 - 5 = 1275).
// Both have the same size, so a count from one can be held against the total of the other.
constexpr Region kComputerFrameEdge{1271, 20, 1275, 110};
constexpr Region kHumanName{122, 25, 300, 60};
constexpr Region kComputerName{1000, 25, 1158, 60};
constexpr Region kFoulLine{220, 332, 1060, 378};

// The three colour classes exclude each other by their limits, so a pixel adds to at most one of
// them, and many add to none. `total` counts each pixel looked at, which lets a test ask for a
// share.
struct Counts {
  int gold = 0;
  int red = 0;
  int white = 0;
  int total = 0;
  float brightest = 0.0f;
};

// Captures the scene anew on each call, so the counts tell how it stands after the last step. A
// test has to run frames between a change and the look at it.
Counts Look(OfflineTable& table, Region region) {
  const platform::Bitmap& frame = table.App().GetRenderer().Capture(table.App().GetScene());
  Counts counts;
  for (int y = region.top; y < region.bottom; ++y) {
    for (int x = region.left; x < region.right; ++x) {
      // Four bytes a pixel, row after row: in a frame 1280 wide, x = 5 and y = 20 start at (20 *
      // 1280 + 5) * 4 = 102420. Alpha, the fourth byte, is not read.
      const std::size_t i =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) * 4;
      const int r = frame.rgba[i], g = frame.rgba[i + 1], b = frame.rgba[i + 2];
      ++counts.total;
      if (r > 200 && g > 150 && b < 120) ++counts.gold;
      if (r > 150 && g < 80 && b < 80) ++counts.red;
      if (r > 220 && g > 220 && b > 220) ++counts.white;
      // The mean of the channels, from 0 to 255. A pure red pixel reaches only 85, so a name
      // passes the 200 limit by near-white letters, not by a strong colour.
      counts.brightest = std::max(counts.brightest, static_cast<float>(r + g + b) / 3.0f);
    }
  }
  return counts;
}

// Folds visibility and words into one value: text left behind in a hidden panel reads as "", so
// comparing with the expected words also proves that the panel is up.
std::string Shown(const platform::Ref<platform::GameObject>& panel, const platform::Ref<platform::Text>& text) {
  return panel->ActiveSelf() ? text->GetText() : "";
}

match::TurnDisplay& Display(OfflineTable& table) {
  return *table.App().GetScene().FindObjectOfType<match::TurnDisplay>();
}

// Sets the ball on the pocket's own centre, so it goes down without the cue ball having to reach
// it. Call it before the shot is launched, so that the pot is judged as part of that shot.
void OverHole(OfflineTable& table, BallAI& ball, int placeIndex) {
  const platform::PocketPlace& place = G::kPockets[static_cast<std::size_t>(placeIndex)];
  table.Place(ball, static_cast<float>(place.x), static_cast<float>(place.z));
}

// Stops at the first frame on which the seat has the turn, while the banner and foul line of that
// change are still fresh. After 900 frames it gives up without a word, and the caller's next
// expectation is what fails.
void RunUntilTurnOf(OfflineTable& table, int seat) {
  for (int frame = 0; frame < 900 && table.Manager().PlayerHasTurn() != seat; ++frame)
    table.App().Step(testing_support::kFrame);
}

TEST(TurnScreen, TheShootersPanelIsFramedTheOtherDimmedAndTheBannerSaysWhoseTurn) {
  OfflineTable table;
  table.Run(0.1);
  const Counts humanFrame = Look(table, kHumanFrameEdge);
  // More than 270 of the 360 pixels must be gold. The quarter left over allows for a strip that
  // the frame does not cover exactly.
  EXPECT_GT(humanFrame.gold, humanFrame.total * 3 / 4) << "the human's panel is framed";
  EXPECT_EQ(Look(table, kComputerFrameEdge).gold, 0);
  EXPECT_GT(Look(table, kHumanName).brightest, 200.0f) << "the human's name is bright";
  EXPECT_LT(Look(table, kComputerName).brightest, 130.0f) << "the computer's name is dimmed";
  EXPECT_EQ(Shown(Display(table).bannerPanel, Display(table).bannerText), "Your turn");

  // A shot that pots nothing passes the turn: the lights change sides.
  table.Human().LaunchBall();
  RunUntilTurnOf(table, 2);
  EXPECT_EQ(Look(table, kHumanFrameEdge).gold, 0);
  // `humanFrame.total` serves here too, because both edge regions hold 360 pixels.
  EXPECT_GT(Look(table, kComputerFrameEdge).gold, humanFrame.total * 3 / 4);
  EXPECT_LT(Look(table, kHumanName).brightest, 130.0f);
  EXPECT_EQ(Shown(Display(table).bannerPanel, Display(table).bannerText), "Computer's turn");

  // The banner is short; the frame stays for the whole turn.
  table.Run(match::TurnDisplay::kBannerSeconds + 0.1);
  EXPECT_FALSE(Display(table).bannerPanel->ActiveSelf());
}

TEST(TurnScreen, AScratchSaysBallInHandForTheComputerOnARedLine) {
  OfflineTable table;
  const platform::PocketPlace& corner = G::kPockets[0];
  const Vec3 hole{static_cast<float>(corner.x), 0.0f, static_cast<float>(corner.z)};
  // Hole, ghost and cue ball lie on one line: the offsets (0.8, 0.6) and (0.4, 0.3) share a
  // direction, 1.0 and 0.5 away from the pocket's centre. The shot therefore sends the cue ball
  // itself down.
  table.Place(table.CueBall(), hole.x - 0.8f, hole.z - 0.6f);
  table.App().Step(testing_support::kFrame);
  table.AimGhostAt({0, 0, -2}, {hole.x - 0.4f, 0, hole.z - 0.3f});
  table.Shoot(0.3f);
  RunUntilTurnOf(table, 2);
  match::TurnDisplay& display = Display(table);
  EXPECT_EQ(Shown(display.foulPanel, display.foulText), "Scratch: ball in hand for the computer");
  EXPECT_EQ(Shown(display.bannerPanel, display.bannerText), "Computer's turn");
  const Counts line = Look(table, kFoulLine);
  // The strip is 840 by 46 pixels, 38640 in all: over 19320 must be red, and over 772 white for
  // the letters.
  EXPECT_GT(line.red, line.total / 2) << "the foul line's red strip";
  EXPECT_GT(line.white, line.total / 50) << "its words";
  table.Run(match::TurnDisplay::kFoulSeconds + 0.1);
  EXPECT_FALSE(display.foulPanel->ActiveSelf()) << "gone after a while: " << display.foulText->GetText();
}

// With the human on solids the red stripe is the computer's ball, so potting it is a foul although
// the cue ball stays up. The turn and the ball in hand both go to seat 2.
TEST(TurnScreen, ABallOfTheOtherGroupGivesTheComputerBallInHand) {
  OfflineTable table;
  table.HumanIsSolids();
  OverHole(table, *table.Ball(BallColor::red, BallKind::stripe), 2);
  table.Human().LaunchBall();
  RunUntilTurnOf(table, 2);
  match::TurnDisplay& display = Display(table);
  EXPECT_EQ(Shown(display.foulPanel, display.foulText),
            "Ball of the other group potted: ball in hand for the computer");
  EXPECT_EQ(display.LitSeat(), 2);
}

TEST(TurnScreen, TheBlackTooEarlyEndsOnTheFoulLineAndTheWinnerScreen) {
  OfflineTable table;
  table.HumanIsSolids();
  // The human's solids are still on the table, which is what makes this pot too early. It decides
  // the match against the shooter instead of passing the turn.
  OverHole(table, *table.Ball(BallColor::black), 5);
  table.Human().LaunchBall();
  table.Run(0.5);
  match::TurnDisplay& display = Display(table);
  EXPECT_EQ(Shown(display.foulPanel, display.foulText), "Black potted early: Computer wins");
  // Seat 0 stands for no lit panel: once the match is decided nobody is to shoot.
  EXPECT_EQ(display.LitSeat(), 0);
  const auto* winner = table.App().GetScene().FindObjectOfType<match::WinnerScreen>();
  ASSERT_TRUE(winner->Shown());
  EXPECT_EQ(winner->title->GetText(), "Computer wins");
  EXPECT_EQ(winner->reason->GetText(), "Black potted early: Computer wins");
  // The pot is both fees of the 500 table, 2 * 500.
  EXPECT_EQ(winner->prize->GetText(), "Prize: 1000 coins");
}

// Lost on the black at the 500 table: the winner screen stays the whole 3 s; the table choice
// then says what the match cost, until the next match begins; a win says what it paid.
TEST(TurnScreen, TheTableChoiceShowsTheLastResultUntilTheNextMatch) {
  OfflineTable table;
  table.HumanIsSolids();
  OverHole(table, *table.Ball(BallColor::black), 5);
  table.Human().LaunchBall();
  table.Run(0.5);
  const auto* winner = table.App().GetScene().FindObjectOfType<match::WinnerScreen>();
  ASSERT_TRUE(winner->Shown());
  // Brackets the 3 s from both sides: 0.5 + 2.3 = 2.8 s after the shot the match scene must still
  // be there, and 0.5 s later, at 3.3 s, it must have given way to the table choice.
  table.Run(2.3);
  ASSERT_EQ(table.App().Scenes().CurrentName(), "AI") << "the winner screen keeps its 3 s";
  EXPECT_TRUE(winner->Shown());
  table.Run(0.5);
  ASSERT_EQ(table.App().Scenes().CurrentName(), "AI Lobby");
  // Looks the line up again on each call, because the scene changes between calls. A missing line
  // reads "(none)", which keeps it apart from the empty line expected at the end.
  const auto LastResult = [&] {
    platform::GameObject* line = table.App().GetScene().Find(scenes::TableChoice::kLastResultName);
    return line ? line->GetComponent<platform::Text>()->GetText() : std::string("(none)");
  };
  EXPECT_EQ(LastResult(), "You lost 500 coins");

  table.App().StartScene("AI");
  table.Run(0.1);
  // Writes the winner straight into the match state, so no shot is needed. The frames that follow
  // let the scene notice it and record the result before the test leaves for the table choice.
  table.State().winner = table.State().localSeat;
  table.Run(0.1);
  table.App().StartScene("AI Lobby");
  table.Run(0.1);
  EXPECT_EQ(LastResult(), "You won 50 coins") << "a match started by name plays for 25";
  // This third match gets no winner. Beginning it must wipe the win recorded before, or the table
  // choice would go on telling "You won 50 coins".
  table.App().StartScene("AI");
  table.Run(0.1);
  table.App().StartScene("AI Lobby");
  table.Run(0.1);
  EXPECT_EQ(LastResult(), "") << "a match begun and left says nothing";
}

TEST(TurnScreen, AWinAfterAnEarlierFoulTellsNoFoul) {
  OfflineTable table;
  // Seat 2, the computer, is the one that fouls, so the line speaks to the human: "ball in hand
  // for you".
  table.State().JudgeShot(2, match::Foul::Scratch);
  table.Run(0.1);
  match::TurnDisplay& display = Display(table);
  ASSERT_EQ(Shown(display.foulPanel, display.foulText), "Scratch: ball in hand for you");
  // The win arrives while the scratch line is still up. The line must go, and the winner screen's
  // reason must stay empty, since the earlier foul did not decide the match.
  table.State().winner = 1;
  table.Run(0.1);
  EXPECT_FALSE(display.foulPanel->ActiveSelf());
  const auto* winner = table.App().GetScene().FindObjectOfType<match::WinnerScreen>();
  ASSERT_TRUE(winner->Shown());
  EXPECT_EQ(winner->title->GetText(), "You win!");
  EXPECT_EQ(winner->reason->GetText(), "");
}

TEST(TurnScreen, LeaveAndTheBackKeyAskBeforeTheFeeIsLost) {
  OfflineTable table;
  table.Run(0.1);
  auto* question = table.App().GetScene().FindObjectOfType<match::LeaveQuestion>();
  table.App().GetInput().InjectKey("escape");
  table.Run(0.1);
  ASSERT_TRUE(question->Asking());
  EXPECT_EQ(question->question->GetText(), "Leave and lose your fee?");
  table.App().GetInput().InjectKey("escape");
  table.Run(0.1);
  EXPECT_FALSE(question->Asking()) << "the back key again takes the question back";
  EXPECT_EQ(table.App().Scenes().CurrentName(), "AI");

  // The question must be up as soon as the click returns: no frame runs before the check. The
  // scene change after "Confirm" does get frames to happen in.
  table.App().GetScene().Find("Leave")->GetComponent<platform::Button>()->Click();
  ASSERT_TRUE(question->Asking());
  table.App().GetScene().Find("Confirm")->GetComponent<platform::Button>()->Click();
  table.Run(0.1);
  EXPECT_EQ(table.App().Scenes().CurrentName(), "AI Lobby");
}

TEST(TurnScreen, BeforeTheFeeIsTakenTheQuestionIsPlain) {
  OfflineTable table;
  auto* question = table.App().GetScene().FindObjectOfType<match::LeaveQuestion>();
  // Replaces the check that `Ask` goes by, so it must be set before asking. With a fee taken the
  // words are "Leave and lose your fee?".
  question->feeTaken = [] { return false; };
  question->Ask();
  EXPECT_EQ(question->question->GetText(), "Leave?");
}

TEST(MatchSettings, TheBallColourToggleIsKeptAndRepaintsEveryBall) {
  OfflineTable table;
  platform::Scene& scene = table.App().GetScene();
  scene.Find("IconSettings Button")->GetComponent<platform::Button>()->Click();
  ASSERT_TRUE(scene.Find("Match Settings")->ActiveSelf());
  table.Run(0.1);
  platform::Button& colours = *scene.Find("Ball Colours")->GetComponent<platform::Button>();
  EXPECT_EQ(colours.GetObject().GetComponentInChildren<platform::Text>()->GetText(), art::BallContrast::kStandardLabel);
  // One click has to change the stored setting, the button's label and the balls already on the
  // table. No frame is run in between, so the repaint cannot wait for the next update.
  colours.Click();
  EXPECT_TRUE(art::BallContrast::IsOn(table.App().Store()));
  EXPECT_EQ(colours.GetObject().GetComponentInChildren<platform::Text>()->GetText(), art::BallContrast::kHighLabel);
  for (const art::BallRenderer* ball : scene.FindObjectsOfType<art::BallRenderer>()) {
    const platform::Color want = art::BallLook::ForNumber(ball->look.number, true).color;
    EXPECT_EQ(ball->look.color.r, want.r) << ball->GetObject().Name();
    EXPECT_EQ(ball->look.color.b, want.b) << ball->GetObject().Name();
  }
  scene.Find("Close")->GetComponent<platform::Button>()->Click();
  // The `true` makes the search reach inactive objects, which the closed panel now is.
  EXPECT_FALSE(scene.Find("Match Settings", true)->ActiveSelf());

  // The next match starts in the chosen colours.
  table.App().Scenes().LoadScene("AI");
  table.Run(0.1);
  // Stays null if the new scene has no ball 3, so that case fails at the assertion and is never
  // dereferenced.
  const art::BallRenderer* three = nullptr;
  for (const art::BallRenderer* ball : table.App().GetScene().FindObjectsOfType<art::BallRenderer>()) {
    if (ball->look.number == 3) three = ball;
  }
  ASSERT_NE(three, nullptr);
  // For ball 3 the expected colour is asked for with 5, so the argument is not the number on the
  // ball.
  EXPECT_EQ(three->look.color.g, art::BallLook::HighContrastColor(5).g);
}

TEST(MatchSettings, TheSmallSpinBallShowsTheChosenSpin) {
  OfflineTable table;
  platform::Scene& scene = table.App().GetScene();
  scene.Find("Spin Dot")->GetTransform().SetLocalPosition({0.66f, 0.1f, -0.33f});
  table.Run(0.05);
  const Vec3 shown = scene.Find("Chosen Spin")->GetTransform().LocalPosition();
  // The same place on the small ball as on the big one, by the two pictures' sizes.
  const float ratio = scene.Find("Spin Button")->GetComponent<platform::SpriteRenderer>()->size.x /
                      scene.Find("cueSpinBallBig")->GetComponent<platform::SpriteRenderer>()->size.x;
  // With a ratio of 0.25, say, the dot at (0.66, -0.33) must show at (0.165, -0.0825). The height
  // is left out, as only the place on the ball's face matters.
  EXPECT_NEAR(shown.x, 0.66f * ratio, 1e-4f);
  EXPECT_NEAR(shown.z, -0.33f * ratio, 1e-4f);
}

}  // namespace
